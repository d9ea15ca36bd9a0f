#include "engine/audio/vibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace pexo {
namespace {

// Headless there is neither a phone vibrator nor a gamepad: every call is a harmless no-op.
TEST(Vibration, WithoutDevicesNothingTakesItAndNothingBreaks) {
    Vibration v;
    for (auto [ms, strength] :
         {std::pair{45, 1.0f}, {60000, 2.0f}, {0, 1.0f}, {-5, 1.0f}, {45, 0.0f}, {45, NAN}})
        EXPECT_FALSE(v.vibrate(ms, strength)) << ms << " ms at " << strength;
    v.stop();
}

} // namespace
} // namespace pexo
