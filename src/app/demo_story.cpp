// The story demo scene ("demo/story"): the game scene of the current save with a short scripted
// sequence played over it, one coroutine from top to bottom: a dialogue that holds the world and
// offers a choice, a toast for the pick, then a short cut-scene that moves the camera and shakes.

#include <memory>

#include "engine/node.h"
#include "engine/scenes.h"
#include "engine/task.h"
#include "game/cutscene_player.h"
#include "game/dialogue_system.h"
#include "game/game.h"
#include "game/pexo.h"
#include "game/staged_scenes.h"
#include "game/story_stage.h"
#include "scenes/scene_registry.h"
#include "ui/ui_manager.h"

namespace pexo {
namespace {

constexpr const char* SCENE_PATH = "demo/story";
constexpr double START_AFTER = 0.6;
constexpr double PAUSE_BETWEEN = 1.2;
constexpr Vec2 LOOK_AHEAD{320, -120};
constexpr float SHAKE = 6.0f;

class StoryDemo : public Node {
public:
    StoryDemo() : Node("StoryDemo") {}
    Handle<Game> game;

    void ready() override { start(run()); }

private:
    Task run() {
        co_await wait(START_AFTER);
        Game* g = game.get();
        if (!g || !g->dialogue) co_return;
        // A dialogue that holds the world, with a choice.
        g->cutscene = true;
        g->dialogue->start({
            DlgLine{"Technik-Pexo", "Pexo! Die Werkbank summt schon wieder so komisch. Hast du da etwa Kekse "
                                    "reingesteckt?"},
            DlgLine{"Pexo", "Nur einen! Na gut, drei. Was machen wir jetzt?", {"Reparieren!", "Weglaufen!"}},
            DlgLine{"Technik-Pexo", "Ich hol den Schraubenschlüssel, du holst die Krümel raus."},
        });
        co_await g->dialogue->finished;
        g = game.get();
        if (!g) co_return;
        int choice = g->dialogue->choice;
        g->cutscene = false;
        g->toast(choice == 0 ? "Werkbank repariert – fast wie neu!"
                             : "Weglaufen gilt nicht. Die Werkbank hat dich gesehen.");
        co_await wait(PAUSE_BETWEEN);

        // A short cut-scene: the player holds the world itself.
        g = game.get();
        if (!g || !g->cs) co_return;
        Vec2 look = g->active_pexo() ? g->active_pexo()->position + LOOK_AHEAD : Vec2{};
        g->cs->play({
            CsLine{.who = "Erzählerin", .text = "Und so begann der seltsamste Werkstatt-Tag aller Zeiten …"},
            CsLine{.who = "Pexo",
                   .text = "Moment mal – wer hat hier das Licht ausgemacht?",
                   .emo = "surprised",
                   .cam = look,
                   .shake = SHAKE,
                   .sfx = "error"},
            CsLine{.who = "Technik-Pexo", .text = "Keine Panik! Das ist nur die Sicherung. Glaube ich."},
        });
        co_await g->cs->finished;
        co_await wait(PAUSE_BETWEEN);

        // A staged scene on the puppet stage, made on first use as the chapters make theirs.
        g = game.get();
        if (!g || !g->cs) co_return;
        auto* stage = g->add<StoryStage>();
        co_await find_staged_scene("demo")->play(*stage, *g->cs);
    }
};

const bool registered = [] {
    register_scenes();
    Scenes::register_scene(SCENE_PATH, [] {
        auto game = std::make_unique<Game>();
        game->make_hud = UIManager::attach;
        auto* demo = game->add<StoryDemo>();
        demo->game = game->handle_as<Game>();
        return game;
    });
    return true;
}();

} // namespace
} // namespace pexo
