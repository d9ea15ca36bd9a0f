// The CPU emitter: seeded repeats, emission timing, one-shot end, coordinates (no GL needed).
#include "engine/gfx/particles.h"

#include <gtest/gtest.h>

namespace pexo {
namespace {

// The wide ranges give the seed something to vary. With a lifetime of 0.5 s, 100 steps of 1/60 s
// last about 1.67 s, so the comparison also reaches particles emitted after the first cycle.
std::vector<Particle> run(uint64_t seed, int steps) {
    Particles p;
    p.set_seed(seed);
    p.amount = 16;
    p.lifetime = 0.5f;
    p.spread = 60;
    p.initial_velocity_min = 50;
    p.initial_velocity_max = 150;
    p.damping_min = p.damping_max = 20;
    p.emission_rect_extents = {10, 5};
    p.angular_velocity_min = -90;
    p.angular_velocity_max = 90;
    p.restart();
    for (int i = 0; i < steps; ++i)
        p.advance(1.0f / 60);
    return p.particles();
}

// Compares floats exactly, since one seed must repeat to the last bit. The size check comes first
// because the loop indexes b by a's length.
bool same(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].alive != b[i].alive || a[i].pos != b[i].pos || a[i].vel != b[i].vel ||
            a[i].age != b[i].age || a[i].rotation != b[i].rotation || a[i].scale != b[i].scale)
            return false;
    return true;
}

TEST(ParticlesTest, OneSeedRepeatsExactly) {
    EXPECT_TRUE(same(run(42, 100), run(42, 100)));
    EXPECT_FALSE(same(run(42, 100), run(43, 100)));
}

TEST(ParticlesTest, RestartStartsTheSequenceOver) {
    Particles p;
    p.set_seed(5);
    p.amount = 4;
    p.initial_velocity_max = 100;
    p.restart();
    p.advance(0.3f);
    std::vector<Particle> first = p.particles();
    // Moves the emitter well past the compared moment, so the second run matches only if restart
    // also rewinds the random sequence.
    p.advance(2.0f);
    p.restart();
    p.advance(0.3f);
    EXPECT_TRUE(same(first, p.particles()));
}

struct EmitCase {
    const char* name;
    float explosiveness;
    float after; // seconds
    int alive;
};

class EmissionTest : public ::testing::TestWithParam<EmitCase> {};

// Slots fire lifetime / amount * (1 - explosiveness) apart. With 10 slots in 1 s that is 0.1 s, so
// by 0.45 s the slots at 0 to 0.4 have fired, five in all. At explosiveness 0.5 the gap is 0.05 s,
// and six have fired by 0.26 s. The probe times fall between two firings, so rounding cannot
// change the count.
TEST_P(EmissionTest, SlotsFireSpreadOverTheCycle) {
    const EmitCase& c = GetParam();
    Particles p;
    p.amount = 10;
    p.lifetime = 1.0f;
    p.explosiveness = c.explosiveness;
    p.restart();
    p.advance(c.after);
    EXPECT_EQ(p.alive_count(), c.alive);
}

INSTANTIATE_TEST_SUITE_P(Table, EmissionTest,
                         ::testing::Values(EmitCase{"first_slot_at_once", 0, 0.01f, 1},
                                           EmitCase{"half_cycle", 0, 0.45f, 5},
                                           EmitCase{"steady_after_a_cycle", 0, 1.55f, 10},
                                           EmitCase{"explosive_all_at_once", 1, 0.01f, 10},
                                           EmitCase{"half_explosive", 0.5f, 0.26f, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticlesTest, OneShotEmitsOnceThenFinishes) {
    Particles p;
    p.amount = 5;
    p.lifetime = 0.5f;
    p.one_shot = true;
    // All five fire together, so the probe at 0.1 s finds every one alive.
    p.explosiveness = 1;
    int finished = 0;
    p.finished.connect(Handle<Node>(), [&] { ++finished; });
    p.restart();
    p.advance(0.1f);
    EXPECT_EQ(p.alive_count(), 5);
    p.advance(1.0f);
    EXPECT_EQ(p.alive_count(), 0);
    EXPECT_FALSE(p.emitting);
    EXPECT_EQ(finished, 1);
    // Time running on after the end must neither emit again nor signal a second time.
    p.advance(1.0f);
    EXPECT_EQ(p.alive_count(), 0);
    EXPECT_EQ(finished, 1);
}

TEST(ParticlesTest, GravityAndDampingMoveParticles) {
    Particles p;
    p.amount = 1;
    // Longer than the 3 s simulated, so slot 0 holds the same particle throughout.
    p.lifetime = 10;
    p.direction = {1, 0};
    p.spread = 0;
    p.initial_velocity_min = p.initial_velocity_max = 100;
    // Without gravity, damping alone changes the speed.
    p.gravity = {0, 0};
    p.damping_min = p.damping_max = 50;
    p.restart();
    p.advance(1.0f);
    // Speed falls 50 per second: from 100 to 50, covering about 75 units.
    EXPECT_NEAR(p.particles()[0].vel.x, 50, 2);
    EXPECT_NEAR(p.particles()[0].pos.x, 75, 3);
    // Two more seconds at 50 per second would take the speed from 50 to -50, so damping has to
    // stop at zero.
    p.advance(2.0f);
    EXPECT_NEAR(p.particles()[0].vel.x, 0, 1e-3); // never turns back
    Particles g;
    g.amount = 1;
    g.lifetime = 10;
    g.gravity = {0, 100};
    g.restart();
    g.advance(1.0f);
    EXPECT_NEAR(g.particles()[0].vel.y, 100, 1);
}

TEST(ParticlesTest, WorldParticlesStayWhenTheEmitterMovesLocalOnesFollow) {
    for (bool local : {false, true}) {
        Particles p;
        p.amount = 1;
        p.lifetime = 10;
        // With no pull on it, the particle stays where it was emitted and only the emitter's move
        // can shift it.
        p.gravity = {};
        p.local_coords = local;
        p.position = {100, 0};
        p.restart();
        p.advance(0.1f);
        p.position = {500, 0};
        p.advance(0.1f);
        // A local particle's position is relative to the emitter, so to_global carries it along to
        // 500. A world particle's position is already global and stays at 100, where it was
        // emitted.
        Vec2 on_screen = local ? p.to_global(p.particles()[0].pos) : p.particles()[0].pos;
        EXPECT_NEAR(on_screen.x, local ? 500 : 100, 1e-3) << (local ? "local" : "world");
    }
}

} // namespace
} // namespace pexo
