// The story demo scene ("demo/story"): the game scene of the current save with a short scripted
// sequence played over it, one coroutine from top to bottom: a dialogue that holds the world and
// offers a choice, a toast for the pick.

#include <memory>

#include "engine/node.h"
#include "engine/scenes.h"
#include "engine/task.h"
#include "game/dialogue_system.h"
#include "game/game.h"
#include "scenes/scene_registry.h"
#include "ui/ui_manager.h"

namespace pexo {
namespace {

constexpr const char* SCENE_PATH = "demo/story";
constexpr double START_AFTER = 0.6;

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
