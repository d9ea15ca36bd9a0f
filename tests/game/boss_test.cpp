// The slam bosses and the shadow actors on a flat fixture floor: their cycles and phase tables, the
// shock waves and orbs against members standing, jumping and waiting, and the hit rules.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tree.h"
#include "game/boss_factory.h"
#include "game/boss_lab.h"
#include "game/game.h"
#include "game/pexo.h"
#include "game/shadow_actors.h"
#include "game/shadow_boss.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

constexpr float FLOOR = 384.0f;

std::vector<std::string> arena_rows() {
    std::vector<std::string> rows;
    for (int y = 0; y < 8; ++y)
        rows.push_back(y == 0 || y >= 6 ? std::string(60, '#') : "#" + std::string(58, '.') + "#");
    return rows;
}

Json ent(const char* kind, float x, Json extra = Json::object()) {
    Json e = {{"kind", kind}, {"pos", {x, FLOOR}}};
    for (auto& [k, v] : extra.items())
        e[k] = v;
    return e;
}

// One boss or actor in the arena with the party at `party_x`.
struct Arena : PartyScene {
    Arena(Json e, float party_x = 300.0f, Json state = Json::object())
        : PartyScene(arena_rows(), Json::array({spawn_at(party_x, FLOOR), std::move(e)}), std::move(state)) {
        step(2);
    }
    Pexo& orig() { return *member("orig"); }
    // The member stands still at x on the floor.
    void put(float x) {
        orig().teleport({x, FLOOR});
        step(1);
    }
    // Steps until pred holds or `limit` s ran; the seconds it took, or -1.
    template <class F> float until(F pred, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (pred()) return static_cast<float>(i) * DT;
            step(1);
        }
        return -1.0f;
    }
};

Json solo() {
    return {{"unlocked", {"orig"}}};
}

} // namespace

// ---- the factory boss ----

TEST(FactoryBoss, PhaseCyclesFollowTheirTable) {
    struct Case {
        int phase;
        float period;
    };
    for (Case c : {Case{1, 3.2f}, Case{2, 4.2f}, Case{3, 2.6f}}) {
        Arena a(ent("boss", 1600), 200);
        Boss& b = *a.game->objects.find<Boss>("boss");
        b.set_phase(c.phase);
        b.active = true;
        // Keep the member out of every wave's way.
        a.orig().teleport({200, FLOOR - 300});
        float first = a.until([&] { return b.state == "telegraph"; }, 5);
        EXPECT_NEAR(first, 2.0f, 0.07f) << c.phase;
        a.until([&] { return b.state == "recover"; }, 2);
        a.until([&] { return b.state == "walk"; }, 2);
        float next = a.until([&] { return b.state == "telegraph"; }, 6);
        EXPECT_NEAR(next, c.period, 0.07f) << c.phase;
        if (c.phase == 2) EXPECT_FLOAT_EQ(b.position.x, (b.x_min + b.x_max) / 2) << "stands in the middle";
    }
}

TEST(FactoryBoss, AnOpenCoreHoldsItStillUntilItCloses) {
    Arena a(ent("boss", 1600), 900);
    Boss& b = *a.game->objects.find<Boss>("boss");
    b.set_phase(3);
    b.active = true;
    b.state = "telegraph";
    b.open_core();
    EXPECT_EQ(b.state, "walk") << "opening the core cancels the telegraph";
    float x = b.position.x;
    float tele = a.until([&] { return b.state == "telegraph"; }, 9);
    EXPECT_NEAR(tele, Boss::CORE_TIME, 0.07f) << "the telegraph starts as soon as the 7 s run out";
    EXPECT_NEAR(b.position.x, x, 1.0f) << "it did not walk while the core was open";
}

TEST(FactoryBoss, WavesHitTheLowControlledMemberOnly) {
    struct Case {
        const char* what;
        float up; // feet above the floor
        bool follower;
        bool hit;
    };
    const Case cases[] = {
        {"standing", 0, false, true},
        {"jumping over it", 60, false, false},
        {"just off the floor", 20, false, true},
        {"a follower in its path", 0, true, false},
    };
    for (const Case& c : cases) {
        Arena a(ent("boss", 2400), 900);
        Boss& b = *a.game->objects.find<Boss>("boss");
        b.active = true;
        b.st = 100;
        Pexo* m = c.follower ? a.member("tech") : &a.orig();
        if (c.follower) a.orig().teleport({200, FLOOR});
        m->teleport({1000, FLOOR - c.up});
        m->velocity = {};
        // A wave one step short of the member.
        b.waves = {{1000 - Boss::WAVE_SPEED * DT - 20, 1, Boss::WAVE_LIFE}};
        int hearts = a.game->hearts;
        a.step(1);
        EXPECT_EQ(a.game->hearts < hearts, c.hit) << c.what;
    }
}

TEST(FactoryBoss, WavesTravelTheirSpeedAndDieAfterTheirLife) {
    Arena a(ent("boss", 1600), 200, solo());
    Boss& b = *a.game->objects.find<Boss>("boss");
    b.active = true;
    a.orig().teleport({200, FLOOR - 400});
    a.until([&] { return !b.waves.empty(); }, 4);
    ASSERT_EQ(b.waves.size(), 2u);
    // Born and moved in the same step.
    EXPECT_FLOAT_EQ(b.waves[0].x, b.position.x - Boss::WAVE_START - Boss::WAVE_SPEED * DT);
    float x0 = b.waves[1].x;
    a.step(30);
    EXPECT_NEAR(b.waves[1].x - x0, Boss::WAVE_SPEED * 0.5f, 1.0f);
    a.step(static_cast<int>(Boss::WAVE_LIFE * 60) - 29);
    EXPECT_TRUE(b.waves.empty());
}

TEST(FactoryBoss, TheSlamHurtsNearbyEvenWithoutAWave) {
    Arena a(ent("boss", 1600), 1700, solo());
    Boss& b = *a.game->objects.find<Boss>("boss");
    b.active = true;
    b.set_phase(2); // stands in the middle
    float mid = b.position.x;
    a.put(mid + 140);
    b.state = "telegraph";
    b.st = DT / 2;
    int hearts = a.game->hearts;
    a.step(1);
    EXPECT_EQ(a.game->hearts, hearts - 1);
}

TEST(FactoryBoss, CoreHitRules) {
    Arena a(ent("boss", 1600), 1450, solo());
    Boss& b = *a.game->objects.find<Boss>("boss");
    Pexo& m = a.orig();
    b.active = true;
    b.set_phase(3);
    b.st = 100;
    auto dash_in = [&] {
        m.teleport({b.position.x - 60, FLOOR});
        m.facing = 1;
        m.dash_t = 0.2f;
        m.invuln = 0;
        a.step(1);
    };
    int hearts = a.game->hearts;
    // The cooled core: a push back, no damage either way.
    dash_in();
    EXPECT_EQ(b.hp, 3);
    EXPECT_EQ(a.game->hearts, hearts);
    EXPECT_LT(m.velocity.x, 0.0f);
    EXPECT_FALSE(m.is_dashing());
    // The open core takes one hit and closes at once; the bounce out of the boss costs no heart.
    b.open_core();
    dash_in();
    EXPECT_EQ(b.hp, 2);
    EXPECT_EQ(b.core_open, 0.0f);
    a.step(30);
    EXPECT_EQ(a.game->hearts, hearts);
    // Opened again within the second: the cooldown keeps it at one hit.
    b.open_core();
    dash_in();
    EXPECT_EQ(b.hp, 2);
    m.teleport({b.position.x - 400, FLOOR});
    a.step(70); // the hit's hitstop slows the first steps
    dash_in();
    EXPECT_EQ(b.hp, 1);
    EXPECT_EQ(a.game->hearts, hearts);
    // Touching it without a dash hurts, once the hitter has been out of it.
    m.teleport({b.position.x - 400, FLOOR});
    a.step(1);
    m.teleport({b.position.x - 60, FLOOR});
    m.invuln = 0;
    a.step(1);
    EXPECT_EQ(a.game->hearts, hearts - 1);
    // The last hit brings it down.
    m.teleport({b.position.x - 400, FLOOR});
    a.step(70); // the hit's hitstop slows the first steps
    b.open_core();
    dash_in();
    EXPECT_EQ(b.hp, 0);
    EXPECT_EQ(b.state, "dead");
}

TEST(FactoryBoss, TheRiserAboveTheShieldIsSafe) {
    Arena a(ent("boss", 1600), 1450, solo());
    Boss& b = *a.game->objects.find<Boss>("boss");
    b.active = true;
    b.set_phase(2);
    b.st = 100;
    Pexo& m = a.orig();
    int hearts = a.game->hearts;
    m.teleport({b.position.x, FLOOR - 160});
    m.velocity = {};
    a.step(1);
    EXPECT_EQ(a.game->hearts, hearts);
    m.teleport({b.position.x - 40, FLOOR});
    a.step(1);
    EXPECT_EQ(a.game->hearts, hearts - 1);
}

TEST(FactoryBoss, FreedMidTelegraphLeavesNothingRunning) {
    Arena a(ent("boss", 1600), 200, solo());
    Boss& b = *a.game->objects.find<Boss>("boss");
    b.active = true;
    a.until([&] { return b.state == "telegraph"; }, 4);
    b.queue_free();
    a.step(120);
    EXPECT_FALSE(a.game->objects.find<Boss>("boss"));
}

// ---- the lab guardian ----

TEST(LabGuardian, CycleAndHitRules) {
    Arena a(ent("labboss", 1200, {{"left", 2}, {"right", 50}}), 1000, solo());
    LabBoss& b = *a.game->objects.find<LabBoss>("labboss");
    int hurts = 0, downs = 0;
    b.hurt.connect({}, [&](int) { ++hurts; });
    b.defeated.connect({}, [&] { ++downs; });
    a.step(30);
    EXPECT_EQ(b.state, LabBoss::S::SLEEP) << "it sleeps until woken";
    b.wake();
    Pexo& m = a.orig();
    auto stomp = [&] {
        m.teleport({b.position.x, FLOOR - 170});
        m.velocity = {0, 200};
        m.invuln = 0;
        a.step(1);
    };
    int hearts = a.game->hearts;
    // Stomping it outside the stun window bounces harmlessly.
    a.until([&] { return b.state == LabBoss::S::WALK && b.st > 0; }, 1);
    stomp();
    EXPECT_EQ(b.hp, 3);
    EXPECT_LT(m.velocity.y, 0.0f) << "bounced";
    EXPECT_EQ(a.game->hearts, hearts);
    // Within range it telegraphs (0.95 s at full health), slams and stands stunned for 2.6 s.
    m.teleport({b.position.x - 250, FLOOR - 500});
    float tele = a.until([&] { return b.state == LabBoss::S::TELEGRAPH; }, 3);
    ASSERT_GE(tele, 0.0f);
    EXPECT_NEAR(a.until([&] { return b.state == LabBoss::S::SLAM; }, 2), 0.95f, 0.07f);
    EXPECT_EQ(b.waves.size(), 2u);
    EXPECT_NEAR(a.until([&] { return b.state == LabBoss::S::STUNNED; }, 1), 0.35f, 0.07f);
    // Walking into it while stunned does nothing; a stomp counts once.
    m.teleport({b.position.x - 20, FLOOR});
    m.invuln = 0;
    a.step(1);
    EXPECT_EQ(a.game->hearts, hearts);
    stomp();
    EXPECT_EQ(b.hp, 2);
    EXPECT_EQ(b.state, LabBoss::S::RECOVER);
    EXPECT_EQ(hurts, 1);
    stomp();
    EXPECT_EQ(b.hp, 2) << "no second hit after the window closed";
    // Hurt, it walks faster and telegraphs shorter.
    EXPECT_GT(b.walk_speed(), 95.0f);
    EXPECT_NEAR(b.telegraph_time(), 0.7f, 1e-4f);
    b.damage_core();
    b.damage_core();
    b.damage_core();
    EXPECT_EQ(b.hp, 0);
    EXPECT_EQ(b.state, LabBoss::S::DEAD);
    EXPECT_EQ(hurts, 3);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(b.waves.empty());
}

TEST(LabGuardian, WavesFlyOnInACutSceneButHurtNobody) {
    Arena a(ent("labboss", 3000, {{"left", 10}, {"right", 50}}), 1000, solo());
    LabBoss& b = *a.game->objects.find<LabBoss>("labboss");
    b.wake();
    a.put(1000);
    a.game->cutscene = true;
    b.waves = {{1000 - LabBoss::WAVE_SPEED * DT - 5, 1, LabBoss::WAVE_LIFE}};
    int hearts = a.game->hearts;
    float x = b.position.x;
    a.step(6);
    EXPECT_EQ(a.game->hearts, hearts);
    ASSERT_EQ(b.waves.size(), 1u);
    EXPECT_GT(b.waves[0].x, 1030.0f);
    EXPECT_EQ(b.position.x, x) << "the guardian itself stands still";
    // A wave far beyond the arena is dropped before its life runs out.
    b.waves = {{10 * 64.0f - 290, -1, LabBoss::WAVE_LIFE}};
    a.step(2);
    EXPECT_TRUE(b.waves.empty());
}

// ---- the shadow actors ----

TEST(ShadowRunner, FleesAlongItsRouteAndIsCorneredOnce) {
    Json pts = {{10, 6}, {16, 6}, {22, 6}};
    Arena a(ent("shadow", 672, {{"points", pts}}), 100, solo());
    ShadowPexo& s = *a.game->objects.find<ShadowPexo>("shadow");
    EXPECT_FALSE(s.visible);
    int corners = 0;
    s.cornered.connect({}, [&] { ++corners; });
    s.visible = s.active = true;
    a.put(300);
    a.step(10);
    EXPECT_EQ(s.idx, 0) << "waits while the member is farther than 330 px";
    for (int wp = 1; wp <= 2; ++wp) {
        a.put(s.position.x - 300);
        EXPECT_EQ(s.idx, wp);
        EXPECT_TRUE(s.moving);
        // 384 px at 520 px/s.
        float took = a.until([&] { return !s.moving; }, 3);
        EXPECT_NEAR(took, 384.0f / ShadowPexo::SPEED, 0.07f);
        EXPECT_EQ(s.position, (Vec2{static_cast<float>(pts[wp][0]) * 64 + 32, FLOOR}));
    }
    a.put(s.position.x - 300);
    a.step(30);
    EXPECT_EQ(corners, 1);
    EXPECT_FALSE(s.active);
}

TEST(ShadowRunner, ASingleWaypointIsCorneredAtTheFirstApproach) {
    Arena a(ent("shadow", 1000), 100, solo());
    ShadowPexo& s = *a.game->objects.find<ShadowPexo>("shadow");
    int corners = 0;
    s.cornered.connect({}, [&] { ++corners; });
    s.active = true;
    a.put(800);
    EXPECT_EQ(corners, 1);
}

TEST(Orbs, ThrowerTimingAndWhatStopsThem) {
    Arena a(ent("shadow4", 1400), 800);
    ShadowPexo4& s = *a.game->objects.find<ShadowPexo4>("shadow4");
    s.throwing = true;
    float first = a.until([&] { return !s.orbs.empty(); }, 4);
    EXPECT_NEAR(first, ShadowPexo4::FIRST_THROW, 0.07f);
    EXPECT_EQ(s.pose, "throw");
    EXPECT_EQ(s.face, -1) << "faces the member";
    EXPECT_NEAR(a.until([&] { return s.pose == "idle"; }, 1), ShadowPexo4::THROW_POSE, 0.07f);
    // The next throw resets the countdown.
    float prev = s.cd;
    float second = a.until(
        [&] {
            bool thrown = s.cd > prev;
            prev = s.cd;
            return thrown;
        },
        4);
    EXPECT_NEAR(second + ShadowPexo4::THROW_POSE, ShadowPexo4::THROW_EVERY, 0.07f);
    s.throwing = false;

    struct Case {
        const char* what;
        bool shield_follower;
        bool hit;
    };
    for (Case c : {Case{"the controlled member", false, true}, Case{"a shield in the way", true, false}}) {
        Arena b(ent("shadow4", 1400), 800);
        ShadowPexo4& t = *b.game->objects.find<ShadowPexo4>("shadow4");
        b.orig().teleport({800, FLOOR});
        b.step(1);
        Pexo& tech = *b.member("tech");
        tech.teleport({900, FLOOR});
        tech.facing = 1;
        tech.shield = c.shield_follower;
        t.orbs = {{{1000, FLOOR - 56}, {-430, 0}, 3.0f}};
        int hearts = b.game->hearts;
        b.step(40);
        EXPECT_TRUE(t.orbs.empty()) << c.what;
        EXPECT_EQ(b.game->hearts < hearts, c.hit) << c.what;
    }
}

TEST(Orbs, FollowersAndWallsAndTime) {
    Arena a(ent("shadow4", 1400), 800);
    ShadowPexo4& s = *a.game->objects.find<ShadowPexo4>("shadow4");
    a.orig().teleport({200, FLOOR});
    a.member("tech")->teleport({1000, FLOOR});
    // Through a follower without a shield, on into the wall at the level's right end.
    s.orbs = {{{900, FLOOR - 40}, {430, 0}, 3.0f}};
    int hearts = a.game->hearts;
    a.step(20);
    ASSERT_EQ(s.orbs.size(), 1u) << "a follower does not stop it";
    a.until([&] { return s.orbs.empty(); }, 3);
    EXPECT_LT(s.orbs.size(), 1u);
    EXPECT_EQ(a.game->hearts, hearts);
    // In open air it ends with its life.
    s.orbs = {{{1000, FLOOR - 250}, {0, 0.1f}, 3.0f}};
    EXPECT_NEAR(a.until([&] { return s.orbs.empty(); }, 4), 3.0f, 0.07f);
}

TEST(ShadowBoss, CycleDashStunAndEcho) {
    Arena a(ent("shadowboss", 1600, {{"left", 5}, {"right", 40}}), 1000, solo());
    ShadowBoss& b = *a.game->objects.find<ShadowBoss>("shadowboss");
    EXPECT_FLOAT_EQ(b.left, 5 * 64 + 32);
    Pexo& m = a.orig();
    b.wake();
    EXPECT_NEAR(a.until([&] { return b.state == ShadowBoss::S::VOLLEY; }, 2), 1.0f, 0.07f);
    EXPECT_NEAR(a.until([&] { return b.orbs.size() == 1; }, 1), 0.3f, 0.07f);
    EXPECT_NEAR(a.until([&] { return b.state == ShadowBoss::S::TELEGRAPH; }, 2), 1.1f, 0.07f);
    EXPECT_EQ(b.face, -1);
    EXPECT_NEAR(a.until([&] { return b.state == ShadowBoss::S::DASH; }, 2), ShadowBoss::TELE_T, 0.07f);
    EXPECT_FLOAT_EQ(b.dash_speed(), 720.0f);
    a.until([&] { return b.state == ShadowBoss::S::STUNNED; }, 3);
    EXPECT_FLOAT_EQ(b.position.x, b.left);
    // Stunned: touching is harmless, a stomp hits once.
    int hearts = a.game->hearts;
    m.teleport({b.position.x + 20, FLOOR});
    m.invuln = 0;
    a.step(1);
    EXPECT_EQ(a.game->hearts, hearts);
    m.teleport({b.position.x, FLOOR - 100});
    m.velocity = {0, 300};
    a.step(1);
    EXPECT_EQ(b.hp, 2);
    EXPECT_EQ(b.state, ShadowBoss::S::RECOVER);
    EXPECT_FLOAT_EQ(b.dash_speed(), 820.0f);
    // At one hit left the echo runs 260 px behind and vanishes at the wall.
    b.hp = 1;
    b.state = ShadowBoss::S::TELEGRAPH;
    b.st = 0;
    b.face = 1;
    a.step(1);
    ASSERT_EQ(b.echoes.size(), 1u);
    EXPECT_NEAR(b.position.x - b.echoes[0].x, ShadowBoss::ECHO_BEHIND, 20.0f);
    a.until([&] { return b.state == ShadowBoss::S::STUNNED; }, 4);
    EXPECT_TRUE(b.echoes.empty());
    // With one left it pauses 0.8 s between recover and the next volley.
    b.st = 0;
    a.until([&] { return b.state == ShadowBoss::S::IDLE; }, 2);
    EXPECT_NEAR(b.st, 0.8f, 0.02f);
}

TEST(ShadowBoss, HarmlessToTouchExceptWhileDashing) {
    Arena a(ent("shadowboss", 1600, {{"left", 5}, {"right", 40}}), 1000, solo());
    ShadowBoss& b = *a.game->objects.find<ShadowBoss>("shadowboss");
    Pexo& m = a.orig();
    b.wake();
    int hearts = a.game->hearts;
    m.teleport({b.position.x + 30, FLOOR});
    a.step(1);
    EXPECT_EQ(a.game->hearts, hearts) << "idle";
    // A stomp outside the stun window only bounces.
    m.teleport({b.position.x, FLOOR - 100});
    m.velocity = {0, 300};
    a.step(1);
    EXPECT_EQ(b.hp, 3);
    EXPECT_LT(m.velocity.y, 0.0f);
    b.state = ShadowBoss::S::DASH;
    b.face = -1;
    m.teleport({b.position.x - 40, FLOOR});
    m.invuln = 0;
    a.step(1);
    EXPECT_EQ(a.game->hearts, hearts - 1);
}
