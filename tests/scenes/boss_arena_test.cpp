// The factory boss's fixture arena stands in for the chapter that owns the fight: its couplings,
// hatch, riser and coolant must move the boss's phases the way the chapter will, or the kept
// winning script proves nothing.

#include <gtest/gtest.h>

#include "../game/party_fixture.h"
#include "game/boss_factory.h"
#include "game/character_switcher.h"
#include "game/interactable.h"
#include "game/moving_platform.h"
#include "game/pressure_plate.h"
#include "game/quest_manager.h"
#include "scenes/boss_arena.h"

namespace pexo::test {
namespace {

struct FactoryArena : PartyScene {
    FactoryArena()
        : PartyScene(rows(), entities(), BossArena::state("boss"),
                     [](Game& g) { g.add<BossArena>("boss"); }) {
        step(2);
        boss = game->objects.find<Boss>("boss");
    }
    static std::vector<std::string> rows() {
        std::vector<std::string> out;
        Json level = BossArena::level("boss");
        for (const Json& r : level["rows"])
            out.push_back(r.get<std::string>());
        return out;
    }
    static Json entities() { return BossArena::level("boss")["entities"]; }

    Interactable& it(const char* id) { return *game->inters.find(id); }
    // The controlled member of `kind` uses what stands at `id`.
    void use(const char* kind, const char* id) {
        game->switcher->set_active_kind(kind);
        active()->teleport(it(id).position);
        step(1);
        game->do_action();
        step(1);
    }
    Boss* boss = nullptr;
};

TEST(BossArena, CouplingsHatchAndCoolantMoveThePhases) {
    FactoryArena a;
    ASSERT_NE(a.boss, nullptr);
    EXPECT_TRUE(a.boss->active) << "the fight starts at once";
    EXPECT_FALSE(a.it("hatch").visible);

    a.use("orig", "cpl_l");
    EXPECT_TRUE(a.it("cpl_l").used);
    EXPECT_EQ(a.boss->phase, 1) << "one coupling is not enough";

    a.use("orig", "cpl_r");
    EXPECT_EQ(a.boss->phase, 2);
    EXPECT_EQ(a.game->quest->step, 14);
    EXPECT_TRUE(a.it("hatch").visible);
    Vec2 above = a.boss->position + Vec2{0, -250};
    EXPECT_EQ(a.it("hatch").position, above) << "above the boss's new place";

    a.use("tech", "hatch");
    EXPECT_EQ(a.boss->phase, 3);
    EXPECT_EQ(a.game->quest->step, 15);
    EXPECT_FALSE(a.it("hatch").visible);

    a.use("orig", "coolant");
    EXPECT_EQ(a.boss->core_open, 0.0f) << "only tech can sabotage it";
    EXPECT_FALSE(a.it("coolant").used);

    a.use("tech", "coolant");
    EXPECT_GT(a.boss->core_open, 6.9f);
    EXPECT_TRUE(a.it("coolant").used);
    // A core hit closes the core, but the terminal stays spent until its 7 s are over (the boss
    // rests meanwhile, so no hitstop stretches the time).
    a.boss->core_open = 0.0f;
    a.boss->active = false;
    a.step(60 * 6);
    EXPECT_TRUE(a.it("coolant").used);
    a.step(60);
    EXPECT_FALSE(a.it("coolant").used) << "re-armed 7 s after the sabotage";
}

TEST(BossArena, TheRiserRisesOnlyWhileItsPlateIsHeldInTheShieldPhase) {
    struct Case {
        int phase;
        bool on_plate;
        float hold;
    };
    for (Case c : {Case{1, true, 0}, Case{2, false, 0}, Case{2, true, 1}, Case{3, true, 0}}) {
        FactoryArena a;
        a.boss->set_phase(c.phase);
        Vec2 plate = a.game->plates.find("bp1")->position;
        a.active()->teleport(c.on_plate ? plate : plate + Vec2{-200, 0});
        a.step(10);
        auto* riser = a.game->objects.find<MovingPlatform>("riser");
        EXPECT_EQ(riser->hold_target, c.hold) << "phase " << c.phase << (c.on_plate ? " on" : " off");
    }
}

} // namespace
} // namespace pexo::test
