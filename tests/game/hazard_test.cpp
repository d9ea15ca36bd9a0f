// Steam vents, spark strips, pits, water and laser gates: their cycles, and that only the controlled
// member is hit.

#include <gtest/gtest.h>

#include "game/companion_ai.h"
#include "game/game.h"
#include "game/hazard.h"
#include "game/laser_gate.h"
#include "game/pexo.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// Floor top: six open rows of 64 px. It must change together with level().
constexpr float FLOOR = 384.0f;

// 40 x 8 cells, floor top at y 384 with a gap at columns 20-21 (x 1280..1408) down to the bottom.
std::vector<std::string> level() {
    std::vector<std::string> rows(6, std::string(40, '.'));
    std::string floor = std::string(20, '#') + ".." + std::string(18, '#');
    rows.push_back(floor);
    rows.push_back(floor);
    return rows;
}

// Two members, so that each hazard can be tried on a follower as well as on the controlled one.
Json party() {
    return {{"unlocked", {"orig", "tech"}}, {"active", "orig"}};
}

// Returns the hazards in child order. The steam test relies on this being the order of the level's
// entities, with the near vent first.
std::vector<Hazard*> hazards(PartyScene& s) {
    std::vector<Hazard*> out;
    for (const auto& n : s.game->world->children())
        if (auto* h = dynamic_cast<Hazard*>(n.get())) out.push_back(h);
    return out;
}

} // namespace

TEST(Hazards, SteamCycleJetsForTheFirstStretchAndWarnsBeforeTheNext) {
    struct Case {
        float phase, t;
        bool jet, warning;
    };
    // The phase is added to the time, so 1.5 + 0.96 = 2.46 warns just as phase 0 does at 2.46, and
    // 1.5 + 1.51 = 3.01 has wrapped round into the next jet.
    const Case cases[] = {
        {0, 0.0f, true, false},     {0, 1.39f, true, false},    {0, 1.41f, false, false},
        {0, 2.44f, false, false},   {0, 2.46f, false, true},    {0, 3.1f, true, false},
        {1.5f, 0.0f, false, false}, {1.5f, 0.96f, false, true}, {1.5f, 1.51f, true, false},
    };
    for (const Case& c : cases) {
        // A bare hazard is enough, as the cycle depends only on phase and time.
        Hazard h;
        h.phase = c.phase;
        EXPECT_EQ(h.jet_at(c.t), c.jet) << "phase " << c.phase << " t " << c.t;
        EXPECT_EQ(h.warning_at(c.t), c.warning) << "phase " << c.phase << " t " << c.t;
    }
}

TEST(Hazards, AreaIsNarrowerThanTheHazardAndTallByKind) {
    struct Case {
        const char* entity;
        float w_tiles;
        Rect2 area;
    };
    // Areas are relative to the foot point, with negative y upwards. The width is the tile width
    // less 6 px on each side: two tiles give 128 - 12 = 116, starting at -58. The height depends
    // on the kind alone.
    const Case cases[] = {{"steam", 1, {-26, -112, 52, 112}},
                          {"sparks", 2, {-58, -26, 116, 26}},
                          {"pit_hazard", 2, {-58, -40, 116, 40}},
                          {"water", 3, {-90, -120, 180, 120}}};
    for (const Case& c : cases) {
        PartyScene s(level(),
                     Json::array({spawn_at(300, FLOOR),
                                  {{"kind", c.entity}, {"w", c.w_tiles}, {"pos", {800, FLOOR}}}}),
                     party());
        std::vector<Hazard*> hs = hazards(s);
        ASSERT_EQ(hs.size(), 1u) << c.entity;
        EXPECT_EQ(hs[0]->area().pos, c.area.pos) << c.entity;
        EXPECT_EQ(hs[0]->area().size, c.area.size) << c.entity;
    }
}

TEST(Hazards, SteamHurtsOnlyDuringTheJetAndHissesOnceNearTheActiveMember) {
    // Phase 1.6: the first jet comes after 1.4 s; the far vent is out of hearing.
    Json ents = Json::array({spawn_at(300, FLOOR),
                             {{"kind", "steam"}, {"phase", 1.6}, {"pos", {800, FLOOR}}},
                             {{"kind", "steam"}, {"phase", 1.6}, {"pos", {2400, FLOOR}}}});
    PartyScene s(level(), ents, party());
    Pexo* p = s.active();
    p->teleport({800, FLOOR});
    // One second in, the cycle stands at 1.6 + 1.0 = 2.6: warning, but no jet.
    s.step(60);
    EXPECT_EQ(s.game->hearts, 3) << "no jet yet";
    EXPECT_TRUE(hazards(s)[0]->warning);
    // Half a second more brings it to 3.1, so the jet has started and costs one heart.
    s.step(30);
    EXPECT_EQ(s.game->hearts, 2);
    EXPECT_EQ(hazards(s)[0]->hisses, 1);
    EXPECT_EQ(hazards(s)[1]->hisses, 0) << "more than 700 px away";
    // Three seconds are one full cycle, which adds exactly one more hiss.
    s.step(180);
    EXPECT_EQ(hazards(s)[0]->hisses, 2) << "one hiss per jet";
}

TEST(Hazards, OnlyTheControlledMemberIsHitAndAPitIsAFallWaterASplash) {
    struct Case {
        const char* entity;
        Vec2 pos;   // the hazard's foot point
        Vec2 into;  // where a member is dropped into it
        int hearts; // after the controlled member's touch
        float invuln;
    };
    // The pit lies at the bottom of the floor gap, 8 x 64 = 512, in the middle of its columns.
    // Dropping at 490 lands 22 px above the foot point, within the 40 px tall area.
    const Case cases[] = {
        {"steam", {800, FLOOR}, {800, FLOOR}, 2, 0.0f},
        {"sparks", {800, FLOOR}, {800, FLOOR}, 2, 0.0f},
        {"pit_hazard", {1344, 512}, {1344, 490}, 2, 1.3f},
        {"water", {800, FLOOR}, {800, FLOOR}, 3, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        Json ents =
            Json::array({spawn_at(300, FLOOR), {{"kind", c.entity}, {"w", 2}, {"pos", {c.pos.x, c.pos.y}}}});
        PartyScene s(level(), ents, party());
        Pexo* lead = s.member("orig");
        Pexo* follower = s.member("tech");
        // Waiting keeps the follower where it is put, so it can't walk into the hazard or out of
        // it by itself.
        follower->ai->mode = "wait";
        s.step(5);

        // The follower goes in first, while hearts are still full, so any loss here could only be
        // its doing. It is then moved away before the controlled member's turn.
        follower->teleport(c.into);
        s.step(2);
        EXPECT_EQ(s.game->hearts, 3);
        EXPECT_FLOAT_EQ(follower->invuln, 0.0f);
        follower->teleport({500, FLOOR});

        // Read before the drop, because the return position is compared with it afterwards.
        Vec2 safe = lead->last_safe;
        lead->teleport(c.into);
        s.step(2);
        EXPECT_EQ(s.game->hearts, c.hearts);
        // A time above zero marks the rows that put the member back: the pit costs a heart, the
        // water none. The tolerance covers the two steps already run off the timer.
        if (c.invuln > 0) {
            EXPECT_NEAR(lead->invuln, c.invuln, 0.05f);
            EXPECT_NEAR(lead->position.x, safe.x, 0.01f) << "back to the last safe spot";
        } else {
            EXPECT_GT(lead->hurt_t, 0.0f) << "an ordinary hit";
        }
    }
}

TEST(LaserGates, BlinkPhaseAndHitBox) {
    struct Case {
        float phase, t;
        bool on;
    };
    // The beam is on up to about 1.5 s and off until about 2.7 s, then starts again. Phase adds to
    // the time: 1.0 + 1.8 = 2.8 is already in the next cycle.
    const Case cases[] = {{0, 0.0f, true},  {0, 1.49f, true},   {0, 1.51f, false},   {0, 2.69f, false},
                          {0, 2.71f, true}, {1.0f, 0.4f, true}, {1.0f, 0.6f, false}, {1.0f, 1.8f, true}};
    for (const Case& c : cases) {
        LaserGate g;
        g.phase = c.phase;
        EXPECT_EQ(g.state_at(c.t), c.on) << "phase " << c.phase << " t " << c.t;
    }
    LaserGate g;
    g.length = 3 * 64;
    // The beam starts 30 px from the gate and ends at its length: 192 - 30 = 162 wide. It is 10 px
    // high, centred 40 px above the gate's position.
    EXPECT_EQ(g.hit_box().pos, (Vec2{30, -45}));
    EXPECT_EQ(g.hit_box().size, (Vec2{162, 10}));
}

TEST(LaserGates, BeamHitsOnlyTheControlledMemberWhileOnAndNeverWhenDisabled) {
    Json ents = Json::array({spawn_at(300, FLOOR),
                             {{"kind", "laser"}, {"id", "l1"}, {"len", 3}, {"pos", {832, FLOOR}}},
                             {{"kind", "laser"}, {"id", "l2"}, {"len", 3}, {"pos", {1732, FLOOR}}}});
    PartyScene s(level(), ents, party());
    std::vector<LaserGate*> lasers = s.game->objects.group<LaserGate>("laser");
    ASSERT_EQ(lasers.size(), 2u);
    LaserGate* gate = lasers[0];
    // The level gives the tile's centre, so 832 becomes 832 - 32 = 800. All beam positions below
    // count from this edge.
    EXPECT_EQ(gate->position.x, 800.0f) << "placed at the left edge of its tile";
    Pexo* lead = s.member("orig");
    Pexo* follower = s.member("tech");
    follower->ai->mode = "wait";
    s.step(5);

    follower->teleport({900, FLOOR});
    s.step(2);
    EXPECT_EQ(s.game->hearts, 3) << "a follower walks through";
    follower->teleport({500, FLOOR});

    // Tried before the live gate, so a full heart count still proves that nothing hit. The second
    // gate stands at 1700 and its box spans 1730 to 1892, so 1800 is inside it.
    lasers[1]->disabled = true;
    lead->teleport({1800, FLOOR});
    s.step(2);
    EXPECT_EQ(s.game->hearts, 3) << "a disabled gate is off";
    EXPECT_FALSE(lasers[1]->active);

    // The same spot the follower stood in unharmed, inside the first beam's span of 830 to 992.
    lead->teleport({900, FLOOR});
    s.step(2);
    EXPECT_EQ(s.game->hearts, 2);
}
