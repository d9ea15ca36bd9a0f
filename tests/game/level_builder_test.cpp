/*
 * Checks how a level's text becomes a grid and what is then read from that grid: solid cells,
 * tiles, belts and background layers. Most tests build a few rows in code and pass them through
 * parse_level, as the queries only make sense after a successful parse. Two tables hold the bulk
 * of the cases, one for the tile chosen by theme and neighbours, one for damaged input. Tests that
 * expect errors silence the log, which is shared by the whole program, and switch it on again
 * afterwards.
 */
#include "game/level_builder.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/node.h"

using namespace pexo;

namespace {

// Takes the width from the first row, so all rows should be equally long; others would be cut or
// padded by the parser. With no theme given the key is left out, which lets a test see the
// default.
LevelBuilder level(const std::vector<std::string>& rows, const std::string& theme = "") {
    Json j = {{"w", rows.empty() ? 0 : rows[0].size()}, {"h", rows.size()}, {"rows", rows}};
    if (!theme.empty()) j["theme"] = theme;
    LevelBuilder b;
    EXPECT_TRUE(b.parse_level(j.dump(), "fixture"));
    return b;
}

// A tile as "e<n>" (early atlas) or "l<n>" (late atlas), "" for none; a trailing "/" marks one-way.
std::string tile_name(const LevelBuilder& b, int x, int y) {
    auto t = b.tile_at(x, y);
    if (!t) return "";
    return (t->late ? "l" : "e") + std::to_string(t->index) + (t->one_way ? "/" : "");
}

} // namespace

TEST(LevelBuilderTest, DefaultsAndOutsideCells) {
    LevelBuilder b = level({"...", ".=.", "###"});
    EXPECT_EQ(b.theme, "factory");
    EXPECT_EQ(LevelBuilder::far_picture(b.theme), "assets/bg/far.png");
    // One cell beyond each side of the 3 by 3 grid. Everything outside counts as '#', so the level
    // is closed all round.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {3, 0}, {0, 3}}) {
        EXPECT_EQ(b.cell(x, y), '#');
        EXPECT_TRUE(b.is_solid(x, y));
        EXPECT_TRUE(b.is_standable(x, y));
    }
    EXPECT_FALSE(b.is_solid(1, 1));
    // The '=' at (1, 1) carries someone standing on it but is not solid, so the two queries must
    // differ here.
    EXPECT_TRUE(b.is_standable(1, 1));
    EXPECT_FALSE(b.is_standable(0, 0));
}

struct TileCase {
    const char* name;
    std::string theme;
    std::vector<std::string> rows;
    int x, y;
    std::string tile;
};

class TileTable : public testing::TestWithParam<TileCase> {};

TEST_P(TileTable, PicksTheTile) {
    const TileCase& c = GetParam();
    LevelBuilder b = level(c.rows, c.theme);
    EXPECT_EQ(tile_name(b, c.x, c.y), c.tile);
}

// Nine rows so that row 7 and row 8 can both be surfaces.
std::vector<std::string> rows_with(int y, const std::string& row) {
    // The rows are three cells wide, so the row passed in must be as well, and y must lie between
    // 0 and 8.
    std::vector<std::string> r(9, "...");
    r[y] = row;
    return r;
}

// Ground gets its surface tile only if the cell above is open. Row 0 has the solid outside above
// it and is therefore fill, and so is ground under a belt, although the belt itself has no tile.
// In the workshop the surface also depends on the row: e3 in row 7, e6 in row 8.
INSTANTIATE_TEST_SUITE_P(
    LevelBuilder, TileTable,
    testing::Values(TileCase{"row0_is_fill", "factory", {"#..", "#.."}, 0, 0, "e1"},
                    TileCase{"surface", "factory", {"...", "#.."}, 0, 1, "e0"},
                    TileCase{"fill_under_surface", "factory", {"#..", "#.."}, 0, 1, "e1"},
                    TileCase{"workshop_row7_surface", "workshop", rows_with(7, "#.."), 0, 7, "e3"},
                    TileCase{"workshop_row8_surface", "workshop", rows_with(8, "#.."), 0, 8, "e6"},
                    TileCase{"city_surface", "city", {"...", "#.."}, 0, 1, "e4"},
                    TileCase{"roof_fill", "roof", {"#..", "#.."}, 0, 1, "e5"},
                    TileCase{"alt_ground_early", "harbor", {"...", "%.."}, 0, 1, "e6"},
                    TileCase{"oneway_factory", "factory", {"...", "=.."}, 0, 1, "e2/"},
                    TileCase{"oneway_city", "city", {"...", "=.."}, 0, 1, "e7/"},
                    TileCase{"oneway_night", "night", {"...", "=.."}, 0, 1, "l5/"},
                    TileCase{"strand_alt_is_oneway", "strand", {"...", "%.."}, 0, 1, "l8/"},
                    TileCase{"palace_alt_is_ground", "palace", {"...", "%.."}, 0, 1, "l12"},
                    TileCase{"plaza_uses_wohn", "plaza", {"...", "#.."}, 0, 1, "l0"},
                    TileCase{"control_set7_fill", "control", {"#..", "#.."}, 0, 1, "l22"},
                    TileCase{"belt_has_no_tile", "factory", {"...", "C.."}, 0, 1, ""},
                    TileCase{"under_belt_is_fill", "factory", {"C..", "#.."}, 0, 1, "e1"}),
    [](const testing::TestParamInfo<TileCase>& i) { return std::string(i.param.name); });

TEST(LevelBuilderTest, StrandAltGroundStaysSolidForQueries) {
    // The same cell gets a one-way tile in the table above, yet is_solid still has to answer true
    // for it.
    LevelBuilder b = level({"...", "%.."}, "strand");
    EXPECT_TRUE(b.is_solid(0, 1));
}

TEST(LevelBuilderTest, BeltRunsSplitByLetterAndGap) {
    // Cells 0 to 2 are C, 3 and 4 are K, then come 6 and 7, and 9 alone. A change of letter ends a
    // run just as a gap does, because C moves at 130 and K at -130.
    LevelBuilder b = level({"CCCKK.CC.C"});
    auto runs = b.belt_runs();
    // Stops the test on a wrong count, as the lines below index up to runs[3].
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].x0, 0);
    EXPECT_EQ(runs[0].n, 3);
    EXPECT_FLOAT_EQ(runs[0].speed, 130.0f);
    EXPECT_EQ(runs[1].x0, 3);
    EXPECT_EQ(runs[1].n, 2);
    EXPECT_FLOAT_EQ(runs[1].speed, -130.0f);
    EXPECT_EQ(runs[2].x0, 6);
    EXPECT_EQ(runs[3].x0, 9);
    EXPECT_EQ(runs[3].n, 1);
}

TEST(LevelBuilderTest, BackgroundPictures) {
    EXPECT_EQ(LevelBuilder::far_picture("workshop"), "assets/bg/home.png");
    EXPECT_EQ(LevelBuilder::far_picture("control"), "assets/bg/palace.png");
    EXPECT_EQ(LevelBuilder::far_picture("snow"), "assets/bg/snow.png");
    // A theme that is not known falls back to the factory's picture.
    EXPECT_EQ(LevelBuilder::far_picture("moon"), "assets/bg/far.png");
}

struct BadLevel {
    const char* name;
    std::string text;
    bool accepted;
    std::vector<std::string> rows; // the repaired grid when accepted
};

class MalformedLevels : public testing::TestWithParam<BadLevel> {};

TEST_P(MalformedLevels, AreRepairedOrRejected) {
    const BadLevel& c = GetParam();
    set_log_quiet(true);
    // The error count is global, so it is cleared to make sure that the errors counted below come
    // from this case.
    reset_error_count();
    LevelBuilder b;
    bool ok = b.parse_level(c.text, "fixture");
    set_log_quiet(false);
    EXPECT_EQ(ok, c.accepted);
    // Repaired levels must report an error too, so that a damaged file is noticed even though it
    // loads.
    EXPECT_GE(error_count(), 1);
    if (ok) {
        EXPECT_EQ(b.rows, c.rows);
        // None of the texts has an "entities" key, so the parser must supply the empty list
        // itself.
        EXPECT_TRUE(b.data["entities"].is_array());
    } else {
        EXPECT_EQ(b.w, 0);
    }
}

// A size that is missing, not a number, not positive or far too large rejects the level. Faulty
// rows are repaired: short ones are filled with '.', long ones cut, and missing or non-string ones
// become empty. In "#ä" the second letter takes two bytes, so the row already fills its width of
// 3, and each of those bytes turns into '.'.
INSTANTIATE_TEST_SUITE_P(
    LevelBuilder, MalformedLevels,
    testing::Values(BadLevel{"not_json", "{", false, {}}, BadLevel{"no_rows", R"({"w":2,"h":1})", false, {}},
                    BadLevel{"zero_width", R"({"w":0,"h":1,"rows":[""]})", false, {}},
                    BadLevel{"negative_height", R"({"w":2,"h":-3,"rows":[]})", false, {}},
                    BadLevel{"absurd_size", R"({"w":20000,"h":2,"rows":[]})", false, {}},
                    BadLevel{"string_size", R"({"w":"2","h":1,"rows":["##"]})", false, {}},
                    BadLevel{
                        "short_and_long_rows", R"({"w":3,"h":2,"rows":["#","####"]})", true, {"#..", "###"}},
                    BadLevel{"missing_rows", R"({"w":2,"h":3,"rows":["##"]})", true, {"##", "..", ".."}},
                    BadLevel{"non_string_row", R"({"w":2,"h":1,"rows":[7]})", true, {".."}},
                    BadLevel{"not_ascii", R"({"w":3,"h":1,"rows":["#ä"]})", true, {"#.."}}),
    [](const testing::TestParamInfo<BadLevel>& i) { return std::string(i.param.name); });

TEST(LevelBuilderTest, MissingFileIsAnError) {
    set_log_quiet(true);
    LevelBuilder b;
    EXPECT_FALSE(b.load_level("/nonexistent/level.json"));
    set_log_quiet(false);
}

// The lowest quality keeps only the far picture: the mid layers cost a large share of the frame.
TEST(LevelBuilderTest, LowQualityDropsTheMidLayer) {
    for (const char* theme : {"factory", "night"}) {
        LevelBuilder b = level({"....", "####"}, theme);
        for (int quality : {0, 1, 2}) {
            // A new root for each quality, so the layers of one round are not counted in the next.
            Node root;
            b.build_parallax(&root, quality);
            int mids = 0;
            for (const auto& c : root.children())
                mids += c->name() == "Mid" ? 1 : 0;
            EXPECT_EQ(mids, quality >= 1 ? 1 : 0) << theme << " at quality " << quality;
            // The far picture must be the first child at each quality, also when it is the only
            // layer left.
            EXPECT_EQ(root.child(0)->name(), "Far");
        }
    }
}
