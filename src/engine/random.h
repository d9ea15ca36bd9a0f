#pragma once
// Seedable random numbers. Every Rng with the same seed gives the same sequence on every machine
// (own PCG32, no std distributions), so seeded headless runs replay exactly.

#include <cstdint>

namespace pexo {

class Rng {
public:
    explicit Rng(uint64_t seed = 0) { set_seed(seed); }

    // Restarts the sequence from the given seed.
    void set_seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // Uniform 32-bit value.
    uint32_t randi();
    // Uniform in [0, 1).
    float randf();
    // Uniform integer in [from, to], both ends included; the ends may come in either order.
    int randi_range(int from, int to);
    // Uniform in [from, to).
    float randf_range(float from, float to);

    // The generator shared by everything that needs no sequence of its own; the runner seeds it.
    static Rng& shared();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
    uint64_t seed_ = 0;
};

} // namespace pexo
