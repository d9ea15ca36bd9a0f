/*
 * Produces PCG32 random numbers: set_seed() fixes the state, and floats and ranges are all built
 * on randi(), which advances that state one step.
 */
#include "engine/random.h"

namespace pexo {

namespace {
constexpr uint64_t PCG_MULT = 6364136223846793005ULL;
constexpr uint64_t PCG_STREAM = 1442695040888963407ULL;
} // namespace

void Rng::set_seed(uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    // The increment must be odd, or the state could not pass through all 2^64 values.
    inc_ = PCG_STREAM | 1u;
    randi();
    state_ += seed;
    randi();
}

uint32_t Rng::randi() {
    uint64_t old = state_;
    state_ = old * PCG_MULT + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

float Rng::randf() {
    // Keeps the top 24 bits, which a float holds exactly, so rounding cannot reach 1.
    return static_cast<float>(randi() >> 8) * (1.0f / 16777216.0f);
}

int Rng::randi_range(int from, int to) {
    if (from > to) {
        int t = from;
        from = to;
        to = t;
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(to) - from) + 1;
    if (span > 0xffffffffULL) return static_cast<int>(static_cast<int64_t>(from) + randi());
    // Rejection keeps every value equally likely.
    auto s = static_cast<uint32_t>(span);
    // This is 2^32 mod s: for s = 6 it is 4, so draws 0 to 3 are rejected.
    uint32_t limit = static_cast<uint32_t>(-s) % s;
    uint32_t r = randi();
    while (r < limit)
        r = randi();
    return static_cast<int>(static_cast<int64_t>(from) + r % s);
}

float Rng::randf_range(float from, float to) {
    return from + (to - from) * randf();
}

Rng& Rng::shared() {
    static Rng rng(0);
    return rng;
}

} // namespace pexo
