// The objects the party's abilities act on: the carry crate, the heavy block and the crate stack,
// stepped in a real game scene with scripted input.

#include <gtest/gtest.h>

#include "game/breakable.h"
#include "game/carry_crate.h"
#include "game/game.h"
#include "game/heavy_block.h"
#include "game/heavy_plate.h"
#include "game/interactable.h"
#include "game/pexo.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// Each test builds a PartyScene from the same level, a list of entities and a one-member party,
// lets it settle, then drives it through named actions and checks positions, flags and toasts.
// Scenes share nothing, so a test that needs another character or a fresh start builds a second
// scene. Time passes only through step(), with 60 steps to the second, so every wait is a step
// count. Order matters: input has to be followed by steps before its effect can be read.
constexpr float FLOOR = 384.0f;

// 40 x 8 cells, floor top at y 384, a wall up to the top at columns 30-31 and a pit at 36-37.
std::vector<std::string> level() {
    // Six open rows of 64 px cells put the floor top at 6 * 64 = 384, so the row count and FLOOR
    // have to change together.
    std::vector<std::string> rows(6, std::string(40, '.'));
    for (int y = 0; y < 6; ++y)
        rows[y].replace(30, 2, "##");
    // Both floor rows carry the gap, so whatever drops in at x 2304 to 2432 finds no ground.
    std::string floor = std::string(36, '#') + ".." + "##";
    rows.push_back(floor);
    rows.push_back(floor);
    return rows;
}

// With a single unlocked kind there are no companions to get in the way or touch the objects.
Json solo(const char* kind) {
    return {{"unlocked", {kind}}, {"active", kind}};
}

// The id is fixed, so a scene with two crates has to spell out the second one with an id of its
// own.
Json crate_at(float x, float y = FLOOR) {
    return {{"kind", "carry_crate"}, {"id", "c1"}, {"pos", {x, y}}};
}

// T has to be the class that belongs to kind. The result tests false once no such object is left,
// which the Breakable test relies on.
template <class T> T* only(PartyScene& s, const char* kind) {
    return s.game->objects.find<T>(kind);
}

// The step after the release lets a following tap count as a new press, so two taps in a row can
// lift and then throw.
void tap(PartyScene& s, const char* action) {
    s.press(action);
    s.step();
    s.release(action);
    s.step();
}

} // namespace

TEST(CarryCrate, PowerLiftsItAndThrowsItForward) {
    PartyScene s(level(), Json::array({spawn_at(300, FLOOR), crate_at(360)}), solo("power"));
    s.step(5);
    auto* c = only<CarryCrate>(s, "carry_crate");
    ASSERT_TRUE(c);
    EXPECT_EQ(s.game->inters.find("c1"), c->inter);
    EXPECT_TRUE(c->is_in_group("heavy"));
    Pexo* p = s.active();
    tap(s, "action");
    EXPECT_EQ(p->carrying.get(), c);
    EXPECT_FALSE(c->visible);
    EXPECT_FALSE(c->inter->visible);
    EXPECT_EQ(p->choose_animation(), "carry");
    // While carried it rides along and no carry marker is offered.
    p->teleport({500, FLOOR});
    s.step(2);
    EXPECT_NEAR(c->position.x, 500, 1);
    // The throw: from in front of and above the carrier, then it lands further on.
    tap(s, "action");
    EXPECT_FALSE(p->carrying);
    EXPECT_TRUE(c->visible);
    EXPECT_GT(c->position.x, 520);
    s.step(90);
    EXPECT_GT(c->position.x, 700);
    EXPECT_NEAR(c->position.y, FLOOR, 1);
}

TEST(CarryCrate, OthersAreRefusedAndACarrierCannotTakeASecond) {
    PartyScene s(level(), Json::array({spawn_at(300, FLOOR), crate_at(360)}), solo("orig"));
    s.step(5);
    tap(s, "action");
    EXPECT_FALSE(s.active()->carrying);
    EXPECT_EQ(s.hud->last_toast(), "Viel zu schwer! Das schafft nur Power-Pexo.");

    Json two = Json::array({spawn_at(300, FLOOR),
                            crate_at(360),
                            {{"kind", "carry_crate"}, {"id", "c2"}, {"pos", {340, FLOOR}}}});
    PartyScene t(level(), two, solo("power"));
    t.step(5);
    tap(t, "action");
    Pexo* p = t.active();
    ASSERT_TRUE(p->carrying);
    int held = 0;
    // The crates stand 40 and 60 px from the carrier, so the count checks that one is held without
    // caring which.
    for (auto* c : t.game->objects.group<CarryCrate>("carry_crate"))
        held += c->carried();
    EXPECT_EQ(held, 1);
}

TEST(CarryCrate, ThrownAtAWallItLeavesFromTheCarriersOwnX) {
    // Facing the wall at x 1920 from just before it: 50 px further would be inside the wall.
    PartyScene s(level(), Json::array({spawn_at(1800, FLOOR), crate_at(1760)}), solo("power"));
    s.step(5);
    Pexo* p = s.active();
    auto* c = only<CarryCrate>(s, "carry_crate");
    tap(s, "action");
    ASSERT_EQ(p->carrying.get(), c);
    // From 1890 a 50 px offset would put the crate at 1940, past the wall face at 1920.
    p->teleport({1890, FLOOR});
    p->facing = 1;
    tap(s, "action");
    EXPECT_NEAR(c->position.x, p->position.x, 4);
    s.step(60);
    // The crate's right edge may reach at most 1 px past the wall face.
    EXPECT_LT(c->position.x, 1920 - CarryCrate::S / 2 + 1);
    EXPECT_NEAR(c->position.y, FLOOR, 1);
}

TEST(CarryCrate, FallingOutOfTheLevelItReturnsHome) {
    PartyScene s(level(), Json::array({spawn_at(300, FLOOR), crate_at(2340, 200)}), solo("power"));
    auto* c = only<CarryCrate>(s, "carry_crate");
    // Past the far wall, over the pit.
    s.step(150);
    // A straight fall would keep x as well, so it is the toast that shows the return.
    EXPECT_FLOAT_EQ(c->position.x, 2340);
    EXPECT_EQ(s.hud->last_toast(), "Die Kiste ist zurück an ihrem Platz.");
}

TEST(HeavyBlock, PowerPushesItOntoAHeavyPlateWhichLatchesItsFlag) {
    Json ents = Json::array({spawn_at(300, FLOOR),
                             {{"kind", "heavy_block"}, {"pos", {400, FLOOR}}},
                             {{"kind", "heavy_plate"}, {"id", "hp1"}, {"pos", {640, FLOOR}}}});
    PartyScene s(level(), ents, solo("power"));
    s.step(5);
    auto* b = only<HeavyBlock>(s, "heavy_block");
    ASSERT_TRUE(b);
    s.press("move_right");
    s.step(180);
    EXPECT_GT(b->position.x, 600);
    s.release("move_right");
    s.step(30);
    EXPECT_TRUE(s.game->heavy_plates.find("hp1")->pressed);
    // The flag carries the plate's id as its name.
    EXPECT_TRUE(s.game->flag("hp1"));
}

TEST(HeavyBlock, OthersGetAThrottledRefusalOnlyWhilePushing) {
    Json ents = Json::array({spawn_at(300, FLOOR), {{"kind", "heavy_block"}, {"pos", {400, FLOOR}}}});
    PartyScene s(level(), ents, solo("sport"));
    s.step(5);
    auto* b = only<HeavyBlock>(s, "heavy_block");
    s.press("move_right");
    s.step(40);
    EXPECT_EQ(s.hud->last_toast(), "Viel zu schwer! Das schafft nur Power-Pexo.");
    EXPECT_NEAR(b->position.x, 400, 0.5f);
    // The dash is a marker: a new refusal would overwrite it, so finding it unchanged proves
    // silence.
    s.hud->toast("-");
    s.step(60); // 1 s later: still quiet
    EXPECT_EQ(s.hud->last_toast(), "-");
    s.step(60); // past 2.5 s
    EXPECT_EQ(s.hud->last_toast(), "Viel zu schwer! Das schafft nur Power-Pexo.");
    // Leaning on it without input says nothing.
    s.release("move_right");
    s.hud->toast("-");
    // 200 steps are about 3.3 s, longer than the 2.5 s throttle, so the silence comes from the
    // missing input.
    s.step(200);
    EXPECT_EQ(s.hud->last_toast(), "-");
}

TEST(HeavyBlock, StopsAtAClosedShutterWhereAThrownCrateFliesThrough) {
    Json ents = Json::array(
        {spawn_at(300, FLOOR),
         {{"kind", "heavy_block"}, {"pos", {400, FLOOR}}},
         {{"kind", "shutter"}, {"id", "s1"}, {"flag", "never"}, {"h", 3}, {"pos", {608, FLOOR}}}});
    PartyScene s(level(), ents, solo("power"));
    s.step(5);
    auto* b = only<HeavyBlock>(s, "heavy_block");
    s.press("move_right");
    // The plate test moves a block from 400 past 600 in 180 steps, so 240 are enough to reach the
    // shutter. Its flag is not set here, which keeps it closed.
    s.step(240);
    EXPECT_LT(b->position.x + HeavyBlock::S / 2, 608 - 31);

    Json crate_ents = Json::array(
        {spawn_at(500, FLOOR),
         crate_at(520),
         {{"kind", "shutter"}, {"id", "s1"}, {"flag", "never"}, {"h", 3}, {"pos", {650, FLOOR}}}});
    PartyScene t(level(), crate_ents, solo("power"));
    t.step(5);
    tap(t, "action");
    t.active()->facing = 1;
    tap(t, "action");
    t.step(90);
    // Landing beyond 700 means the crate passed the shutter at 650.
    EXPECT_GT(only<CarryCrate>(t, "carry_crate")->position.x, 700);
}

TEST(Breakable, OnlyTheControlledOrigDashSmashesIt) {
    Json ents = Json::array({spawn_at(300, FLOOR), {{"kind", "crates"}, {"n", 2}, {"pos", {420, FLOOR}}}});
    // A sport dash is refused, at most every 2 s.
    PartyScene s(level(), ents, solo("sport"));
    s.step(5);
    tap(s, "action");
    s.step(10);
    EXPECT_EQ(s.hud->last_toast(), "Zu schwer! Nur Pexos Stoß zerbricht die Kisten.");
    EXPECT_TRUE(only<Breakable>(s, "crates"));
    s.hud->toast("-");
    // Back at the start for a second dash, which ends at most 44 steps, about 0.7 s, after the
    // first refusal and so inside the 2 s limit.
    s.active()->teleport({300, FLOOR});
    s.step(20);
    tap(s, "action");
    s.step(10);
    EXPECT_EQ(s.hud->last_toast(), "-");
    // Pexo's dash attack breaks it once: flag, toast, gone.
    PartyScene o(level(), ents, solo("orig"));
    o.step(5);
    tap(o, "action");
    o.step(10);
    EXPECT_TRUE(o.game->flag("crates"));
    EXPECT_EQ(o.hud->last_toast(), "Krach! Der Weg ist frei.");
    // The flag and toast are read first; the object's absence is checked only after two more
    // steps.
    o.step(2);
    EXPECT_FALSE(only<Breakable>(o, "crates"));
    // Smashed before: not there on the next visit.
    PartyScene again(level(), ents,
                     {{"unlocked", {"orig"}}, {"active", "orig"}, {"flags", {{"crates", true}}}});
    again.step(2);
    EXPECT_FALSE(only<Breakable>(again, "crates"));
}
