// A level built from the input and played for a few frames: every entity kind with whatever fields
// the input gives it, the party on top, stepped the way the main loop steps the game.

#include "core/game_manager.h"
#include "core/input_manager.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/tree.h"
#include "game/game.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace pexo;

namespace {
constexpr float DT = 1.0f / 60.0f;
constexpr int FRAMES = 20;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    set_log_quiet(true);
    if (!std::getenv("PEXO_CONTENT_DIR")) Files::set_content_dir(PEXO_SOURCE_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input;
    InputManager actions{input};
    Tree tree;
    auto g = std::make_unique<Game>();
    g->level_override.assign(reinterpret_cast<const char*>(data), size);
    Json s = GameManager::new_state();
    s["unlocked"] = {"orig", "tech", "sport", "power", "mini", "chaos"};
    g->state() = s;
    tree.set_root(std::move(g));
    for (int i = 0; i < FRAMES; ++i) {
        // The controlled member runs right and jumps now and then.
        input.action_press("right");
        if (i % 7 == 0) input.action_press("jump");
        if (i % 7 == 3) input.action_release("jump");
        input.begin_physics_tick();
        tree.physics_tick(DT);
        input.end_physics_tick();
        tree.advance_real(DT);
        input.begin_frame();
        tree.frame(DT);
        input.end_frame();
        tree.end_of_frame();
    }
    return 0;
}
