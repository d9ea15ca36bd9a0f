// Robots, drones, crabs and the turret in a real game scene: their cycles, the stomp and dash
// rules, who they hurt, the freeze during cut-scenes and the reset on respawn.

#include <gtest/gtest.h>

#include <cmath>

#include "game/companion_ai.h"
#include "game/crab.h"
#include "game/drone.h"
#include "game/enemy_ai.h"
#include "game/game.h"
#include "game/pexo.h"
#include "game/turret.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// The air takes rows 0 to 7 and a cell is 64 px, so the solid rows start at 8 * 64 = 512. A
// position with this y stands on the floor.
constexpr float FLOOR = 512.0f;
using R = EnemyAI::S;

// 80 x 10 cells, floor top at y 512; a wall at column 4 (x 256..320) and a pit at columns 60-63.
std::vector<std::string> level() {
    std::vector<std::string> rows(8, std::string(80, '.'));
    for (int y = 0; y < 8; ++y)
        rows[y][4] = '#';
    // 60 + 4 + 16 = 80 characters, the width of the air rows above. The gap puts the pit at x 60 *
    // 64 = 3840 to 64 * 64 = 4096.
    std::string floor = std::string(60, '#') + "...." + std::string(16, '#');
    rows.push_back(floor);
    rows.push_back(floor);
    return rows;
}

// Builds the state a scene loads: the listed kinds are unlocked and the first one is under
// control. The list needs at least one kind, because its first element is read without a check.
Json party(std::initializer_list<const char*> kinds) {
    Json k = Json::array();
    for (const char* c : kinds)
        k.push_back(c);
    return {{"unlocked", k}, {"active", *kinds.begin()}};
}

// x is in pixels, but left and right are patrol bounds in cells: 18 and 26 mean x 1152 and 1664.
// The id is fixed, so a second robot in a level has to be written out with an id of its own.
Json robot(float x, float left, float right, bool armored = false) {
    return {{"kind", "robot"}, {"id", "r1"},     {"pos", {x, FLOOR}},
            {"left", left},    {"right", right}, {"armored", armored}};
}

// Searches by kind alone, which is enough for levels with one robot. With two of them, look up by
// kind and id instead.
EnemyAI* the_robot(PartyScene& s) {
    return s.game->objects.find<EnemyAI>("robot");
}

// The member falls onto the enemy's head from just above.
void drop_on(Pexo* m, Vec2 enemy, float above = 70.0f) {
    // The speed is set after the teleport, so the fall starts at 300 px/s whatever the move does
    // to it. That is 5 px in a step of 1/60 s, before gravity adds to it.
    m->teleport({enemy.x, enemy.y - above});
    m->velocity = {0, 300};
}

// Steps first and asks afterwards, so the result counts from 1 and a condition that already holds
// still costs one step. It gives -1 when the limit runs out; 300 steps are 5 s.
int steps_until(PartyScene& s, const std::function<bool()>& done, int limit = 300) {
    for (int i = 1; i <= limit; ++i) {
        s.step();
        if (done()) return i;
    }
    return -1;
}

} // namespace

TEST(Robot, SpotsTheMemberAheadWindsUpChargesAndCoolsDown) {
    PartyScene s(level(), Json::array({spawn_at(1000, FLOOR), robot(1400, 18, 26)}), party({"tech"}));
    EnemyAI* r = the_robot(s);
    ASSERT_TRUE(r);
    s.step(2);
    EXPECT_EQ(r->state, R::PATROL);
    // Facing left at the start: the member 400 px away is not seen, at 250 px it is.
    s.active()->teleport({r->position.x - 250, FLOOR});
    s.step();
    EXPECT_EQ(r->state, R::TELEGRAPH);
    EXPECT_EQ(r->state_name(), "TELEGRAPH");
    // The count starts after the step that entered TELEGRAPH. The wind-up lasts 42 steps, or 0.7 s
    // at 60 steps a second.
    EXPECT_EQ(steps_until(s, [&] { return r->state == R::CHARGE; }), 42);
    float from = r->position.x;
    s.active()->teleport({100 * 64.0f / 2, FLOOR}); // out of the way
    steps_until(s, [&] { return r->state == R::COOLDOWN; });
    EXPECT_LT(r->position.x, from - 100);
    // The left bound is 18 * 64 = 1152, so the charge ends near 1112. The further 8 px leave room
    // for the distance covered in the last step.
    EXPECT_GE(r->position.x, 18 * 64.0f - 40 - 8) << "stops 40 px past its bounds";
    // Cooling down takes 54 steps, which is 0.9 s. The member has to stay out of sight here, or
    // the robot could go on to a new wind-up.
    EXPECT_EQ(steps_until(s, [&] { return r->state == R::PATROL; }), 54);
}

// Each offset is close enough for distance not to be the reason: the first test is spotted at 250
// px, and here no offset is longer than about 192 px. Direction and height must rule the member
// out.
TEST(Robot, DoesNotSeeBehindItOrFarAboveOrBelow) {
    struct Case {
        const char* what;
        Vec2 offset;
    };
    for (const Case& c :
         {Case{"behind", {150, 0}}, Case{"above", {-150, -120}}, Case{"straight above", {0, -60}}}) {
        PartyScene s(level(), Json::array({spawn_at(1000, FLOOR), robot(1400, 10, 30)}), party({"tech"}));
        EnemyAI* r = the_robot(s);
        s.step(2);
        Pexo* p = s.active();
        // Hold the member in the air where the offset puts it.
        for (int i = 0; i < 10; ++i) {
            // Repeated before every step, since gravity would pull the member down to the robot's
            // height and the patrol would change the distance between them.
            p->teleport(r->position + c.offset);
            s.step();
        }
        EXPECT_NE(r->state, R::TELEGRAPH) << c.what;
    }
}

// One row for each way of hitting a robot. A row with PATROL in the after column stands for "not
// stunned", because the check compares both sides with STUNNED and leaves other states open.
TEST(Robot, StompAndDashRulesByArmour) {
    struct Case {
        const char* what;
        const char* kind;
        bool armored, dash;
        R after;
        bool hurt, bounced;
    };
    const Case cases[] = {
        {"stomp", "tech", false, false, R::STUNNED, false, true},
        {"stomp on armour", "tech", true, false, R::PATROL, false, true},
        {"dash attack", "orig", false, true, R::STUNNED, false, false},
        {"dash attack on armour", "orig", true, true, R::PATROL, true, false},
        {"sport dash", "sport", false, true, R::PATROL, true, false},
    };
    for (const Case& c : cases) {
        // The member starts at 2000, beyond the right bound at 30 * 64 = 1920 and behind a robot
        // that faces left, so nothing happens before the hit under test.
        PartyScene s(level(), Json::array({spawn_at(2000, FLOOR), robot(1400, 10, 30, c.armored)}),
                     party({c.kind}));
        EnemyAI* r = the_robot(s);
        s.step(2);
        Pexo* p = s.active();
        int hearts = s.game->hearts;
        if (c.dash) {
            // The dash starts 60 px to the right of the robot and faces left, towards it. One step
            // passes before the dash, and six more let it reach the robot.
            p->teleport({r->position.x + 60, FLOOR});
            p->facing = -1;
            s.step();
            ASSERT_TRUE(p->try_dash()) << c.what;
            s.step(6);
        } else {
            drop_on(p, r->position);
            s.step(2);
        }
        EXPECT_EQ(r->state == R::STUNNED, c.after == R::STUNNED) << c.what;
        EXPECT_EQ(s.game->hearts < hearts, c.hurt) << c.what;
        // y grows downwards, so a negative speed means the member is on the way up again. Rows
        // without a bounce make no claim about the speed.
        if (c.bounced) EXPECT_LT(p->velocity.y, 0) << c.what;
        if (c.armored && !c.dash)
            EXPECT_EQ(s.hud->last_toast(), "Gepanzert! Lenk ihn lieber ab (Chaos-Pexo).");
    }
}

TEST(Robot, StunnedAndDistractedRobotsHarmNobody) {
    PartyScene s(level(), Json::array({spawn_at(2000, FLOOR), robot(1400, 10, 30)}), party({"tech"}));
    EnemyAI* r = the_robot(s);
    s.step(2);
    Pexo* p = s.active();
    int hearts = s.game->hearts;
    // Stunned by a direct call, so that this test does not depend on the stomp rules. st then
    // holds the full stun time, which later steps count down.
    r->stun();
    float left = r->st;
    p->teleport(r->position);
    s.step(10);
    EXPECT_EQ(s.game->hearts, hearts);
    // A second stomp does not stun it afresh.
    drop_on(p, r->position);
    s.step(2);
    // Twelve steps have run since the stun began. If the stomp had refilled the timer, st would
    // not keep falling from the value in left.
    EXPECT_LT(r->st, left);
    // Distracted: the member walks through it, yet a stomp still stuns.
    p->teleport({2400, FLOOR});
    // 200 steps are about 3.3 s, enough for the stun to run out. At 2400 the member is well past
    // the patrol's right end at 1920 and cannot disturb it.
    s.step(200);
    r->distract(r->position + Vec2{400, 0});
    p->teleport(r->position);
    s.step(10);
    EXPECT_EQ(s.game->hearts, hearts);
    // Checked before the stomp: ten steps of contact must not end the distraction, or the stun
    // below would start from another state.
    EXPECT_EQ(r->state, R::DISTRACTED);
    drop_on(p, r->position);
    s.step(2);
    EXPECT_EQ(r->state, R::STUNNED);
    // Out of the stun, touching it hurts.
    p->teleport({2400, FLOOR});
    s.step(200);
    p->protect(0);
    // Immunity left from earlier steps would swallow the touch and the last check would fail for
    // the wrong reason, so it is cleared just before the contact.
    p->invuln = 0;
    p->teleport(r->position);
    s.step(2);
    EXPECT_LT(s.game->hearts, hearts);
}

TEST(Robot, ConfettiDistractsRobotsInRangeAndSaysSoOnce) {
    Json ents = Json::array(
        {spawn_at(2000, FLOOR),
         robot(1400, 10, 30),
         {{"kind", "robot"}, {"id", "far"}, {"pos", {3400, FLOOR}}, {"left", 50}, {"right", 55}}});
    PartyScene s(level(), ents, party({"chaos"}));
    s.step(2);
    // The burst is 100 px from r1 and about 1900 px from the other robot, so one lies clearly
    // inside the range and the other clearly outside.
    s.game->on_confetti({1500, FLOOR - 40});
    EXPECT_EQ(s.game->objects.find<EnemyAI>("robot", "r1")->state, R::DISTRACTED);
    EXPECT_EQ(s.game->objects.find<EnemyAI>("robot", "far")->state, R::PATROL);
    EXPECT_EQ(s.hud->last_toast(), "Konfetti! Die Roboter sind total abgelenkt.");
    EnemyAI* r = s.game->objects.find<EnemyAI>("robot", "r1");
    // Two seconds are enough to walk the 100 px from 1400 to 1500. The tolerance of 22 px allows
    // for stopping a little short of the noise or past it.
    s.step(120);
    EXPECT_NEAR(r->position.x, 1500, 22) << "walks to the noise and dances there";
    EXPECT_GT(r->dance_t, 0);
    // Puts a marker in place of the confetti message. The second burst is some 900 px from r1 and
    // at least 800 px from the far robot's beat, so the marker must survive.
    s.hud->toast("-");
    s.game->on_confetti({2400, FLOOR - 40});
    EXPECT_EQ(s.hud->last_toast(), "-") << "no robot near, no toast";
}

TEST(Robot, FollowersAreNeitherHurtNorStomping) {
    PartyScene s(level(), Json::array({spawn_at(2400, FLOOR), robot(1400, 10, 30)}), party({"tech", "orig"}));
    EnemyAI* r = the_robot(s);
    s.step(2);
    Pexo* follower = s.member("orig");
    // Without this the follower would set off for the leader 1000 px away, and the 30 steps would
    // no longer test lasting contact with the robot.
    follower->ai->mode = "wait";
    int hearts = s.game->hearts;
    drop_on(follower, r->position);
    s.step(30);
    EXPECT_EQ(s.game->hearts, hearts);
    EXPECT_NE(r->state, R::STUNNED);
}

TEST(Robot, OneThatFallsIntoAPitStopsThereUntilTheRespawn) {
    // Patrols toward the pit at x 3840..4096 and walks in.
    PartyScene s(level(), Json::array({spawn_at(1000, FLOOR), robot(3900, 0, 80)}), party({"tech"}));
    EnemyAI* r = the_robot(s);
    // The bounds of 0 and 80 cells span the whole level, so no turning point keeps the robot out
    // of the gap.
    r->dir = 1;
    s.step(240);
    EXPECT_TRUE(r->lost());
    float y = r->position.y;
    s.step(60);
    // An exact comparison over a further second: a lost robot has stopped falling, so its y
    // neither creeps on nor grows without limit.
    EXPECT_FLOAT_EQ(r->position.y, y);
    EXPECT_TRUE(std::isfinite(y));
    s.game->respawn_all();
    EXPECT_FALSE(r->lost());
    EXPECT_EQ(r->position, (Vec2{3900, FLOOR}));
    EXPECT_EQ(r->state, R::PATROL);
}

TEST(Drone, SwoopsAtWhereTheMemberWasAndFliesHome) {
    Json ents = Json::array({spawn_at(1200, FLOOR), {{"kind", "drone"}, {"id", "d1"}, {"pos", {1000, 300}}}});
    PartyScene s(level(), ents, party({"tech"}));
    auto* d = s.game->objects.find<Drone>("drone");
    ASSERT_TRUE(d);
    steps_until(s, [&] { return d->state == Drone::S::TELEGRAPH; });
    Pexo* p = s.active();
    steps_until(s, [&] { return d->state == Drone::S::SWOOP; });
    Vec2 aimed = d->target;
    EXPECT_NEAR(aimed.x, p->position.x, 1);
    // The member steps away; the swoop keeps its line.
    p->teleport({1800, FLOOR});
    // Taken after the member has moved 600 px away. Equality ten steps later shows that the swoop
    // is not steered, and the length shows a speed of 430 px/s.
    Vec2 v = d->vel;
    s.step(10);
    EXPECT_EQ(d->vel, v);
    EXPECT_NEAR(v.length(), 430, 0.5f);
    EXPECT_GT(steps_until(
                  s, [&] { return d->state == Drone::S::HOVER; }, 600),
              0);
    EXPECT_NEAR((d->position - d->home).length(), 0, 8);
    // Read in the very step that brought back HOVER, before the countdown has taken anything off
    // the 1 s.
    EXPECT_FLOAT_EQ(d->st, 1.0f) << "the pause before the next look";
}

TEST(Drone, RightOnItsTargetOrHomeNothingTurnsToNaN) {
    Json ents = Json::array({spawn_at(1200, FLOOR), {{"kind", "drone"}, {"id", "d1"}, {"pos", {1000, 300}}}});
    PartyScene s(level(), ents, party({"tech"}));
    auto* d = s.game->objects.find<Drone>("drone");
    s.step();
    // Aimed exactly at itself at the end of the telegraph.
    d->state = Drone::S::TELEGRAPH;
    // Less than one step of 1/60 s, so the next step ends the telegraph and picks the direction.
    d->st = 0.001f;
    // Subtracting -40 places the member 40 px below the drone. The aim then falls on the drone
    // itself, and a direction from a vector of length zero would be 0 / 0.
    s.active()->teleport(d->position - Vec2{0, -40});
    s.step();
    EXPECT_TRUE(std::isfinite(d->vel.x) && std::isfinite(d->vel.y));
    // Returning from home itself.
    d->state = Drone::S::RETURN;
    // The way home has length zero here as well. The drone must arrive in this same step instead
    // of dividing by that length.
    d->position = d->home;
    s.step();
    EXPECT_TRUE(std::isfinite(d->position.x) && std::isfinite(d->position.y));
    EXPECT_EQ(d->state, Drone::S::HOVER);
}

TEST(Drone, StompOrDashStunsItElseItHurts) {
    for (const char* how : {"stomp", "dash", "touch"}) {
        Json ents =
            Json::array({spawn_at(2000, FLOOR), {{"kind", "drone"}, {"id", "d1"}, {"pos", {1000, 300}}}});
        PartyScene s(level(), ents, party({"orig"}));
        auto* d = s.game->objects.find<Drone>("drone");
        s.step();
        Pexo* p = s.active();
        int hearts = s.game->hearts;
        // Copied into a string so that == compares the text; on the plain char pointers it would
        // compare addresses.
        std::string h = how;
        if (h == "stomp") {
            drop_on(p, d->position, 20);
        } else {
            // Dash and touch start from the same overlap 40 px below the drone and differ in the
            // dash alone, so one step is enough to tell them apart.
            p->teleport(d->position + Vec2{0, 40});
            if (h == "dash") ASSERT_TRUE(p->try_dash());
        }
        s.step();
        EXPECT_EQ(d->state == Drone::S::STUNNED, h != "touch") << how;
        EXPECT_EQ(s.game->hearts < hearts, h == "touch") << how;
    }
}

TEST(Crab, AStompDefeatsItForGoodElseItNips) {
    Json ents = Json::array(
        {spawn_at(2000, FLOOR),
         {{"kind", "crab"}, {"id", "crab1"}, {"pos", {1000, FLOOR}}, {"left", 14}, {"right", 18}}});
    PartyScene s(level(), ents, party({"tech"}));
    std::vector<std::string> defeated;
    s.game->crab_defeated.connect(s.game->handle(), [&](std::string id) { defeated.push_back(id); });
    auto* c = s.game->objects.find<Crab>("crab");
    s.step(2);
    Pexo* p = s.active();
    int hearts = s.game->hearts;
    p->teleport(c->position);
    s.step();
    EXPECT_LT(s.game->hearts, hearts);
    // The nip above leaves the member immune for a while. Clearing that lets the stomp be judged
    // as if it were the first contact.
    p->invuln = 0;
    drop_on(p, c->position, 30);
    s.step();
    EXPECT_TRUE(c->dead);
    // Comparing the whole list also catches a second signal for the same crab.
    EXPECT_EQ(defeated, std::vector<std::string>{"crab1"});
    s.step(80);
    // The crab is still read 80 steps after its defeat: it is hidden, and the object stays in
    // place.
    EXPECT_FALSE(c->visible);
}

TEST(Turret, FiresInItsRangeOnlyAndBoltsHitEveryMember) {
    // The turret at x 3000 covers from x 2000 (left 31.25 cells) - 200.
    Json turret = {{"kind", "turret"}, {"pos", {3000, FLOOR}}, {"left", 31.25}};
    PartyScene s(level(), Json::array({spawn_at(3300, FLOOR), turret}), party({"tech", "mini"}));
    auto* t = s.game->objects.find<Turret>("turret");
    ASSERT_TRUE(t);
    // The turret is also entered among the interactables, and both paths must lead to the same
    // object.
    EXPECT_EQ(s.game->inters.find("turret"), t->inter);
    Pexo* tech = s.member("tech");
    Pexo* mini = s.member("mini");
    mini->ai->mode = "wait";
    mini->teleport({1500, FLOOR});
    s.step(90);
    EXPECT_TRUE(t->bolts.empty()) << "the active member stands right of the turret";
    // Stepping into range after the pause: a bolt at once, then every 0.75 s.
    tech->teleport({1900, FLOOR});
    s.step();
    EXPECT_EQ(t->bolts.size(), 1u);
    // 0.75 s are 45 steps; the extra one absorbs rounding in the timer. A third bolt would need
    // about 90.
    s.step(46);
    EXPECT_EQ(t->bolts.size(), 2u);
    // A waiting member in the line of fire is hit too; a mini one ducks under.
    PartyScene w(level(), Json::array({spawn_at(1850, FLOOR), turret}), party({"tech", "orig"}));
    Pexo* waiting = w.member("orig");
    waiting->ai->mode = "wait";
    waiting->teleport({2500, FLOOR});
    int hearts = w.game->hearts;
    // The active member at 1900 is inside the range, which begins at 2000 - 200 = 1800, and draws
    // the fire. The waiting one at 2500 stands between her and the turret.
    w.member("tech")->teleport({1900, FLOOR});
    w.step(120);
    EXPECT_LT(w.game->hearts, hearts);
    // A negative x speed points left, the way the bolts fly, so the hit pushes the member away
    // from the turret.
    EXPECT_FLOAT_EQ(waiting->velocity.x < 0 ? 1 : 0, 1);
    PartyScene d(level(), Json::array({spawn_at(2100, FLOOR), turret}), party({"mini"}));
    hearts = d.game->hearts;
    d.step(120);
    EXPECT_EQ(d.game->hearts, hearts) << "bolts fly over the mini member";
}

TEST(Turret, ARaisedShieldStopsBoltsForThoseBehindIt) {
    Json turret = {{"kind", "turret"}, {"pos", {3000, FLOOR}}, {"left", 31.25}};
    // The turret at 3000 fires to the left, so the shield at 2500 comes before the member waiting
    // at 2300. Hearts are counted once for the whole party, so an unchanged count covers both.
    PartyScene s(level(), Json::array({spawn_at(2500, FLOOR), turret}), party({"power", "tech"}));
    Pexo* power = s.member("power");
    Pexo* tech = s.member("tech");
    tech->ai->mode = "wait";
    tech->teleport({2300, FLOOR});
    power->toggle_shield();
    int hearts = s.game->hearts;
    s.step(120);
    EXPECT_EQ(s.game->hearts, hearts);
}

TEST(Enemies, EveryOneStandsStillDuringACutscene) {
    Json ents =
        Json::array({spawn_at(2600, FLOOR),
                     robot(1400, 10, 30),
                     {{"kind", "drone"}, {"id", "d1"}, {"pos", {1000, 300}}},
                     {{"kind", "crab"}, {"id", "crab1"}, {"pos", {1800, FLOOR}}, {"left", 20}, {"right", 30}},
                     {{"kind", "turret"}, {"pos", {3000, FLOOR}}, {"left", 31.25}}});
    PartyScene s(level(), ents, party({"tech"}));
    // A little over a second, after which exactly one bolt is in flight. The freeze needs a moving
    // bolt to be tested on.
    s.step(62);
    auto* t = s.game->objects.find<Turret>("turret");
    ASSERT_EQ(t->bolts.size(), 1u);
    s.game->cutscene = true;
    std::vector<Vec2> before;
    // The positions are stored in group order and compared by index below, so the group must not
    // change between the two loops. Bolts sit in the turret's own list and are checked separately.
    for (Node* n : s.tree.nodes_in_group("enemy"))
        before.push_back(n->position);
    Vec2 bolt = t->bolts[0].position;
    s.step(30);
    size_t i = 0;
    for (Node* n : s.tree.nodes_in_group("enemy"))
        EXPECT_EQ(n->position, before[i++]) << n->name();
    EXPECT_EQ(t->bolts[0].position, bolt);
    s.game->cutscene = false;
    s.step(2);
    EXPECT_NE(t->bolts[0].position, bolt);
}

TEST(Robot, WalkingOffALedgeOntoItStunsItAndBounces) {
    // A ledge two cells up over columns 5-14 (its edge at x 960); the robot waits just past its edge,
    // where a member walking off it comes down.
    std::vector<std::string> rows = level();
    // Replacing ten characters from column 5 gives solid cells at x 320 to 960 with their top at 6
    // * 64 = 384, the height at which the member starts.
    rows[6].replace(5, 10, std::string(10, '#'));
    rows[7].replace(5, 10, std::string(10, '#'));
    // Bounds of 16.2 and 16.6 cells are x 1037 to 1062, a beat of about 26 px, so the robot stays
    // near the spot where the member lands.
    PartyScene s(rows, Json::array({spawn_at(800, 384), robot(1050, 16.2f, 16.6f)}), party({"tech"}));
    EnemyAI* r = the_robot(s);
    s.step(5);
    int hearts = s.game->hearts;
    s.press("move_right");
    int f = steps_until(
        s, [&] { return r->state == R::STUNNED; }, 120);
    s.release("move_right");
    // steps_until gives -1 if no stun came within 120 steps, which fails here.
    EXPECT_GT(f, 0) << "stomped by walking off the ledge";
    EXPECT_LT(s.active()->velocity.y, 0) << "bounced";
    EXPECT_EQ(s.game->hearts, hearts);
}
