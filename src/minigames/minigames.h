#pragma once
// The minigames by id: which panel an id makes and how a round starts when nobody asks for more
// (the runner's "--minigame ID").

#include <memory>
#include <string_view>

#include "game/minigame_panel.h"

namespace pexo {

struct Minigames {
    // The ids the runner knows, in order.
    static constexpr std::string_view IDS[] = {"basket", "cafe", "sled", "raft"};
    // A new panel for the id, or null for an unknown id.
    static std::unique_ptr<MinigamePanel> make(std::string_view id);
    // Starts a round with its usual goal (basketball 20, café 8 with seed 7; sled and raft seed 7).
    static void start_default(MinigamePanel& panel);
    // Starts a basketball round to goal, a café round to goal with seed; the others with seed.
    static void start(MinigamePanel& panel, int goal, int seed);
    // Binds minigame_kinds() to these panels.
    static void install();
};

} // namespace pexo
