#pragma once
// The story tests' game scene: a flat floor with the party standing on it, a real HUD, the boxes of
// the scene, and presses that each step sees once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/ui/ui_fixture.h"
#include "engine/ui/gui.h"
#include "game/game.h"
#include "party_fixture.h"

namespace pexo::test {

constexpr float STORY_FLOOR = 384;

// Six open rows over two rows of ground.
inline std::vector<std::string> story_rows(size_t width = 60) {
    std::vector<std::string> rows(6, std::string(width, '.'));
    rows.push_back(std::string(width, '#'));
    rows.push_back(std::string(width, '#'));
    return rows;
}

// An entity record standing on the floor at x.
inline Json on_floor(const std::string& kind, const std::string& id, float x, Json extra = Json::object()) {
    Json e = {{"kind", kind}, {"id", id}, {"pos", {x, STORY_FLOOR}}};
    for (auto& [k, v] : extra.items())
        e[k] = v;
    return e;
}

class StorySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl_context().ok());
        Control::set_viewport_size({1280, 720});
        Gui::reset();
        open();
    }
    void TearDown() override {
        scene.reset();
        Gui::detach();
        Gui::reset();
    }
    // A fresh scene with the party at x 300.
    void open() {
        scene = std::make_unique<PartyScene>(story_rows(40), Json::array({spawn_at(300, STORY_FLOOR)}));
        scene->step(2);
    }
    // A fresh press of an action, seen by the next tick and frame.
    void tap(const char* action) {
        scene->press(action);
        scene->step();
        scene->release(action);
        scene->step();
    }

    std::unique_ptr<PartyScene> scene;
};

} // namespace pexo::test
