/*
 * Builds a game scene on a flat floor for each test and drives the panels opened over it with
 * touch events and whole frames. Gui state is shared between tests, so it is reset before the
 * scene is built and again after the scene has been destroyed. open() hands a panel to the game,
 * whose results arrive in booked and last.
 */
#pragma once
// A real game scene with its HUD (GL for text), for opening minigame panels over it.

#include <memory>

#include "../engine/ui/ui_fixture.h"
#include "../game/party_fixture.h"
#include "engine/ui/gui.h"
#include "game/minigame_panel.h"

namespace pexo::test {

class MinigameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl_context().ok());
        Control::set_viewport_size({1280, 720});
        Gui::reset();
        std::vector<std::string> rows(10, std::string(40, '.'));
        rows.push_back(std::string(40, '#'));
        rows.push_back(std::string(40, '#'));
        scene = std::make_unique<PartyScene>(rows, Json::array({spawn_at(300, 640)}));
        scene->step();
    }
    void TearDown() override {
        scene.reset();
        Gui::detach();
        Gui::reset();
    }
    Game& game() { return *scene->game; }
    // Rounds to whole frames: 0.36 s gives 21.6 + 0.5, cut to 22 frames.
    void run(float seconds) { scene->step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Opens the panel over the game; book counts results.
    template <class T> T* open(std::function<void(T&)> start) {
        auto p = std::make_unique<T>();
        // Taken before the move empties p; the test keeps this pointer without owning the panel.
        T* raw = p.get();
        bool ok = open_minigame(
            game(), std::move(p), [start](MinigamePanel& m) { start(static_cast<T&>(m)); },
            [this](const Json& r) {
                ++booked;
                last = r;
            });
        return ok ? raw : nullptr;
    }
    void touch(int finger, Vec2 p, bool down) { Gui::feed(scene->tree, UiEvent::touch(finger, p, down)); }
    void drag(int finger, Vec2 p) { Gui::feed(scene->tree, UiEvent::drag(finger, p)); }

    std::unique_ptr<PartyScene> scene;
    int booked = 0;
    Json last;
};

} // namespace pexo::test
