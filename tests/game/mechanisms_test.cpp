// Plates, gates, platforms, trampolines, ramps and the strip drawing, on small fixture levels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "core/save_manager.h"
#include "engine/input.h"
#include "engine/physics/world.h"
#include "engine/tree.h"
#include "game/barrier_door.h"
#include "game/companion_ai.h"
#include "game/game.h"
#include "game/heavy_plate.h"
#include "game/moving_platform.h"
#include "game/pexo.h"
#include "game/pressure_plate.h"
#include "game/ramp.h"
#include "game/shutter.h"
#include "game/sprite_strip.h"
#include "game/trampoline.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// 40 x 8 cells of open air over a two-row floor whose top is at y 384.
std::vector<std::string> flat_level() {
    // Six open rows of 64 px put the floor's top at 384, the value of FLOOR; the two change
    // together. The level is 40 * 64 = 2560 px wide.
    std::vector<std::string> rows(6, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

constexpr float FLOOR = 384.0f;
constexpr float PLATE_X = 600.0f, DOOR_X = 1000.0f;

// The plate is given no id here; the tests find it under "p". It stands 400 px left of the door,
// which leaves room to place a member between the two.
Json plate_and_door() {
    return Json::array({spawn_at(300, FLOOR),
                        {{"kind", "plate"}, {"pos", {PLATE_X, FLOOR}}},
                        {{"kind", "door"}, {"pos", {DOOR_X, FLOOR}}}});
}

Json two_members() {
    return {{"unlocked", {"orig", "tech"}}, {"active", "orig"}};
}

// Holds a direction for `ticks` ticks and lets go.
void walk(PartyScene& s, const char* action, int ticks) {
    // No step follows the release, so a position read straight after the call is the one from the
    // last tick with the action held.
    s.press(action);
    s.step(ticks);
    s.release(action);
}

// A stand-in for a crate: a node in group "heavy" with a body on the heavy layer.
struct HeavyThing : Node {
    // The body lives in the physics world passed to the constructor, and tests move it there by
    // this id. The rectangle has its origin at the bottom centre, so a crate placed at (700, 384)
    // stands on the floor and covers x 668 to 732 and y 320 to 384.
    physics::BodyId body;
    HeavyThing(physics::World& w, Vec2 at) : Node("HeavyThing") {
        add_to_group("heavy");
        body = w.add_character_body(at, LAYER_HEAVY, LAYER_WORLD | LAYER_HEAVY);
        w.add_shape(body, physics::Shape::make_rect({-32, -64, 64, 64}));
        w.set_user_data(body, static_cast<Node*>(this));
    }
};

// The sound device of the test: writes down the effects played, every voice always free.
struct SoundLog : AudioOut {
    // Borrowed, not owned: the list belongs to Sounds and has to outlive this device.
    std::vector<std::string>* played;
    explicit SoundLog(std::vector<std::string>* p) : played(p) {}
    void ensure_bus(const std::string&) override {}
    void set_bus_volume_db(const std::string&, float) override {}
    // Files and loads report success, so the tests need no real sound assets and a played effect
    // always reaches the list.
    bool file_exists(const std::string&) override { return true; }
    bool load_effect(const std::string&, const std::string&) override { return true; }
    void make_voices(int, const std::string&) override {}
    bool voice_playing(int) override { return false; }
    void play_voice(int, const std::string& id, float) override { played->push_back(id); }
    bool music_load(const std::string&) override { return true; }
    void music_play() override {}
    bool music_playing() override { return false; }
    void stop_all() override {}
    void vibrate(int) override {}
};

// The order of the members matters. The audio manager is built last because it takes the save
// manager, the clock value and the list, and for the same reason it is destroyed before them. The
// process id in the directory name keeps test processes running side by side apart.
struct Sounds {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pexo_mech_" + std::to_string(::getpid()));
    SaveManager saves{dir.string()};
    uint64_t now = 0;
    std::vector<std::string> played;
    // A clock a second further on each call, so no sound is held back as a repeat.
    AudioManager audio{saves, std::make_unique<SoundLog>(&played), [this] { return now += 1000; }, nullptr,
                       false};
    ~Sounds() { std::filesystem::remove_all(dir); }
    long count(std::string_view id) const { return std::count(played.begin(), played.end(), id); }
};

} // namespace

TEST(Plates, OnlyStandingMembersPressAndAWaitingMemberHoldsThePlateForTheDoor) {
    PartyScene s(flat_level(), plate_and_door(), two_members());
    PressurePlate* plate = s.game->plates.find("p");
    BarrierDoor* door = s.game->objects.find<BarrierDoor>("door");
    ASSERT_TRUE(plate && door);
    Pexo* orig = s.member("orig");
    Pexo* tech = s.member("tech");
    // Without this the second member would follow the active one and could press the plate by
    // itself. It is then parked at x 200, well away from the plate at 600.
    tech->ai->mode = "wait";
    tech->teleport({200, FLOOR});
    s.step(3);

    // In the air low over the plate, rising and coming down: nothing until the feet land on it.
    orig->teleport({PLATE_X, FLOOR - 14});
    // Starting 14 px over the floor with an upward velocity of 350 takes the member through a rise
    // and a fall close above the plate, so a check by mere nearness would show up here.
    orig->velocity = {0, -350};
    bool pressed_in_air = false;
    int ticks = 0;
    // Ends at the landing, or after 90 ticks if there is none. The test on ticks lets the first
    // step run even if on_floor still holds its value from before the teleport.
    for (; ticks < 90 && !(ticks > 0 && orig->on_floor); ++ticks) {
        s.step();
        // Counts airborne ticks only, because the plate may rightly go down in the very tick of
        // the landing.
        if (!orig->on_floor) pressed_in_air = pressed_in_air || plate->pressed;
    }
    EXPECT_FALSE(pressed_in_air);
    s.step(2);
    EXPECT_TRUE(plate->pressed) << "landed on it";
    // x 800 lies between the plate and the door, so the plate is left now and the walk to the door
    // can later start from here.
    orig->teleport({800, FLOOR});
    s.step(2);
    EXPECT_FALSE(plate->pressed);
    EXPECT_FALSE(door->open);

    // The waiting member stands on it: the door opens and stays open.
    tech->teleport({PLATE_X, FLOOR});
    s.step(3);
    EXPECT_TRUE(plate->pressed);
    EXPECT_TRUE(door->open);
    // An open door shows in the physics as a disabled body. Checking the body as well as the flag
    // catches a door that looks open but still blocks.
    EXPECT_FALSE(s.game->space->is_enabled(door->body()));
    walk(s, "move_right", 90);
    EXPECT_GT(orig->position.x, DOOR_X + 70) << "walked through the open doorway";
    EXPECT_TRUE(plate->pressed);
    EXPECT_NEAR(tech->position.x, PLATE_X, 1.0f) << "a waiting member stays put";

    // Off the plate it rises again and the door shuts behind.
    tech->teleport({200, FLOOR});
    s.step(3);
    EXPECT_FALSE(plate->pressed);
    EXPECT_FALSE(door->open);
    EXPECT_TRUE(s.game->space->is_enabled(door->body()));
}

// The door works one way: shut, it stops a member coming from the left and lets one from the right
// through, and open it passes both. A fresh scene per case keeps one walk from affecting the next.
TEST(Gates, TheShutDoorHoldsBackWalkersFromTheLeftOnly) {
    struct Case {
        const char* name;
        float start_x;
        const char* action;
        bool open;
        bool passes;
    };
    const Case cases[] = {
        {"shut, walking right", 850, "move_right", false, false},
        {"shut, walking left", 1150, "move_left", false, true},
        {"open, walking right", 850, "move_right", true, true},
        {"open, walking left", 1150, "move_left", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartyScene s(flat_level(),
                     Json::array({spawn_at(300, FLOOR), {{"kind", "door"}, {"pos", {DOOR_X, FLOOR}}}}),
                     {{"unlocked", {"orig"}}, {"active", "orig"}});
        BarrierDoor* door = s.game->objects.find<BarrierDoor>("door");
        Pexo* p = s.active();
        // No plate is placed in this scene, so the door keeps the state set here while the member
        // walks.
        door->set_open(c.open);
        p->teleport({c.start_x, FLOOR});
        s.step(2);
        walk(s, c.action, 80);
        // Crossing means being a full cell beyond the door's centre: past 1064 when walking right
        // from 850, below 936 when walking left from 1150.
        bool crossed = c.start_x < DOOR_X ? p->position.x > DOOR_X + 64 : p->position.x < DOOR_X - 64;
        EXPECT_EQ(crossed, c.passes) << "x " << p->position.x;
        if (!c.passes) {
            // The blocked member should rest flush against the left face, its centre half a door
            // and half a body short of the door's centre.
            EXPECT_NEAR(p->position.x, DOOR_X - BarrierDoor::W / 2 - p->body_size.x / 2, 1.0f);
        }
    }
}

TEST(Gates, ShutterFollowsItsFlagFromTheFirstStepAndRollsUpOverAFewTenths) {
    Json ents = Json::array(
        {spawn_at(300, FLOOR),
         {{"kind", "shutter"}, {"id", "s1"}, {"h", 3}, {"flag", "gate_a"}, {"pos", {800, FLOOR}}},
         {{"kind", "shutter_h"}, {"id", "s2"}, {"w", 2}, {"flag", "gate_b"}, {"pos", {1600, 256}}}});
    // gate_a is already set in the starting state while gate_b is not, so one shutter has to open
    // by itself in the first step and the other has to stay shut.
    PartyScene s(flat_level(), ents,
                 {{"unlocked", {"orig"}}, {"active", "orig"}, {"flags", {{"gate_a", true}}}});
    Shutter* a = s.game->shutters.find("s1");
    Shutter* b = s.game->shutters.find("s2");
    ASSERT_TRUE(a && b);
    // Sizes are given in cells: a height of 3 makes 64 x 192, and the horizontal kind with a width
    // of 2 makes 128 x 64.
    EXPECT_EQ(a->size, (Vec2{64, 192}));
    EXPECT_EQ(b->size, (Vec2{128, 64}));
    EXPECT_EQ(a->flag, "gate_a");
    s.step(1);
    EXPECT_TRUE(a->open);
    EXPECT_FALSE(s.game->space->is_enabled(a->body()));
    // The body is switched off at once while amount climbs from 0 to 1 for the drawing. It is
    // sampled after 1, 13 and 25 steps: under 0.1, between 0.3 and 1, then exactly 1 with no
    // overshoot.
    EXPECT_GT(a->amount, 0.0f);
    EXPECT_LT(a->amount, 0.1f) << "the picture rolls, the collision does not wait";
    s.step(12);
    EXPECT_GT(a->amount, 0.3f);
    EXPECT_LT(a->amount, 1.0f);
    s.step(12);
    EXPECT_FLOAT_EQ(a->amount, 1.0f);
    // Fully rolled up, the curtain height is 42 px of the original 192, not zero.
    EXPECT_FLOAT_EQ(a->curtain_height(), 42.0f * 64.0f / 64.0f) << "housing and bar stay in view";

    // The other one is shut and solid from both sides until its flag comes.
    EXPECT_FALSE(b->open);
    EXPECT_TRUE(s.game->space->is_enabled(b->body()));
    // The flag is followed in both directions, unlike the latch of a heavy plate: one step after
    // it is set the shutter is open, and one step after it is cleared it is shut and solid again.
    s.game->set_flag("gate_b");
    s.step(1);
    EXPECT_TRUE(b->open);
    EXPECT_FALSE(s.game->space->is_enabled(b->body()));
    s.game->set_flag("gate_b", false);
    s.step(1);
    EXPECT_FALSE(b->open);
    EXPECT_TRUE(s.game->space->is_enabled(b->body()));
}

TEST(Gates, AShutShutterBlocksBothWays) {
    // Unlike the door, this one has to hold from either side. Centred at 800 and one cell wide, it
    // spans x 768 to 832, and the member's centre must stay out of that span on the side it came
    // from.
    for (auto [start, action] : {std::pair{650.0f, "move_right"}, std::pair{950.0f, "move_left"}}) {
        PartyScene s(
            flat_level(),
            Json::array({spawn_at(start, FLOOR),
                         {{"kind", "shutter"}, {"id", "s"}, {"h", 3}, {"flag", "f"}, {"pos", {800, FLOOR}}}}),
            {{"unlocked", {"orig"}}, {"active", "orig"}});
        s.step(2);
        walk(s, action, 80);
        float x = s.active()->position.x;
        EXPECT_TRUE(start < 800 ? x < 800 - 32 : x > 800 + 32) << action << " x " << x;
    }
}

TEST(Plates, HeavyPlateTakesOnlyVisibleHeavyBodiesAndLatchesItsFlag) {
    Json ents = Json::array({spawn_at(200, FLOOR),
                             {{"kind", "heavy_plate"}, {"id", "hp_a"}, {"pos", {700, FLOOR}}},
                             {{"kind", "heavy_plate"}, {"id", "hp_w"}, {"w", 3}, {"pos", {1400, FLOOR}}}});
    PartyScene s(flat_level(), ents, {{"unlocked", {"orig"}}, {"active", "orig"}});
    HeavyPlate* plate = s.game->heavy_plates.find("hp_a");
    ASSERT_TRUE(plate);
    // With no width in the entity the default applies; a width of 3 cells gives 192 px.
    EXPECT_FLOAT_EQ(plate->width(), HeavyPlate::DEFAULT_W);
    EXPECT_FLOAT_EQ(s.game->heavy_plates.find("hp_w")->width(), 192.0f);

    // A member on it presses nothing.
    s.active()->teleport({700, FLOOR});
    s.step(5);
    EXPECT_FALSE(plate->pressed);

    // A hidden (carried) crate over it presses nothing; shown, it presses for good.
    auto* crate = s.game->world->add<HeavyThing>(*s.game->space, Vec2{700, FLOOR});
    // Hiding leaves the body where it is, so this shows that the plate looks at visibility and not
    // just at overlap.
    crate->visible = false;
    s.step(3);
    EXPECT_FALSE(plate->pressed);
    EXPECT_FALSE(s.game->flag("hp_a"));
    crate->visible = true;
    s.step(2);
    EXPECT_TRUE(plate->pressed);
    EXPECT_TRUE(s.game->flag("hp_a"));
    // The crate is both moved away and hidden, so neither condition for pressing holds any longer
    // and only the latch can keep the plate down.
    s.game->space->teleport(crate->body, {200, FLOOR});
    crate->visible = false;
    s.step(3);
    EXPECT_TRUE(plate->pressed) << "latched";

    // Pressed from outside with the flag cleared, the poll sets the flag again.
    HeavyPlate* wide = s.game->heavy_plates.find("hp_w");
    // No body lies on this plate. Setting pressed directly leaves its flag, named like its id, for
    // the next step to bring into line.
    wide->pressed = true;
    s.step(1);
    EXPECT_TRUE(s.game->flag("hp_w"));
}

TEST(Platforms, LiftsRunOrParkByTheirFlagAndCarryTheirRider) {
    Json ents = Json::array(
        {spawn_at(200, FLOOR),
         {{"kind", "lift"}, {"id", "run"}, {"top", 2}, {"flag", ""}, {"pos", {700, FLOOR}}},
         {{"kind", "lift"}, {"id", "park"}, {"top", 2}, {"flag", "lever_x"}, {"pos", {1400, FLOOR}}}});
    // The state sets no flags, so the lift tied to lever_x starts parked while the other runs from
    // the start.
    PartyScene s(flat_level(), ents, {{"unlocked", {"orig"}}, {"active", "orig"}});
    MovingPlatform* run = s.game->lifts.find("run");
    MovingPlatform* park = s.game->lifts.find("park");
    ASSERT_TRUE(run && park);
    EXPECT_EQ(run->a, (Vec2{700, FLOOR}));
    // top is a row: 2 * 64 = 128 is the deck's height at the upper end, while the lower end is the
    // entity's own position.
    EXPECT_EQ(run->b, (Vec2{700, 128}));
    EXPECT_EQ(run->size, (Vec2{128, 64}));
    EXPECT_FLOAT_EQ(run->speed, 170.0f);
    EXPECT_FLOAT_EQ(run->pause, 1.3f);
    EXPECT_TRUE(run->active && run->lamp_green());
    EXPECT_FALSE(park->active);
    EXPECT_FALSE(park->lamp_green()) << "a parked lift shows red";

    Pexo* p = s.active();
    p->teleport({700, FLOOR});
    // Sixty steps are one second, so at 170 px/s the deck should be 170 px up, at about y 214,
    // without having reached its upper end at 128.
    s.step(60);
    EXPECT_NEAR(run->position.y, FLOOR - 170.0f, 3.0f);
    EXPECT_NEAR(p->position.y, run->position.y, 0.5f) << "the rider goes up with the deck";
    EXPECT_TRUE(p->on_floor);
    // The parked lift has gone through the same sixty steps and must not have moved at all.
    EXPECT_EQ(park->position, park->a);
}

// Runs a bare platform without a scene, calling its step by hand, so that the time step and the
// distances give round numbers.
TEST(Platforms, TravelWaitsAtBothEndsAndSurvivesCoincidingEnds) {
    physics::World w;
    MovingPlatform m;
    m.setup(w, {0, 0}, {0, -100}, {128, 24}, "lift");
    m.speed = 100;
    m.pause = 0.5f;
    m.active = true;
    const float dt = 0.1f;
    // At 100 px/s over 100 px each call adds 0.1 to t. The tenth call arrives at 1, turns dir
    // round and starts the wait of 0.5 s.
    for (int i = 0; i < 10; ++i)
        m.physics_process(dt);
    EXPECT_FLOAT_EQ(m.t, 1.0f);
    EXPECT_EQ(m.dir, -1);
    EXPECT_FLOAT_EQ(m.wait, 0.5f);
    EXPECT_EQ(w.position(m.body()), (Vec2{0, -100}));
    // Five calls of 0.1 s use up the wait without any movement. The two calls after them leave
    // room for the move to begin on either one.
    for (int i = 0; i < 5; ++i)
        m.physics_process(dt);
    EXPECT_FLOAT_EQ(m.t, 1.0f) << "still waiting at the top";
    m.physics_process(dt);
    m.physics_process(dt);
    EXPECT_LT(m.t, 1.0f);

    MovingPlatform same;
    // With both ends in one place the distance is zero, and dividing the speed by it would make t
    // infinite or not a number. The platform has to stay put with a finite t.
    same.setup(w, {50, 50}, {50, 50}, {128, 24}, "lift");
    same.active = true;
    for (int i = 0; i < 5; ++i)
        same.physics_process(dt);
    EXPECT_TRUE(std::isfinite(same.t));
    EXPECT_EQ(same.position, (Vec2{50, 50}));
}

TEST(Platforms, RiserInHoldModeFollowsItsTargetWhateverActiveSays) {
    Json ents = Json::array({spawn_at(200, FLOOR), {{"kind", "riser"}, {"top", 1}, {"pos", {900, FLOOR}}}});
    PartyScene s(flat_level(), ents, {{"unlocked", {"orig"}}, {"active", "orig"}});
    MovingPlatform* r = s.game->objects.find<MovingPlatform>("riser");
    ASSERT_TRUE(r);
    // In hold mode the platform heads for hold_target, a fraction of the way from 0 at the bottom
    // to 1 at the top. It moves though active is false, and its lamp is green all the same.
    EXPECT_TRUE(r->hold_mode);
    EXPECT_FALSE(r->active);
    EXPECT_TRUE(r->lamp_green());
    EXPECT_EQ(r->size, (Vec2{128, 24}));
    // 320 px at 220 px/s.
    r->hold_target = 1;
    // Half a second covers 110 px, so the deck stands near y 274, about a third of the way up.
    s.step(30);
    float mid = r->position.y;
    EXPECT_NEAR(mid, FLOOR - 110.0f, 4.0f);
    // Turned round in mid-travel: a quarter of a second brings it back by 55 px, with no need to
    // reach an end first.
    r->hold_target = 0;
    s.step(15);
    EXPECT_NEAR(r->position.y, mid + 55.0f, 4.0f);
    r->hold_target = r->t; // told to stay where it is
    float here = r->position.y;
    s.step(30);
    EXPECT_FLOAT_EQ(r->position.y, here);
    r->hold_target = 1;
    // From about y 329 there are some 265 px left to the top at 64. Two seconds would cover 440,
    // so this also checks that the deck stops exactly at the end.
    s.step(120);
    EXPECT_FLOAT_EQ(r->position.y, 64.0f);
    EXPECT_FLOAT_EQ(r->t, 1.0f);
}

TEST(Platforms, CartStartsBesideItsCellAndWaitsForTheStory) {
    Json ents = Json::array({spawn_at(200, FLOOR), {{"kind", "cart"}, {"right", 20}, {"pos", {608, FLOOR}}}});
    PartyScene s(flat_level(), ents, {{"unlocked", {"orig"}}, {"active", "orig"}});
    MovingPlatform* c = s.game->objects.find<MovingPlatform>("cart");
    ASSERT_TRUE(c);
    // 608 is the middle of the cell from 576 to 640, and the cart starts at that cell's right
    // edge. The far end is column 20, at 20 * 64 = 1280.
    EXPECT_EQ(c->a, (Vec2{640, FLOOR}));
    EXPECT_EQ(c->b, (Vec2{1280, FLOOR}));
    EXPECT_EQ(c->look, "cart");
    EXPECT_FLOAT_EQ(c->speed, 150.0f);
    EXPECT_FLOAT_EQ(c->pause, 1.0f);
    // Half a second without movement shows that the cart does not set off by itself; the line
    // below activates it by hand.
    s.step(30);
    EXPECT_EQ(c->position, c->a);
    c->active = true;
    // One second at 150 px/s covers the full 150 px, which leaves no room for the one-second pause
    // before the first departure.
    s.step(60);
    EXPECT_NEAR(c->position.x, 640 + 150, 3.0f);
}

TEST(Trampolines, EveryMemberFallingOntoItIsLaunchedButARisingOnePassesThrough) {
    Json ents = Json::array({spawn_at(200, FLOOR),
                             {{"kind", "trampoline"}, {"pos", {800, FLOOR}}},
                             {{"kind", "trampoline"}, {"look", "umbrella"}, {"pos", {1400, FLOOR}}}});
    PartyScene s(flat_level(), ents, two_members());
    Pexo* orig = s.member("orig");
    Pexo* tech = s.member("tech");
    // The waiting mode keeps the second member from walking off towards the active one, so it
    // falls straight onto the pad.
    tech->ai->mode = "wait";

    // The follower drops onto the pad.
    tech->teleport({800, FLOOR - 120});
    s.step(1);
    float vy = 0;
    // Steps until the velocity first turns upward, at most 30 times, so the launch speed is read
    // in the tick of the launch, before gravity has worn it down.
    for (int i = 0; i < 30 && vy >= 0; ++i) {
        s.step(1);
        vy = tech->velocity.y;
    }
    EXPECT_LT(vy, -1200.0f);
    EXPECT_GT(tech->spring_t, 0.5f);

    // Rising up through the umbrella's canopy: no launch.
    orig->teleport({1400, FLOOR - 20});
    // A launch gives more than 1200 upward, as seen above. A member that already rises at 600 and
    // is still slower than 700 after one step was therefore not launched, and its spring_t is
    // still zero.
    orig->velocity = {0, -600};
    s.step(1);
    EXPECT_GT(orig->velocity.y, -700.0f);
    EXPECT_FLOAT_EQ(orig->spring_t, 0.0f);
}

TEST(Trampolines, TriggerSitsByLook) {
    struct Case {
        const char* look;
        Rect2 rect;
    };
    // The rectangles are relative to the trampoline's own position and centred on it in x; the
    // umbrella's reaches from -75 to 75. Each is 20 px high, with the umbrella and the sign
    // catching at 128 px up instead of 60.
    const Case cases[] = {
        {"", {-50, -60, 100, 20}}, {"umbrella", {-75, -128, 150, 20}}, {"sign", {-50, -128, 100, 20}}};
    for (const Case& c : cases) {
        Trampoline t;
        t.look = c.look;
        EXPECT_EQ(t.trigger().pos, c.rect.pos) << c.look;
        EXPECT_EQ(t.trigger().size, c.rect.size) << c.look;
    }
}

TEST(Ramps, WedgeRisesTheWayItsDirSaysAndCarriesAWalkerUp) {
    Json ents = Json::array({spawn_at(300, FLOOR),
                             {{"kind", "ramp"}, {"w", 3}, {"h", 1}, {"dir", 1}, {"pos", {608, FLOOR}}},
                             {{"kind", "ramp"}, {"w", 1}, {"h", 1}, {"dir", -1}, {"pos", {1504, FLOOR}}}});
    PartyScene s(flat_level(), ents, {{"unlocked", {"orig"}}, {"active", "orig"}});
    // Gathered in the order of the world's children; the checks below rely on that matching the
    // order of the entities.
    std::vector<Ramp*> ramps;
    for (const auto& n : s.game->world->children())
        if (auto* r = dynamic_cast<Ramp*>(n.get())) ramps.push_back(r);
    ASSERT_EQ(ramps.size(), 2u);
    // The position given is the middle of the first cell, 608, and the ramp moves it to that
    // cell's left edge, 576. The third point is the raised corner: at the right end (192, -64) for
    // dir 1, at the left end (0, -64) for dir -1.
    EXPECT_EQ(ramps[0]->position, (Vec2{576, FLOOR}));
    EXPECT_EQ(ramps[0]->pts[2], (Vec2{192, -64}));
    EXPECT_EQ(ramps[1]->pts[2], (Vec2{0, -64}));
    // Three cells give two arrows, one at each inner cell boundary, which is why a single cell has
    // none.
    EXPECT_EQ(ramps[0]->arrow_fractions(), (std::vector<float>{1.0f / 3, 2.0f / 3}));
    EXPECT_TRUE(ramps[1]->arrow_fractions().empty()) << "a one-tile ramp draws no arrow";
    EXPECT_EQ(Ramp::fill_picture("strand"), "assets/tiles4/strand_fill.png");
    EXPECT_EQ(Ramp::fill_picture("factory"), "assets/tiles4/wohn_fill.png");

    Pexo* p = s.active();
    // Starts 36 px before the foot of the ramp at 576. The slope is 64 in 192, so being 20 px up
    // means having walked some 60 px beyond the foot.
    p->teleport({540, FLOOR});
    s.step(2);
    walk(s, "move_right", 25);
    EXPECT_LT(p->position.y, FLOOR - 20) << "walked up the slope";
    EXPECT_TRUE(p->on_floor);
}

// Pieces come as the left cap, the right cap, then the bands from left to right. In the first case
// the bands fill x 40 to 160, which is 120 px: two of 48 and a last one of 24, whose source is cut
// to 12 px so that the scale stays the same.
TEST(SpriteStrips, CapsStayAndTheBandRepeatsCutToFit) {
    using P = SpriteStrip::Piece;
    // The sizes are compared first so that the loop cannot run past the shorter list. A mismatch
    // returns from this lambda alone, and the cases after it still run.
    auto same = [](const std::vector<P>& got, const std::vector<P>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].dst.pos, want[i].dst.pos) << i;
            EXPECT_EQ(got[i].dst.size, want[i].dst.size) << i;
            EXPECT_EQ(got[i].src.pos, want[i].src.pos) << i;
            EXPECT_EQ(got[i].src.size, want[i].src.size) << i;
        }
    };
    // 64 x 16 picture with 20 px caps, doubled onto a 200 x 32 strip: caps of 40, bands of 48.
    same(SpriteStrip::hstrip_pieces({64, 16}, {0, 0, 200, 32}, 20), {{{0, 0, 40, 32}, {0, 0, 20, 16}},
                                                                     {{160, 0, 40, 32}, {44, 0, 20, 16}},
                                                                     {{40, 0, 48, 32}, {20, 0, 24, 16}},
                                                                     {{88, 0, 48, 32}, {20, 0, 24, 16}},
                                                                     {{136, 0, 24, 32}, {20, 0, 12, 16}}});
    // Narrower than two caps: each cap takes half, nothing between.
    same(SpriteStrip::hstrip_pieces({64, 16}, {10, 0, 60, 32}, 20),
         {{{10, 0, 30, 32}, {0, 0, 15, 16}}, {{40, 0, 30, 32}, {49, 0, 15, 16}}});
    // A picture that is all caps repeats nothing rather than looping.
    EXPECT_EQ(SpriteStrip::hstrip_pieces({40, 16}, {0, 0, 300, 16}, 20).size(), 2u);

    // Rows 30..150 of a 64 px wide picture at half size: 60 px bands from the bottom up, the top one cut
    // keeping the band's lower part.
    same(SpriteStrip::vrepeat_pieces({64, 162}, {0, 0, 32, 150}, 30, 150),
         {{{0, 90, 32, 60}, {0, 30, 64, 120}},
          {{0, 30, 32, 60}, {0, 30, 64, 120}},
          {{0, 0, 32, 30}, {0, 90, 64, 60}}});
    // A strip less than half a pixel high gives no pieces at all.
    EXPECT_TRUE(SpriteStrip::vrepeat_pieces({64, 162}, {0, 0, 32, 0.4f}, 30, 150).empty());
}

// The shipped factory from checkpoint 2: Pexo stops on plate "p" and waits there while Technik-Pexo
// walks through the door; leaving the plate shuts the door again.
TEST(Plates, FactoryDoorOpensForAWaitingMemberAndLetsTheOtherThrough) {
    Input input;
    InputManager actions{input};
    Tree tree;
    // The tree takes ownership of the game below; g stays as a borrowed pointer, valid as long as
    // the tree keeps its root.
    auto owned = std::make_unique<Game>();
    owned->make_hud = UIManager::attach;
    Game* g = owned.get();
    Json st = GameManager::new_state();
    st["area"] = "factory";
    st["unlocked"] = {"orig", "tech"};
    st["active"] = "orig";
    st["story"] = 5;
    st["checkpoint"] = 2;
    // The state has to be in place before the game becomes the root: the door and the plate are
    // looked up afterwards without a step in between, so the level is already built by then.
    g->state() = st;
    tree.set_root(std::move(owned));
    // Each round is one physics tick followed by one frame, both wrapped in the matching input
    // calls so that a press is seen by each side. The wrong order could lose or repeat the press
    // of the switch action.
    auto step = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            input.begin_physics_tick();
            tree.physics_tick(DT);
            input.end_physics_tick();
            tree.advance_real(DT);
            input.begin_frame();
            tree.frame(DT);
            input.end_frame();
            tree.end_of_frame();
        }
    };
    ASSERT_TRUE(g->objects.find<BarrierDoor>("door") && g->plates.find("p"));
    PressurePlate* plate = g->plates.find("p");
    BarrierDoor* door = g->objects.find<BarrierDoor>("door");
    Pexo* orig = g->active_pexo();
    ASSERT_EQ(orig->kind, "orig");
    Pexo* tech = nullptr;
    for (auto& [k, h] : g->pexos)
        if (k == "tech") tech = h.get();
    ASSERT_TRUE(tech);

    // Without anyone on the plate the door holds Pexo back (the follower kept off the plate).
    tech->ai->mode = "wait";
    tech->teleport({plate->position.x - 300, plate->position.y});
    // 200 px left of the door, with a second of walking to reach it. The member must still be
    // short of the door's left face.
    orig->teleport({door->position.x - 200, door->position.y});
    input.action_press("move_right");
    step(60);
    input.action_release("move_right");
    EXPECT_LT(orig->position.x, door->position.x - BarrierDoor::W / 2);

    orig->teleport(plate->position);
    step(3);
    ASSERT_TRUE(plate->pressed);
    // Held for a single step, then released, so the action switches once. After two more steps the
    // second member is the active one, and the first stays behind on the plate.
    input.action_press("switch");
    step(1);
    input.action_release("switch");
    step(2);
    ASSERT_EQ(g->active_pexo(), tech);
    tech->teleport({door->position.x - 300, door->position.y});
    input.action_press("move_right");
    // The member has to cover at least 370 px in these 90 ticks: 300 up to the door and 70 beyond
    // it.
    step(90);
    input.action_release("move_right");
    EXPECT_GT(tech->position.x, door->position.x + 70) << "crossed the wall";
    EXPECT_TRUE(door->open);
    EXPECT_NEAR(orig->position.x, plate->position.x, 2.0f) << "the waiting member kept its place";

    // Only the first member moves here. The other one is already through the door, so leaving the
    // plate is what shuts it.
    orig->teleport({plate->position.x - 200, plate->position.y});
    step(3);
    EXPECT_FALSE(door->open);
}

TEST(Gates, SetOpenSoundsOnlyOnAChangeAndAPresetShutterOpensWithOneSound) {
    // Declared before the scene so that the audio manager and its list are still there while the
    // scene is torn down.
    Sounds snd;
    Json ents =
        Json::array({spawn_at(300, FLOOR),
                     {{"kind", "door"}, {"pos", {DOOR_X, FLOOR}}},
                     {{"kind", "shutter"}, {"id", "s"}, {"h", 3}, {"flag", "f"}, {"pos", {1600, FLOOR}}}});
    PartyScene s(flat_level(), ents, {{"unlocked", {"orig"}}, {"active", "orig"}, {"flags", {{"f", true}}}});
    BarrierDoor* door = s.game->objects.find<BarrierDoor>("door");
    ASSERT_TRUE(door);
    // Read once the scene is built, so any sound from the setup is left out and the counts below
    // are relative to it.
    long before = snd.count("switch");
    // The door starts shut, so this call changes nothing. The clock moves on a second per call, so
    // the silence comes from the check for a change and not from holding back repeats.
    door->set_open(false);
    EXPECT_EQ(snd.count("switch"), before) << "unchanged";
    s.step(1);
    EXPECT_EQ(snd.count("switch"), before + 1) << "the preset shutter opens in the first step";
    s.step(30);
    EXPECT_EQ(snd.count("switch"), before + 1) << "polled every step, heard once";
    door->set_open(true);
    door->set_open(true);
    // One sound for the shutter and one for the door: the second of the two equal calls adds none.
    EXPECT_EQ(snd.count("switch"), before + 2);
}
