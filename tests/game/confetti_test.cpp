// The chaos member's confetti bomb and the domino barrels it topples, in a real game scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/confetti_bomb.h"
#include "game/domino_barrel.h"
#include "game/game.h"
#include "game/pexo.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

constexpr float FLOOR = 512.0f;

// 60 x 16 cells, floor top at y 512; a wall at column 12 (x 768..832), a deep gap at columns 30-45
// (x 1920..2944) and a one-way ledge at row 6 (y 384) over columns 50-55.
std::vector<std::string> level() {
    std::vector<std::string> rows(8, std::string(60, '.'));
    for (int y = 0; y < 8; ++y)
        rows[y][12] = '#';
    rows[6].replace(50, 6, "======");
    std::string floor = std::string(30, '#') + std::string(16, '.') + std::string(14, '#');
    for (int y = 8; y < 16; ++y)
        rows.push_back(floor);
    return rows;
}

Json chaos() {
    return {{"unlocked", {"chaos"}}, {"active", "chaos"}};
}

std::vector<ConfettiBomb*> bombs(PartyScene& s) {
    std::vector<ConfettiBomb*> out;
    for (const auto& n : s.game->world->children())
        if (auto* b = dynamic_cast<ConfettiBomb*>(n.get()); b && !b->done) out.push_back(b);
    return out;
}

void tap(PartyScene& s) {
    s.press("action");
    s.step();
    s.release("action");
}

// Frames until the thrown bomb is gone, at most `limit`.
int frames_to_pop(PartyScene& s, int limit = 200) {
    for (int f = 1; f <= limit; ++f) {
        s.step();
        if (bombs(s).empty()) return f;
    }
    return -1;
}

Json barrel(float x) {
    return {{"kind", "barrel"}, {"pos", {x, FLOOR}}};
}

} // namespace

TEST(ConfettiBomb, ChaosThrowsOneBombPerCooldown) {
    PartyScene s(level(), Json::array({spawn_at(200, FLOOR)}), chaos());
    s.step(3);
    Pexo* p = s.active();
    tap(s);
    ASSERT_EQ(bombs(s).size(), 1u);
    ConfettiBomb* b = bombs(s)[0];
    EXPECT_GT(b->position.x, p->position.x);
    EXPECT_LT(b->vel.y, 0);
    EXPECT_GT(p->bomb_cd, 1.0f);
    s.step(10);
    tap(s);
    EXPECT_LE(bombs(s).size(), 1u) << "still cooling down";
}

TEST(ConfettiBomb, PopsOnAWallOnALedgeOrWhenItsFuseRunsOut) {
    struct Case {
        const char* where;
        Vec2 from;
        int facing;
        int min_frames, max_frames;
    };
    const Case cases[] = {
        {"against a wall", {740, FLOOR}, 1, 1, 3},
        // Falls onto the one-way ledge and pops on its top edge, well before the fuse.
        {"onto a one-way ledge", {3100, FLOOR}, 1, 10, 60},
        // Thrown over the gap, nothing stops it.
        {"into open air", {1900, FLOOR}, 1, 77, 80},
    };
    for (const Case& c : cases) {
        PartyScene s(level(), Json::array({spawn_at(c.from.x, c.from.y)}), chaos());
        s.step(2);
        Pexo* p = s.active();
        p->facing = c.facing;
        tap(s);
        ASSERT_EQ(bombs(s).size(), 1u) << c.where;
        Handle<ConfettiBomb> b = bombs(s)[0]->handle_as<ConfettiBomb>();
        Vec2 last = b.get()->position;
        int f = 0;
        for (f = 1; f <= 200 && b.get() && !b.get()->done; ++f) {
            last = b.get()->position;
            s.step();
        }
        EXPECT_GE(f, c.min_frames) << c.where;
        EXPECT_LE(f, c.max_frames) << c.where;
        if (std::string(c.where) == "onto a one-way ledge") {
            EXPECT_LT(last.y, 384 + 20) << "popped on the ledge's top edge";
            EXPECT_GT(last.y, 384 - 40);
        }
    }
}

TEST(DominoBarrel, APopToplesTheChainFromThereAndReportsItsTargetOnce) {
    Json ents = Json::array({spawn_at(200, FLOOR), barrel(1000), barrel(1200), barrel(1400), barrel(1600)});
    PartyScene s(level(), ents, chaos());
    std::vector<std::string> reported;
    s.game->chain_reached.connect(s.game->handle(), [&](std::string id) { reported.push_back(id); });
    s.step(2);
    auto barrels = s.game->objects.group<DominoBarrel>("barrel");
    ASSERT_EQ(barrels.size(), 4u);
    // A pop near the second barrel: it and the rest fall in turn, the first stays up.
    s.game->on_confetti({1200, FLOOR - 40});
    EXPECT_TRUE(barrels[1]->down);
    EXPECT_FALSE(barrels[2]->down);
    s.step(25);
    EXPECT_TRUE(barrels[2]->down);
    EXPECT_FLOAT_EQ(barrels[1]->ang, PI / 2);
    s.step(60);
    EXPECT_TRUE(barrels[3]->down);
    EXPECT_FALSE(barrels[0]->down);
    EXPECT_EQ(reported, std::vector<std::string>{"br2"});
    // Later pops near fallen barrels do nothing more.
    s.game->on_confetti({1600, FLOOR - 40});
    s.step(60);
    EXPECT_EQ(reported.size(), 1u);
}

TEST(DominoBarrel, ANextOneAlreadyDownOrFreedEndsTheChainQuietly) {
    Json ents = Json::array({spawn_at(200, FLOOR), barrel(1000), barrel(1100), barrel(1200)});
    PartyScene s(level(), ents, chaos());
    int reports = 0;
    s.game->chain_reached.connect(s.game->handle(), [&](std::string) { ++reports; });
    s.step(2);
    auto barrels = s.game->objects.group<DominoBarrel>("barrel");
    barrels[1]->down = true;
    barrels[0]->topple();
    // The last one falls mid-flight with its area (freed): its tween dies with it.
    barrels[2]->topple();
    s.step(5);
    barrels[2]->queue_free();
    s.step(60);
    EXPECT_EQ(reports, 0);
    // Already fallen on load: every barrel lies flat.
    Json st = chaos();
    st["flags"] = {{"br2", true}};
    PartyScene t(level(), ents, st);
    for (DominoBarrel* b : t.game->objects.group<DominoBarrel>("barrel")) {
        EXPECT_TRUE(b->down);
        EXPECT_FLOAT_EQ(b->ang, PI / 2);
    }
}

TEST(ConfettiBomb, ABombThrownNearABarrelPopsThereAndTopplesIt) {
    Json ents = Json::array({spawn_at(200, FLOOR), barrel(600)});
    PartyScene s(level(), ents, chaos());
    s.step(2);
    s.active()->facing = 1;
    tap(s);
    EXPECT_GT(frames_to_pop(s), 0);
    EXPECT_TRUE(s.game->objects.group<DominoBarrel>("barrel")[0]->down);
}
