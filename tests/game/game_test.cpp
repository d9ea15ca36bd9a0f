// The game scene on small fixture levels, stepped like the loop steps it, with no window and no
// services: assembly, state load, persistence, area change, camera, hitstop and terrain questions.

#include "game/game.h"

#include <gtest/gtest.h>

#include <set>

#include "core/game_manager.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "engine/tree.h"
#include "game/barrier_door.h"
#include "game/boss_factory.h"
#include "game/character_switcher.h"
#include "game/checkpoint.h"
#include "game/collectible.h"
#include "game/companion_ai.h"
#include "game/decor.h"
#include "game/domino_barrel.h"
#include "game/entity_catalogue.h"
#include "game/entity_marker.h"
#include "game/interactable.h"
#include "game/moving_platform.h"
#include "game/pexo.h"
#include "game/shadow_actors.h"
#include "game/quest_manager.h"
#include "../engine/ui/ui_fixture.h"
#include "party_fixture.h"
#include "ui/ui_manager.h"

using namespace pexo;

namespace {

// 20 x 8 cells: floor top at row 6 (y 384), a pit at columns 10-11, a wall of 5 cells at column 16.
const std::vector<std::string> ROWS = {
    "....................", "................#...", "................#...", "................#...",
    "................#...", "................#...", "##########..########", "##########..########",
};

// The shared party fixture with this file's grid as the default.
struct Scene : test::PartyScene {
    // Entities come first because nearly every test sets them. An empty state leaves the choice of
    // party to the game's defaults, and rows is replaced for terrain that ROWS does not have.
    explicit Scene(Json entities, Json state = Json::object(), std::vector<std::string> rows = ROWS)
        : PartyScene(rows, std::move(entities), std::move(state)) {}
};

// The default y is the floor top of ROWS, 6 * 64 = 384. Levels with another floor height must pass
// their own.
Json spawn(const std::string& id, float x, float y = 384) {
    return {{"kind", "spawn"}, {"id", id}, {"pos", {x, y}}};
}

} // namespace

// Builds one level from many kinds at once and checks where each ends up: interactables, pickups,
// lifts, plates, bridges, gates or the general object store. Several entries leave fields out to
// show the defaults.
TEST(GameTest, CatalogueFillsRegistriesWithOffsetsAndDefaults) {
    Json ents = Json::array({
        spawn("start", 100),
        {{"kind", "warp"},
         {"to", "factory"},
         {"spawn", "from_workshop"},
         {"label", "Zur Fabrik"},
         {"pos", {300, 384}}},
        {{"kind", "lever"}, {"id", 7}, {"pos", {350, 384}}},
        {{"kind", "coin"}, {"id", "t_c1"}, {"pos", {200, 384}}},
        {{"kind", "secret"}, {"id", "t_s1"}, {"pos", {220, 384}}},
        {{"kind", "carry_crate"}, {"id", "crate_a"}, {"pos", {400, 384}}},
        {{"kind", "lift"}, {"id", "l_run"}, {"top", 2}, {"flag", ""}, {"pos", {500, 384}}},
        {{"kind", "lift"}, {"id", "l_park"}, {"top", 2}, {"flag", "x"}, {"pos", {600, 384}}},
        {{"kind", "plate"}, {"pos", {700, 384}}},
        {{"kind", "shadow"}, {"pos", {800, 384}}},
        {{"kind", "barrel"}, {"id", "b1"}, {"pos", {900, 384}}},
        {{"kind", "barrel"}, {"id", "b2"}, {"pos", {950, 384}}},
        {{"kind", "barrel"}, {"id", "b3"}, {"pos", {1000, 384}}},
        {{"kind", "bridge"}, {"w", 2}, {"pos", {704, 384}}},
        {{"kind", "bridge"}, {"id", "br1"}, {"w", 2}, {"pos", {704, 200}}},
        {{"kind", "pit_hazard"}, {"w", 2}, {"pos", {704, 512}}},
        {{"kind", "door"}, {"pos", {1100, 384}}},
        {{"kind", "boss"}, {"pos", {600, 384}}},
        {{"kind", "prop"}, {"img", "../../etc/passwd"}, {"pos", {10, 10}}},
        {{"kind", "no_such_kind"}, {"pos", {10, 10}}},
        {{"kind", "robot"}},
    });
    // The list closes with an odd image name, an unknown kind and a robot without a position.
    // Getting past this line shows that such entries do not stop the level from loading.
    Scene s(ents);
    Game& g = *s.game;
    // A warp has no id of its own here; its key is put together from the target area and the spawn
    // name.
    ASSERT_TRUE(g.inters.find("warp_factory_from_workshop"));
    // Keys are strings, so the numeric id 7 is found as "7".
    EXPECT_TRUE(g.inters.find("7"));
    EXPECT_EQ(g.inters.find("crate_a")->kind, "carry");
    ASSERT_EQ(g.collectibles.size(), 2u);
    // Pickups are shifted from their level position: the coin by 32 px down, 384 to 416, and the
    // secret by 34 px up, 384 to 350.
    EXPECT_EQ(g.collectibles[0]->position, (Vec2{200, 416}));
    EXPECT_EQ(g.collectibles[1]->position, (Vec2{220, 350}));
    EXPECT_TRUE(g.lifts.find("l_run")->active);
    // This lift waits for its flag x, which the loaded state does not contain.
    EXPECT_FALSE(g.lifts.find("l_park")->active);
    EXPECT_TRUE(g.plates.find("p"));
    ASSERT_TRUE(g.objects.find<ShadowPexo>("shadow"));
    // With no path given, the shadow's route is the single point where it stands.
    EXPECT_EQ(g.objects.find<ShadowPexo>("shadow")->points, (std::vector<Vec2>{{800, 384}}));
    std::vector<DominoBarrel*> barrels = g.objects.group<DominoBarrel>("barrel");
    ASSERT_EQ(barrels.size(), 3u);
    // Barrels are linked in the order of the level data, so b1 leads to b2 and b2 to b3. The last
    // has no successor and aims at a bridge instead, "br2" by default.
    EXPECT_EQ(barrels[0]->next.get(), barrels[1]);
    EXPECT_EQ(barrels[1]->next.get(), barrels[2]);
    EXPECT_FALSE(barrels[2]->next);
    EXPECT_EQ(barrels[2]->target, "br2");
    EXPECT_EQ(g.objects.find<DominoBarrel>("barrel", "b2"), barrels[1]);
    // Of the two bridges, the one with an id goes into this list. The one without is reached under
    // the name "bridge", as a body and as decor.
    EXPECT_EQ(g.bridges.size(), 1u);
    EXPECT_TRUE(g.objects.body("bridge"));
    EXPECT_TRUE(g.objects.find<Decor>("bridge"));
    EXPECT_EQ(g.pit_rects.size(), 1u);
    ASSERT_TRUE(g.objects.find<Boss>("boss"));
    // The entry names no bounds, yet the boss gets a range from 6 * 64 = 384 to 13 * 64 = 832.
    EXPECT_EQ(g.objects.find<Boss>("boss")->x_min, 384.0f);
    EXPECT_EQ(g.objects.find<Boss>("boss")->x_max, 13 * 64.0f);
    EXPECT_TRUE(g.objects.find<BarrierDoor>("door"));
    EXPECT_FALSE(g.objects.find("no_such_kind"));
    EXPECT_FALSE(g.objects.find<Decor>("door")) << "a kind's object of another type is not handed out";
    // Gates: the factory bridge, the named bridge's left edge, the door.
    std::vector<std::pair<float, std::string>> gates;
    // Reduced to position and flag for one comparison, which also fixes the order of creation. br1
    // is centred on 704 and two cells wide, so its left edge is 704 - 64 = 640.
    for (auto& gt : g.gates)
        gates.emplace_back(gt.x, gt.flag);
    EXPECT_EQ(gates, (std::vector<std::pair<float, std::string>>{
                         {704, "bridge"}, {640, "br1"}, {1100, "wall_crossed"}}));
}

TEST(GameTest, UnknownKindsAreSkippedAndLoggedOncePerArea) {
    Json ents = Json::array({spawn("start", 100),
                             {{"kind", "no_such_kind"}, {"pos", {10, 10}}},
                             {{"kind", "no_such_kind"}, {"pos", {20, 10}}},
                             {{"kind", "other_kind"}, {"pos", {30, 10}}}});
    // Counts how often a text occurs. The caller includes the quotation marks, so a kind matches
    // as a whole name.
    auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    // The second round proves that the memory of reported kinds belongs to the area: if it lasted
    // for the whole process, the new scene would log nothing and the count would be 0.
    for (int area = 0; area < 2; ++area) {
        // Capturing has to begin before the scene is built, as the messages are written during
        // construction.
        testing::internal::CaptureStderr();
        Scene s(ents);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(count(log, "\"no_such_kind\" unknown"), 1) << log;
        EXPECT_EQ(count(log, "\"other_kind\" unknown"), 1) << log;
        EXPECT_FALSE(s.game->objects.find("no_such_kind"));
    }
}

TEST(GameTest, EveryCatalogueKindHasOneRow) {
    std::set<std::string_view> seen;
    // The loop must bind by reference, since the lookup is compared by address with the row
    // itself. A copy in k would never match.
    for (const EntityKind& k : entity_kinds()) {
        // insert reports false in second when the kind is already in the set, so a repeated row is
        // named in the failure.
        EXPECT_TRUE(seen.insert(k.kind).second) << "two rows for " << k.kind;
        EXPECT_TRUE(k.build) << k.kind;
        EXPECT_EQ(find_entity_kind(k.kind), &k);
    }
    EXPECT_FALSE(find_entity_kind("no_such_kind"));
}

TEST(GameTest, ShowBridgeTurnsTheDeckOnAtTheEndOfTheFrame) {
    Scene s(Json::array(
        {spawn("start", 100), {{"kind", "bridge"}, {"id", "br1"}, {"w", 2}, {"pos", {704, 384}}}}));
    physics::BodyId b = s.game->bridges[0].second;
    // A bridge's body exists from the start but is switched off, so nobody can stand on a deck
    // that is not shown yet.
    EXPECT_FALSE(s.game->space->is_enabled(b));
    // An id that no bridge has must be ignored and must not disturb the real call after it.
    s.game->show_bridge("nope");
    s.game->show_bridge("br1");
    // The switch is put off until the frame ends, so asking for the body's state right after
    // show_bridge would be too early.
    s.tree.end_of_frame();
    EXPECT_TRUE(s.game->space->is_enabled(b));
}

TEST(GameTest, PartyIsBuiltInKindOrderAndPersistedSo) {
    Scene s(Json::array({spawn("start", 600)}),
            {{"unlocked", {"sport", "orig", "tech"}}, {"active", "chaos"}});
    // The state lists sport, orig, tech; the party comes out as orig, tech, sport. Each member
    // stands 60 px behind the one before: 600, 540, 480.
    ASSERT_EQ(s.game->pexos.size(), 3u);
    EXPECT_EQ(s.member("orig")->position, (Vec2{600, 384}));
    EXPECT_EQ(s.member("tech")->position, (Vec2{540, 384}));
    EXPECT_EQ(s.member("sport")->position, (Vec2{480, 384}));
    EXPECT_EQ(s.game->active_pexo()->kind, "orig") << "an unowned active kind falls back to the first member";
    // Saving writes back the order and the active member that the game settled on, not what was
    // loaded, so "chaos" is gone from the state.
    s.game->persist();
    EXPECT_EQ(s.game->state()["unlocked"], Json::array({"orig", "tech", "sport"}));
    EXPECT_EQ(s.game->state()["active"], "orig");
}

// A clone joins mid-play: the area she joins in reads her frames ahead with its own pictures.
TEST(GameTest, AClonesAreaReadsAheadEveryPictureSheNeedsToJoin) {
    // Loading textures needs a graphics context; without one the test stops here instead of
    // comparing meaningless counts.
    ASSERT_TRUE(test::gl_context().ok());
    Scene s(Json::array({spawn("start", 600)}));
    for (auto [area, kind] : {std::pair{"workshop", "tech"}, {"factory", "sport"}, {"harbor", "power"},
                              {"harbor", "mini"}, {"park", "chaos"}}) {
        for (const std::string& p : Game::pictures_for({{"area", area}}, 2))
            Texture::load(p);
        // Taken after the area's pictures are loaded, so a higher count afterwards can come from
        // make_pexo alone.
        size_t before = Texture::cached_count();
        ASSERT_TRUE(s.game->make_pexo(kind, {500, 384})) << kind;
        EXPECT_EQ(Texture::cached_count(), before) << kind << " read a picture as she joined";
    }
}

TEST(GameTest, ActiveMemberLeavesTheFirstWaiting) {
    // The active member is not the first in the party. The first is then set to wait, and the
    // player is told so.
    Scene s(Json::array({spawn("start", 600)}), {{"unlocked", {"orig", "tech"}}, {"active", "tech"}});
    EXPECT_TRUE(s.member("tech")->controlled);
    EXPECT_EQ(s.member("orig")->ai->mode, "wait");
    EXPECT_EQ(s.hud->last_toast(), "Pexo wartet hier.  (Folgen ruft alle)");
}

TEST(GameTest, EntryPointFromCheckpointSpawnOrFirstSpawn) {
    Json ents = Json::array(
        {spawn("a", 100), spawn("b", 200), {{"kind", "checkpoint"}, {"id", 2}, {"pos", {1000, 600}}}});
    struct Case {
        int checkpoint;
        std::string spawn;
        Vec2 at;
    };
    // Three steps of fallback. Checkpoint 2 exists and beats spawn b, with an offset of 40 px
    // right and 2 px up: 1000, 600 becomes 1040, 598. Checkpoint 3 does not exist, so spawn b
    // counts. Spawn zz is unknown too, so the first spawn is used.
    for (const Case& c : {Case{2, "b", {1040, 598}}, Case{3, "b", {200, 384}}, Case{0, "zz", {100, 384}}}) {
        Scene s(ents, {{"checkpoint", c.checkpoint}, {"spawn", c.spawn}});
        EXPECT_EQ(s.game->entry_pos(), c.at) << c.checkpoint << " " << c.spawn;
    }
    Scene none(Json::array(), {{"unlocked", {"orig"}}});
    ASSERT_EQ(none.game->pexos.size(), 1u) << "a level without spawns still gets its party";
    // Without a spawn the position falls back to 192, 128, which is three cells across and two
    // down.
    EXPECT_EQ(none.game->active_pexo()->position, (Vec2{192, 128}));
}

TEST(GameTest, TakenPickupsAreGoneAndReachedCheckpointsLit) {
    Json ents = Json::array({spawn("start", 100),
                             {{"kind", "coin"}, {"id", "c1"}, {"pos", {200, 384}}},
                             {{"kind", "gear"}, {"id", "g1"}, {"pos", {260, 384}}},
                             {{"kind", "coin"}, {"id", "c2"}, {"pos", {300, 384}}},
                             {{"kind", "checkpoint"}, {"id", 1}, {"pos", {400, 384}}},
                             {{"kind", "checkpoint"}, {"id", 2}, {"pos", {500, 384}}}});
    // The ids are crossed on purpose of the check: the gear's id is among the coins and the coin's
    // among the gears. Both pickups are still gone, so an id counts as taken whichever list holds
    // it.
    Scene s(ents, {{"coins", {"g1"}}, {"gears", {"c1"}}, {"checkpoint", 1}});
    ASSERT_EQ(s.game->collectibles.size(), 1u);
    EXPECT_EQ(s.game->collectibles[0]->id, "c2");
    EXPECT_TRUE(s.game->checkpoints[1]->active);
    EXPECT_FALSE(s.game->checkpoints[2]->active);
}

TEST(GameTest, OnlyTheFirstAreaChangeCounts) {
    Scene s(Json::array({spawn("start", 100)}), {{"checkpoint", 0}});
    s.game->go_area("factory", "from_workshop");
    // The first call has already written its target to the state. A second one, such as from
    // another warp touched while leaving, must not overwrite it.
    s.game->go_area("boss", "start");
    EXPECT_EQ(s.game->state()["area"], "factory");
    EXPECT_EQ(s.game->state()["spawn"], "from_workshop");
    EXPECT_EQ(s.game->state()["checkpoint"], 0);
}

TEST(GameTest, AreaChangeToAnUnknownAreaIsRefused) {
    for (const char* to : {"", "../../etc/passwd", "Factory", "nowhere"}) {
        Scene s(Json::array({spawn("start", 100)}), {{"area", "workshop"}, {"checkpoint", 2}});
        // Names must match exactly, including case: "Factory" is refused, while "factory" is
        // accepted in the test above. A refusal leaves the area and the checkpoint untouched, so
        // play simply goes on.
        s.game->go_area(to, "start");
        EXPECT_FALSE(s.game->leaving) << to;
        EXPECT_EQ(s.game->state()["area"], "workshop") << to;
        EXPECT_EQ(s.game->state()["checkpoint"], 2) << to;
    }
}

TEST(GameTest, MissionTitleFollowsTheStoryStep) {
    Scene s(Json::array({spawn("start", 100)}), {{"story", 67}});
    EXPECT_EQ(s.game->mission_title(), "Die Kontrollzentrale");
    // The title is worked out from the state at each call, so no step is needed after the change.
    // Steps without a mission, beyond the list or negative, give an empty title.
    s.game->state()["story"] = 68;
    EXPECT_EQ(s.game->mission_title(), "");
    s.game->state()["story"] = -1;
    EXPECT_EQ(s.game->mission_title(), "");
}

TEST(GameTest, ShakeKeepsTheStrongerImpulseAndDecays) {
    Scene s(Json::array({spawn("start", 100)}));
    s.game->shake(8);
    s.game->shake(4);
    // The weaker second impulse neither adds up to 12 nor replaces the first with 4.
    EXPECT_FLOAT_EQ(s.game->shake_amt, 6.0f);
    s.step(9);
    // Nine steps are 0.15 s, so the amount falls by at least 40 a second, and it stops at exactly
    // zero instead of going negative.
    EXPECT_FLOAT_EQ(s.game->shake_amt, 0.0f);
}

TEST(GameTest, CameraSnapsAheadThenEasesToTheFacingSide) {
    Scene s(Json::array({spawn("start", 600)}));
    Pexo* a = s.game->active_pexo();
    // Compared without any step: the camera is placed at its goal when the scene is built, 110 px
    // ahead and 120 px above, and does not glide in from elsewhere.
    EXPECT_EQ(s.game->cam_pos, a->position + Vec2(110, -120));
    a->facing = -1;
    // After the turn the goal jumps from +110 to -110. The camera eases over those 220 px, and two
    // seconds bring it within 1 px.
    s.step(120);
    EXPECT_NEAR(s.game->cam_pos.x, a->position.x - 110, 1.0f);
}

TEST(GameTest, HitstopSlowsTimeAndAlwaysRestoresIt) {
    Scene s(Json::array({spawn("start", 100)}));
    s.game->hitstop(0.06f);
    EXPECT_FLOAT_EQ(s.tree.time_scale, 0.05f);
    s.game->hitstop(0.5f); // ignored while one runs
    // Five steps are 0.083 s of real time, more than 0.06. Measured in slowed time they would be
    // about 0.004 s, so the wait must ignore the time scale; the ignored 0.5 s would have needed
    // 30 steps.
    s.step(5);
    EXPECT_FLOAT_EQ(s.tree.time_scale, 1.0f);

    s.game->cutscene = true;
    s.game->hitstop();
    EXPECT_FLOAT_EQ(s.tree.time_scale, 1.0f);
    s.game->cutscene = false;
    // Some other slow motion is already running. Hitstop leaves it alone, since restoring 1 at its
    // end would cut that effect short.
    s.tree.time_scale = 0.25f;
    s.game->hitstop();
    EXPECT_FLOAT_EQ(s.tree.time_scale, 0.25f);
    s.tree.time_scale = 1.0f;

    // The scene goes away during the wait: the time scale still comes back.
    s.game->hitstop(1.0f);
    // Replaces the running scene, so s.game must not be used after this. The tree survives and
    // carries the time scale that has to be reset.
    s.tree.set_root(std::make_unique<Node>());
    s.tree.end_of_frame();
    EXPECT_FLOAT_EQ(s.tree.time_scale, 1.0f);
}

TEST(GameTest, MemberStandsAndWalksOnTheFloor) {
    Scene s(Json::array({spawn("start", 100)}));
    Pexo* a = s.game->active_pexo();
    s.step(30);
    EXPECT_TRUE(a->on_floor);
    EXPECT_NEAR(a->position.y, 384.0f, 0.5f);
}

TEST(GameTest, TerrainQueries) {
    Json ents = Json::array({spawn("start", 100),
                             {{"kind", "pit_hazard"}, {"w", 2}, {"pos", {704, 512}}},
                             {{"kind", "nowall"}, {"x1", 3}, {"y1", 4}, {"pos", {160, 128}}},
                             {{"kind", "door"}, {"pos", {900, 384}}}});
    Scene s(ents);
    Game& g = *s.game;
    s.step();
    // The pit column spans x 640..768.
    EXPECT_TRUE(g.is_hazard_ground({625, 384}));
    // The hazard reaches a little beyond the pit's edge at 640: 15 px before it counts as hazard,
    // 25 px before it does not.
    EXPECT_FALSE(g.is_hazard_ground({615, 384}));
    EXPECT_FALSE(g.ground_at(700, 384, 300));
    EXPECT_TRUE(g.ground_at(300, 384, 30));
    EXPECT_TRUE(g.ground_ahead({300, 384}, 1));
    EXPECT_FALSE(g.ground_ahead({620, 384}, 1));
    // The last argument is the reach in cells. From x 600 three cells lead to 792, past the pit's
    // end at 768, while one leads to 664, still above it.
    EXPECT_TRUE(g.gap_landing({600, 384}, 1, 3));
    EXPECT_FALSE(g.gap_landing({600, 384}, 1, 1));
    // Column 16 begins at x 1024, just right of the probe, and is solid in rows 1 to 5 above the
    // floor.
    EXPECT_EQ(g.wall_height({1000, 384}, 1), 5);
    EXPECT_EQ(g.wall_height({300, 384}, 1), 0);
    // The no-wall zone is x 128..256, y 128..256, grown by 48.
    EXPECT_TRUE(g.no_wall_jump({128 - 40, 200}));
    // 40 px outside the zone is still within the margin of 48, 50 px is not.
    EXPECT_FALSE(g.no_wall_jump({128 - 50, 200}));

    Pexo* a = g.active_pexo();
    // This member never joins the scene; it just supplies a position for the question. The door at
    // 900 lies between 850 and 1000.
    Pexo b;
    b.position = {1000, 384};
    a->position = {850, 384};
    EXPECT_FALSE(g.can_teleport(*a, b)) << "a closed door lies between";
    g.set_flag("wall_crossed");
    EXPECT_TRUE(g.can_teleport(*a, b));
    // The door's flag stays set and x 700 is over the pit, so the ground alone is the reason for
    // this refusal.
    b.position = {700, 384};
    EXPECT_FALSE(g.can_teleport(*a, b)) << "never onto hazard ground";
}

TEST(GameTest, WallHeightStopsAtSix) {
    // Ten wall cells stand above the floor at 10 * 64 = 640, so a full count would give 10. The
    // result of 6 shows the limit.
    std::vector<std::string> rows(10, "...#");
    rows.push_back("####");
    Scene s(Json::array({spawn("start", 64, 640)}), {}, rows);
    EXPECT_EQ(s.game->wall_height({180, 640}, 1), 6);
}
