// The story stage's scene ("demo/stage"): plays one staged scene (`-- --staged ID`, default the
// first of the table) through a cut-scene player of its own, as the scene gallery does, on a fresh
// stage; "action", "jump" or a tap moves on, the skip button skips.

#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/os.h"
#include "engine/scenes.h"
#include "game/cutscene_player.h"
#include "game/staged_scenes.h"
#include "game/story_stage.h"
#include "scenes/scene_registry.h"

namespace pexo {
namespace {

constexpr const char* SCENE_PATH = "demo/stage";
constexpr const char* ARG = "--staged";

std::string wanted() {
    const auto& args = Os::user_args();
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == ARG) return args[i + 1];
    return staged_scenes().front().id;
}

class StageDemo : public Node {
public:
    StageDemo() : Node("StageDemo") {}
    void ready() override {
        auto* stage = add<StoryStage>();
        auto* cs = add<CutscenePlayer>();
        const StagedScene* s = find_staged_scene(wanted());
        if (!s) {
            log_error("stage: no staged scene %s", wanted().c_str());
            return;
        }
        start(s->play(*stage, *cs));
    }
};

const bool registered = [] {
    register_scenes();
    Scenes::register_scene(SCENE_PATH, [] { return std::make_unique<StageDemo>(); });
    return true;
}();

} // namespace
} // namespace pexo
