#pragma once
// The bounds of what a level file may ask of one object: lengths, sizes, counts and distances far
// beyond any level we ship, but small enough that no step or draw grows past a few thousand
// pieces with them. Each object clamps its own record's values with these as it is set up, and a
// value outside (or not a number) is logged once with the object's kind.

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace pexo {

// In cells of 64 px: the longest ramp, shutter, lift deck, bridge, beam, hazard strip or laser.
constexpr float MAX_OBJECT_CELLS = 64.0f;
constexpr float MAX_OBJECT_LEN = MAX_OBJECT_CELLS * 64.0f;
// The farthest a lift or cart travels, and the widest glow.
constexpr float MAX_TRAVEL = 256.0f * 64.0f;
constexpr float MAX_GLOW_RADIUS = 2048.0f;

// v inside [lo, hi]; not-a-number gives lo. Logs when it had to change v.
inline float bounded(float v, float lo, float hi, const char* what) {
    float out = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    if (out != v)
        log_error("level: %s %g out of range, using %g", what, static_cast<double>(v),
                  static_cast<double>(out));
    return out;
}

} // namespace pexo
