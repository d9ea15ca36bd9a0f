// Hearts, hits, pit falls, water and the respawn of the party at the last checkpoint.

#include <gtest/gtest.h>

#include "engine/physics/world.h"
#include "game/checkpoint.h"
#include "game/companion_ai.h"
#include "game/game.h"
#include "game/pexo.h"
#include "party_fixture.h"
#include "ui/ui_manager.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// 40 x 8 cells, floor top at y 384 with a pit at columns 20-21 (x 1280..1408) down to the bottom.
std::vector<std::string> pit_level() {
    // Six empty rows put the floor top at 6 * 64 = 384, the y that the spawn, the checkpoint and
    // the teleports onto solid ground use. Changing the row count means changing those too.
    std::vector<std::string> rows(6, std::string(40, '.'));
    std::string floor = std::string(20, '#') + ".." + std::string(18, '#');
    rows.push_back(floor);
    rows.push_back(floor);
    return rows;
}

Json ents() {
    // The hazard sits in the middle of the gap, (1280 + 1408) / 2 = 1344, at the level's bottom
    // edge, 8 * 64 = 512. Its width of 2 is the pit's two columns.
    return Json::array({spawn_at(600, 384),
                        {{"kind", "pit_hazard"}, {"w", 2}, {"pos", {1344, 512}}},
                        {{"kind", "checkpoint"}, {"id", 1}, {"pos", {300, 384}}}});
}

// Builds the saved state a scene starts from. Keys in `extra` replace a default of the same name
// or are added beside the defaults. Checkpoint 1 has to match the id placed by ents(), since the
// respawn tests look that point up.
Json party(Json extra = Json::object()) {
    Json s = {{"unlocked", {"orig", "tech"}}, {"active", "orig"}, {"checkpoint", 1}};
    for (auto& [k, v] : extra.items())
        s[k] = v;
    return s;
}

// Drops the controlled member into the pit until the pit hazard or the level's bottom catches it.
void fall_in(PartyScene& s, Pexo* p) {
    p->teleport({1344, 300});
    // Ends on the first of three things: 200 steps, coming within 30 px of the kill line, or a hit
    // that set the invulnerability timer. A member that is already invulnerable would stop the
    // loop at once.
    for (int i = 0; i < 200 && p->position.y < s.game->kill_y - 30 && p->invuln <= 0.0f; ++i)
        s.step();
    s.step(3);
}

} // namespace

TEST(Damage, PitFallCostsAHeartAndReturnsToSafeGround) {
    PartyScene s(pit_level(), ents(), party());
    Pexo* p = s.active();
    s.step(5);
    // Solid ground left of the pit. The five steps let the game record this spot as the safe
    // point, which the assertion confirms before the fall relies on it.
    p->teleport({1100, 384});
    s.step(5);
    Vec2 safe = p->last_safe;
    ASSERT_EQ(safe, p->position);
    // With two hearts the fall leaves one. Starting from one would trigger the checkpoint respawn
    // instead, with refilled hearts and another position.
    s.game->hearts = 2;
    fall_in(s, p);
    EXPECT_EQ(s.game->hearts, 1);
    EXPECT_NEAR(p->position.x, safe.x, 0.01f);
    EXPECT_GT(p->invuln, 1.0f);
    EXPECT_TRUE(s.game->hitstop_running || s.tree.time_scale == 1.0f);
    EXPECT_GT(s.game->shake_amt, 0.0f);
}

TEST(Damage, LastHeartRespawnsTheWholePartyAtTheCheckpoint) {
    PartyScene s(pit_level(), ents(), party({{"upgrades", {"heart4"}}}));
    EXPECT_EQ(s.game->hearts, 4);
    Pexo* p = s.active();
    s.step(5);
    // The last heart is set by hand so that a single direct hit from 10 px to the left empties the
    // row.
    s.game->hearts = 1;
    s.game->damage(*p, p->position.x - 10, false);
    EXPECT_EQ(s.game->hearts, 4) << "full hearts, four with the upgrade";
    Vec2 cp = s.game->checkpoint_pos(1);
    EXPECT_EQ(s.member("orig")->position, cp);
    EXPECT_EQ(s.member("tech")->position, cp + Vec2(-60, 0));
    EXPECT_FLOAT_EQ(s.member("tech")->invuln, 1.5f);
    EXPECT_FLOAT_EQ(p->hurt_t, 0.0f);
    EXPECT_EQ(s.hud->last_toast(), "Zurück zum letzten Checkpoint");
}

TEST(Damage, CompanionFallsBackWithoutLoss) {
    PartyScene s(pit_level(), ents(), party());
    s.step(5);
    Pexo* c = s.member("tech");
    c->ai->mode = "wait";
    Vec2 safe = c->last_safe;
    int hearts = s.game->hearts;
    // Ten pixels past the kill line, so the next steps handle it as a fall. The safe point and
    // hearts were read beforehand because those steps may change them.
    c->teleport({1344, s.game->kill_y + 10});
    s.step(2);
    EXPECT_EQ(s.game->hearts, hearts);
    EXPECT_NEAR(c->position.x, safe.x, 0.01f);
    EXPECT_LT(c->position.y, s.game->kill_y);
}

TEST(Damage, HitsThatChangeNothing) {
    // Still invulnerable, in a cut-scene: no heart, no knock-back.
    PartyScene s(pit_level(), ents(), party());
    Pexo* p = s.active();
    s.step(5);
    s.game->damage(*p, p->position.x - 10, false);
    EXPECT_EQ(s.game->hearts, 2);
    s.step(30);
    s.game->damage(*p, p->position.x - 10, false);
    EXPECT_EQ(s.game->hearts, 2) << "0.5 s later still invulnerable";
    // With the 30 steps before, this makes 1.5 s since the first hit, meant to leave the cut-scene
    // flag as the only thing stopping the third one.
    s.step(60);
    s.game->cutscene = true;
    s.game->damage(*p, p->position.x - 10, false);
    EXPECT_EQ(s.game->hearts, 2) << "no hit during a cut-scene";
    EXPECT_FLOAT_EQ(s.tree.time_scale, 1.0f);
}

TEST(Damage, IceShieldTakesAHitButNotAFall) {
    PartyScene s(pit_level(), ents(), party({{"ice_shield", true}}));
    Pexo* p = s.active();
    s.step(5);
    // The last argument tells a pit fall (true) from an ordinary hit (false); only the latter uses
    // up the shield.
    s.game->damage(*p, p->position.x, true);
    EXPECT_EQ(s.game->hearts, 2) << "a pit costs a heart and keeps the shield";
    EXPECT_TRUE(s.game->state()["ice_shield"].get<bool>());
    // The pit hit left the member invulnerable. Without this reset the next call would be ignored
    // and the shield not tried.
    p->invuln = 0.0f;
    s.game->damage(*p, p->position.x, false);
    EXPECT_EQ(s.game->hearts, 2);
    EXPECT_FALSE(s.game->state()["ice_shield"].get<bool>());
    EXPECT_FLOAT_EQ(p->invuln, 1.2f);
    EXPECT_EQ(s.hud->last_toast(), "Das Eis-Schild fängt den Treffer ab!");
}

TEST(Damage, SplashNeverCostsAHeart) {
    PartyScene s(pit_level(), ents(), party());
    Pexo* p = s.active();
    s.step(5);
    Vec2 safe = p->last_safe;
    p->teleport({900, 200});
    s.game->splash(*p);
    EXPECT_EQ(s.game->hearts, 3);
    EXPECT_EQ(p->position, safe + Vec2(0, -4));
    EXPECT_FLOAT_EQ(p->invuln, 0.8f);
    EXPECT_EQ(s.hud->last_toast(), "Platsch! Zurück auf den Steg.");
    // No step has run since the first splash, so its 0.8 s still stand in full.
    p->teleport({900, 200});
    s.game->splash(*p);
    EXPECT_EQ(p->position, (Vec2{900, 200})) << "a splash while invulnerable does nothing";
}

TEST(Damage, FallFromAnUnsafeSpotEndsAtTheCheckpoint) {
    PartyScene s(pit_level(), ents(), party());
    Pexo* p = s.active();
    s.step(5);
    // A safe point out of the level would leave the member falling for ever.
    p->last_safe = {1344, s.game->kill_y + 100};
    // The running timer keeps the fall from costing a heart, so the test looks only at where the
    // member lands. on_fell is called without a step in between that could replace the bad safe
    // point.
    p->invuln = 1.0f;
    p->teleport({1344, s.game->kill_y + 10});
    s.game->on_fell(*p);
    EXPECT_EQ(p->position, s.game->checkpoint_pos(1));
    EXPECT_EQ(s.game->hearts, 3);
}

TEST(Damage, CompanionWithoutGroundUnderItsSafePointGoesToTheCheckpoint) {
    PartyScene s(pit_level(), ents(), party());
    s.step(5);
    Pexo* c = s.member("tech");
    c->ai->mode = "wait";
    // Placed off the level's edge, so its only safe point is in the air.
    c->last_safe = {-40, 384};
    c->teleport({-40, s.game->kill_y + 10});
    s.step(2);
    // The stored safe point itself must move, not just the member, or the next fall would lead
    // back into the air.
    EXPECT_EQ(c->last_safe, s.game->checkpoint_pos(1));
    EXPECT_LT(c->position.y, s.game->kill_y);
}
