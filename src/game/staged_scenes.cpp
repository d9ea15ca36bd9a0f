#include "game/staged_scenes.h"

#include "engine/gfx/particles.h"
#include "game/story_stage.h"

namespace pexo {

namespace {

constexpr float F = StoryStage::FLOOR;

// The stage's own show-piece: a delivery in the plaza, a party with the title card, and the
// evening at the campfire.
Task demo_scene(Node&, StoryStage& s) {
    s.shot("assets/bg/plaza.png", 0.92f);
    s.actor("mayor", "assets/npc7/mayor.png", 360.0f, 0.95f, -1.0f);
    s.actor("orig", "assets/chars/orig/idle0.png", 120.0f);
    s.anim("orig", {"assets/chars/orig/idle0.png", "assets/chars/orig/idle1.png"}, 3.0f);
    s.cam(-260.0f, 1.2f, 0.01f);
    s.cam(0.0f, 1.0f, 2.5f);
    co_await wait(0.6);
    s.highlight("orig");
    s.van(-270.0f);
    co_await wait(1.8);
    s.actor("tech", "assets/chars/tech/idle0.png", -270.0f);
    s.hop_run("tech", -90.0f, 1.2f, 3, 90.0f);
    co_await wait(1.3);
    s.highlight("mayor");
    co_await wait(0.8);
    s.highlight("tech");
    s.frame("tech", "assets/chars/tech/happy.png");
    s.confetti({0.0f, -20.0f});
    s.confetti({0.0f, F - 120.0f}, 160, true);
    s.shake();
    s.card("Kapitel 2", "Die Stadt feiert");
    co_await wait(1.5);
    s.cam(120.0f, 1.25f, 1.5f);
    s.highlight("mayor");
    co_await wait(2.4);

    s.shot("assets/bg/night.png", 0.9f, {0.8f, 0.8f, 1.0f});
    s.campfire(0.0f);
    s.floor_glow(0.0f, 520.0f);
    s.actor("orig", "assets/chars/orig/idle0.png", -220.0f);
    s.actor("power", "assets/chars/power/idle0.png", 230.0f, 1.1f, -1.0f);
    s.cam(0.0f, 1.15f, 2.0f);
    s.highlight("power");
    co_await wait(1.2);
    s.hop_run("orig", -180.0f, 0.9f, 2, 160.0f);
    s.highlight("orig");
    co_await wait(1.8);
    s.close();
    co_await wait(0.5);
}

constexpr StagedScene SCENES[] = {
    {"demo", 14.0f, demo_scene},
};

} // namespace

std::span<const StagedScene> staged_scenes() {
    return SCENES;
}

const StagedScene* find_staged_scene(std::string_view id) {
    for (const StagedScene& s : SCENES)
        if (id == s.id) return &s;
    return nullptr;
}

} // namespace pexo
