// The loop's pacing when the swap does not wait, on a simulated clock.
#include "engine/frame_pacer.h"

#include <gtest/gtest.h>

namespace pexo {
namespace {

// Runs frames that each take `work` seconds and returns when each one started.
std::vector<double> starts(FramePacer& p, const std::vector<double>& work) {
    std::vector<double> out;
    double t = 0;
    for (double w : work) {
        out.push_back(t);
        t += w;
        t += p.wait(t);
    }
    return out;
}

TEST(FramePacerTest, QuickFramesStartOnePeriodApart) {
    FramePacer p;
    p.set_rate(0); // unknown: 60 Hz
    std::vector<double> s = starts(p, std::vector<double>(10, 0.002));
    for (size_t i = 2; i < s.size(); ++i)
        EXPECT_NEAR(s[i] - s[i - 1], 1.0 / 60.0, 1e-9) << i;
    FramePacer fast;
    fast.set_rate(144);
    s = starts(fast, std::vector<double>(5, 0.001));
    EXPECT_NEAR(s[4] - s[3], 1.0 / 144.0, 1e-9);
}

TEST(FramePacerTest, NeverSleepsBehindAWaitingSwapOrAfterASlowFrame) {
    FramePacer p;
    p.set_rate(60);
    // A swap that waits for the display makes every frame a period long: no extra sleep.
    double t = 0;
    for (int i = 0; i < 30; ++i) {
        t += 1.0 / 60.0 + (i % 2 ? 1e-5 : -1e-5);
        EXPECT_LT(p.wait(t), 2e-5) << i;
    }
    // A 100 ms stall is not paid back with a burst of unpaced frames, nor with a long sleep.
    t += 0.1;
    EXPECT_EQ(p.wait(t), 0.0);
    t += 0.002;
    EXPECT_NEAR(p.wait(t), 1.0 / 60.0 - 0.002, 1e-9);
}

} // namespace
} // namespace pexo
