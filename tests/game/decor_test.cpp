// Drawn decoration: conveyor arrows scroll with the belt, bridge decks wait hidden for their bridge,
// the girder falls over when its bridge is shown, the seagull bobs, and the market square dresses
// up with the city stage.

#include "game/decor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/random.h"
#include "engine/tree.h"
#include "game/city_deco.h"
#include "game/game.h"
#include "party_fixture.h"

using namespace pexo;

namespace {

// Every Decor below `n`, depth first.
void collect(Node* n, std::vector<Decor*>& out) {
    // A match is added before its children are visited, so results follow tree order. The scene
    // test relies on that when it tells the first belt from the second.
    if (auto* d = dynamic_cast<Decor*>(n)) out.push_back(d);
    for (auto& c : n->children())
        collect(c.get(), out);
}

// Returns plain pointers into the scene's tree; they are good only while that scene lives.
std::vector<Decor*> decor_of(Game& g, const std::string& kind) {
    std::vector<Decor*> all, out;
    collect(&g, all);
    for (Decor* d : all)
        if (d->kind == kind) out.push_back(d);
    return out;
}

} // namespace

TEST(DecorTest, ConveyorArrowsScrollWithTheBeltAndKeepClearOfTheEnds) {
    struct Case {
        float len, t, speed;
        std::vector<float> xs;
    };
    // Arrows stand 32 px apart and are shifted by t * speed, wrapped at that spacing. For t = 10
    // and speed -65 the shift is -650 = -20 * 32 - 10, so the first arrow moves from 32 to 22. A
    // 40 px belt has no room between its margins and gets none.
    const Case cases[] = {
        {192, 0.0f, 65, {32, 64, 96, 128, 160}},
        {192, 0.1f, 65, {38.5f, 70.5f, 102.5f, 134.5f}},         // 166.5 would sit in the right margin
        {192, 0.1f, -65, {25.5f, 57.5f, 89.5f, 121.5f, 153.5f}}, // running left: 6.5 px to the left
        {192, 10.0f, -65, {22, 54, 86, 118, 150}},               // far back in time still wraps onto the belt
        {64, 0.0f, 65, {32}},
        {40, 0.0f, 65, {}},
    };
    for (const Case& c : cases) {
        auto xs = Decor::arrow_xs(c.len, c.t, c.speed);
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(xs.size(), c.xs.size()) << c.len << " " << c.t << " " << c.speed;
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-3f) << c.t << " " << c.speed << " #" << i;
    }
}

TEST(DecorTest, ConveyorClockMovesArrowsByItsSpeed) {
    Decor d("conveyor", {320, 64}, -65);
    auto before = Decor::arrow_xs(d.size.x, d.t, d.speed);
    // A shift of 6.5 px is less than the 32 px spacing, so no arrow wraps and index 0 is still the
    // same arrow: 32 becomes 25.5.
    d.process(0.1f);
    auto after = Decor::arrow_xs(d.size.x, d.t, d.speed);
    ASSERT_FALSE(before.empty());
    // An arrow that stays on the belt has moved 6.5 px to the left.
    EXPECT_NEAR(after[0], before[0] - 6.5f, 1e-3f);
}

TEST(DecorTest, GirderFallsOnlyOnceFelledAndTakesFiveEighthsOfASecond) {
    Decor beam("beam", {256, 24});
    // A whole second passes without effect because the girder has not been felled; it stays
    // upright at minus a quarter turn.
    beam.process(1.0f);
    EXPECT_EQ(beam.fall_t, 0.0f);
    EXPECT_NEAR(Decor::beam_angle(beam.fall_t), -1.5707963f, 1e-5f);

    beam.fallen = true;
    // Half of 0.625 s. fall_t is the share of the fall that is done, not seconds, so it reads 0.5
    // here.
    beam.process(0.3125f);
    EXPECT_NEAR(beam.fall_t, 0.5f, 1e-5f);
    // Slow at first: halfway through the time it has turned well under half of the way.
    EXPECT_LT(Decor::beam_angle(beam.fall_t), -1.5707963f * 0.75f);
    beam.process(0.3125f);
    EXPECT_NEAR(beam.fall_t, 1.0f, 1e-5f);
    // Far more time than the fall needs: the share stops at exactly 1, so the girder can't turn
    // past flat.
    beam.process(1.0f);
    EXPECT_EQ(beam.fall_t, 1.0f);
    EXPECT_NEAR(Decor::beam_angle(beam.fall_t), 0.0f, 1e-6f);

    // Restored as already fallen, it lies flat at once.
    Decor restored("beam", {256, 24});
    restored.fallen = true;
    // Both fields are needed for a restored girder. With `fallen` alone it would start upright and
    // play the fall again.
    restored.fall_t = 1.0f;
    restored.process(1.0f / 60);
    EXPECT_EQ(Decor::beam_angle(restored.fall_t), 0.0f);
}

TEST(DecorTest, SeagullBobsThreePixels) {
    Decor gull("seagull");
    EXPECT_EQ(gull.bob(), 0.0f);
    // The values fit 3 * sin(2t): t = pi/4 gives the top, and pi/2 later, at 3pi/4, comes the
    // bottom. One full bob takes pi seconds.
    gull.process(3.14159265f / 4);
    EXPECT_NEAR(gull.bob(), 3.0f, 1e-4f);
    gull.process(3.14159265f / 2);
    EXPECT_NEAR(gull.bob(), -3.0f, 1e-4f);
}

TEST(DecorTest, SceneLooksOfBeltsBridgesBeamAndSeagull) {
    // Row 5 holds the belts. C covers columns 2 to 4, so that belt starts at (2 * 64, 5 * 64) =
    // (128, 320) and is 3 * 64 = 192 wide. K runs the other way.
    const std::vector<std::string> rows = {
        "....................", "....................", "....................", "....................",
        "....................", "..CCC.....KK........", "....................", "####################",
    };
    // The bridge without an id is looked up among the objects, while those with an id are found in
    // bridge_looks under it. The beam's target_x is a column, not pixels.
    Json ents = Json::array({
        {{"kind", "spawn"}, {"id", "start"}, {"pos", {100, 448}}},
        {{"kind", "bridge"}, {"w", 2}, {"pos", {704, 448}}},
        {{"kind", "bridge"}, {"id", "br1"}, {"w", 3}, {"pos", {900, 300}}},
        {{"kind", "beam"}, {"id", "br2"}, {"w", 4}, {"target_x", 14}, {"pos", {800, 400}}},
        {{"kind", "seagull_decor"}, {"pos", {300, 448}}},
    });
    test::PartyScene s(rows, ents);
    Game& g = *s.game;
    s.step();

    auto belts = decor_of(g, "conveyor");
    // Each run of equal cells becomes one belt, not one per cell.
    ASSERT_EQ(belts.size(), 2u);
    EXPECT_EQ(belts[0]->position, (Vec2{128, 320}));
    EXPECT_EQ(belts[0]->size, (Vec2{192, 64}));
    EXPECT_GT(belts[0]->speed, 0.0f);
    EXPECT_LT(belts[1]->speed, 0.0f);
    EXPECT_EQ(belts[0]->speed, -belts[1]->speed);

    Decor* factory_bridge = g.objects.find<Decor>("bridge");
    ASSERT_TRUE(factory_bridge);
    EXPECT_EQ(factory_bridge->kind, "bridge");
    EXPECT_FALSE(factory_bridge->visible);
    EXPECT_EQ(factory_bridge->position, (Vec2{704, 460}));

    // Checked with count first, because the [] below would add an empty entry for a missing id.
    ASSERT_TRUE(g.bridge_looks.count("br1"));
    Decor* br1 = g.bridge_looks["br1"].get();
    EXPECT_FALSE(br1->visible);
    EXPECT_EQ(br1->size, (Vec2{192, 24}));
    g.show_bridge("br1");
    EXPECT_TRUE(br1->visible);

    Decor* beam = g.objects.find<Decor>("beam");
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->kind, "beam");
    // target_x marks the middle of the span: 14 * 64 = 896, less half of the 256 px width, gives
    // 768. The entity's own x of 800 plays no part; its y does.
    EXPECT_EQ(beam->position, (Vec2{14 * 64 - 4 * 32, 400})); // left end of the span
    EXPECT_EQ(beam->size, (Vec2{256, 24}));
    g.show_bridge("br2");
    EXPECT_TRUE(beam->fallen);
    EXPECT_FALSE(g.bridge_looks["br2"]->visible); // the girder is that span's deck
    // 40 steps are about 0.67 s, just over the 0.625 s the fall takes.
    s.step(40);
    EXPECT_EQ(beam->fall_t, 1.0f);

    auto gulls = decor_of(g, "seagull");
    ASSERT_EQ(gulls.size(), 1u);
    EXPECT_EQ(gulls[0]->position, (Vec2{300, 448}));
}

TEST(CityDecoTest, StageAndGarlandsChooseWhatHangsAndStands) {
    using L = CityDeco::Layout;
    // Counts the strings whose garland flag equals the argument, so `false` counts the other
    // strings. The comparison adds 0 or 1.
    auto count = [](const L& l, bool garland) {
        int n = 0;
        for (auto& s : l.strings)
            n += s.garland == garland;
        return n;
    };
    L bare = CityDeco::layout(0, 0);
    EXPECT_TRUE(bare.strings.empty() && bare.items.empty() && bare.bulbs.empty());

    L one = CityDeco::layout(1, 0);
    EXPECT_EQ(count(one, false), 3);
    EXPECT_TRUE(one.items.empty() && one.bulbs.empty());

    L two = CityDeco::layout(2, 3);
    EXPECT_EQ(count(two, true), 3);
    std::vector<std::pair<float, float>> spans;
    std::vector<float> heights;
    for (auto& s : two.strings)
        if (s.garland) {
            spans.emplace_back(s.x0, s.x1);
            heights.push_back(s.y);
        }
    // Each garland starts where the one before ends, at the middle of a cell: 1056 = 16 * 64 + 32.
    EXPECT_EQ(spans, (std::vector<std::pair<float, float>>{{224, 1056}, {1056, 2016}, {2016, 3424}}));
    EXPECT_EQ(heights, (std::vector<float>{300, 410, 410})); // the first one highest
    for (auto& it : two.items)
        EXPECT_EQ(it.kind, "flowers");

    L four = CityDeco::layout(4, 4);
    // Both start as the opposite of what is expected, so a flag missing from the layout fails the
    // test too.
    bool flag8_flipped = false, flag89_flipped = true;
    for (auto& it : four.items) {
        if (it.kind == "flag" && it.foot.x == 8 * 64 + 32) flag8_flipped = it.flip;
        if (it.kind == "flag" && it.foot.x == 89 * 64 + 32) flag89_flipped = it.flip;
    }
    EXPECT_TRUE(flag8_flipped);
    EXPECT_FALSE(flag89_flipped);
    ASSERT_FALSE(four.bulbs.empty());
    EXPECT_EQ(four.bulbs.front().p.x, 6 * 64);
    EXPECT_EQ(four.bulbs.back().p.x, 102 * 64);
}

TEST(CityDecoTest, StringSagsAsAParabolaAndItemsHangEvenly) {
    // Runs from x 100 to 300 at height 400, sags 50 px and carries 10 items.
    CityDeco::String s{100, 300, 400, 50, 10, false};
    auto pts = CityDeco::string_points(s);
    ASSERT_EQ(pts.size(), static_cast<size_t>(CityDeco::STRING_POINTS));
    EXPECT_EQ(pts.front(), (Vec2{100, 400}));
    EXPECT_NEAR(pts.back().x, 300, 1e-3f);
    EXPECT_NEAR(pts.back().y, 400, 1e-3f);
    EXPECT_NEAR(pts[8].y, 450, 1e-3f); // deepest in the middle
    // Ten items over 200 px get 20 px each and hang in the middle of their share, so the first is
    // at 110 and the last at 290.
    EXPECT_NEAR(CityDeco::hang_point(s, 0).x, 110, 1e-3f);
    EXPECT_NEAR(CityDeco::hang_point(s, 9).x, 290, 1e-3f);
    // The first item is 0.9 of the half width from the middle, and 0.9 squared is 0.81. The string
    // has sagged 50 * 0.19 = 9.5 px there, so y is 409.5.
    EXPECT_NEAR(CityDeco::hang_point(s, 0).y, 400 + 50 * (1 - 0.81f), 1e-3f);
}

TEST(CityDecoTest, FireworksOnlyAtTheLastStageAndEachFadesWithinItsLife) {
    for (int stage : {3, 4}) {
        // A fixed seed gives the same bursts on each run. The generator is declared before the
        // decoration that points to it and so outlives it.
        Rng rng(7);
        CityDeco d;
        d.stage = stage;
        d.rng = &rng;
        bool seen = false;
        for (int i = 0; i < 600; ++i) {
            d.process(1.0f / 60);
            // Remembers any burst over the ten simulated seconds, since bursts come and go.
            seen = seen || !d.bursts.empty();
            for (auto& b : d.bursts) {
                // A burst that reaches its life must be gone by the time process returns, so none
                // with t at the limit may be seen here.
                EXPECT_LT(b.t, CityDeco::BURST_LIFE);
                EXPECT_GE(b.p.x, 10 * 64.0f);
                EXPECT_LT(b.p.x, 100 * 64.0f);
                EXPECT_GE(b.p.y, 40.0f);
                EXPECT_LT(b.p.y, 260.0f);
            }
        }
        EXPECT_EQ(seen, stage == 4) << stage;
    }
}
