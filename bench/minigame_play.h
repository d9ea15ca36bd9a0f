#pragma once
// What the minigame benchmarks do each frame to keep a round busy: balls in the air, guests served,
// jumps and lane changes.

#include <string>

#include "minigames/basket_game.h"
#include "minigames/cafe_game.h"
#include "minigames/raft_game.h"
#include "minigames/sled_game.h"

namespace pexo::bench {

inline void play(BasketGame& b, int frame) {
    if (frame % 20 == 0) b.throw_ball(b.key_velocity() * (0.9f + 0.02f * static_cast<float>(frame % 7)));
}

inline void play(CafeGame& c, int frame) {
    // Serves the first waiting guest now and then, so coins, pops and walkers keep coming.
    if (frame % 90 != 0) return;
    for (CafeGame::Guest& g : c.guests)
        if (g.state == "wait") {
            for (const std::string& item : g.remaining())
                c.give_item(g, item);
            break;
        }
}

inline void play(SledGame& s, int frame) {
    if (frame % 40 == 0) s.jump();
}

inline void play(RaftGame& r, int frame) {
    if (frame % 50 == 0) r.steer(frame % 100 == 0 ? -1 : 1);
}

} // namespace pexo::bench
