#pragma once
// A sled race or raft ride on a track of chosen obstacles, outside any tree, stepped frame by frame.

#include <functional>
#include <vector>

#include "core/json_read.h"

namespace pexo::test {

template <class G> struct TrackRound {
    static constexpr float FRAME = 1.0f / 60.0f;
    G g;
    Json result;
    int results = 0;

    explicit TrackRound(std::vector<typename G::Obstacle> track = {}) {
        g.finished.connect(g.handle(), [this](const Json& r) {
            result = r;
            ++results;
        });
        g.start(G::DEFAULT_SEED);
        g.obstacles = std::move(track);
    }
    // Frames of dt until the round ends or done() holds; the frames run.
    int until(const std::function<bool()>& done, float dt = FRAME, int most = 4000) {
        int n = 0;
        while (g.running() && !done() && n < most) {
            g.advance(dt);
            ++n;
        }
        return n;
    }
};

} // namespace pexo::test
