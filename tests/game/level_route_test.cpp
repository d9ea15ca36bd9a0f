// The factory's hurdles played with the real party member on the shipped level file: the jumps the
// route needs are possible for the members who must take them, and the gap that only the sport clone
// may cross stays too wide for the original.

#include <gtest/gtest.h>

#include "engine/files.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

std::vector<std::string> level_rows(const Json& level) {
    std::vector<std::string> rows;
    for (const Json& r : level["rows"])
        rows.push_back(r.get<std::string>());
    return rows;
}

struct Hop {
    const char* name;
    const char* kind;
    float start_x, ground_y; // where the member stands before the run-up
    float jump_x;            // it jumps once its x passes this
    bool double_jump;
    int air_dashes;
    float land_x, land_y; // the far side: on the floor at land_y beyond land_x
    bool makes_it;
    const char* level = "factory";
};

class FactoryHops : public testing::TestWithParam<Hop> {};

TEST_P(FactoryHops, RunAndJump) {
    const Hop& h = GetParam();
    std::optional<std::string> text =
        Files::read_file(std::string(PEXO_SOURCE_DIR) + "/data/" + h.level + ".json");
    ASSERT_TRUE(text);
    Json level = Json::parse(*text);
    // Only the ground matters here; the entities would put objects in the way.
    PartyScene s(level_rows(level), Json::array({spawn_at(h.start_x, h.ground_y)}),
                 {{"unlocked", {h.kind}}, {"active", h.kind}});
    Pexo* p = s.active();
    s.step(10);
    ASSERT_TRUE(p->on_floor);
    s.press("move_right");
    bool jumped = false, second = false, airborne = false;
    int dashes = 0;
    for (int i = 0; i < 240; ++i) {
        if (!jumped && p->position.x >= h.jump_x) {
            s.press("jump");
            jumped = true;
        } else if (jumped && h.double_jump && !second && p->velocity.y >= 0.0f) {
            s.release("jump");
            s.step();
            s.press("jump");
            second = true;
        } else if (jumped && dashes < h.air_dashes && !p->on_floor && p->velocity.y >= 0.0f &&
                   p->dash_cd <= 0.0f) {
            s.press("action");
            s.step();
            s.release("action");
            ++dashes;
        }
        s.step();
        airborne = airborne || (jumped && !p->on_floor);
        if (airborne && p->on_floor) break;
    }
    bool landed = p->on_floor && std::abs(p->position.y - h.land_y) < 1.0f && p->position.x >= h.land_x;
    EXPECT_EQ(landed, h.makes_it) << "at " << p->position.x << ", " << p->position.y;
}

// Factory floor at y 768; the gap's edges at y 576, the gap from x 10176 to 10688.
INSTANTIATE_TEST_SUITE_P(
    Route, FactoryHops,
    testing::Values(Hop{"first_pit_orig", "orig", 700, 768, 810, false, 0, 960, 768, true},
                    Hop{"first_pit_tech", "tech", 700, 768, 810, false, 0, 960, 768, true},
                    Hop{"step_up_orig", "orig", 1000, 768, 1090, false, 0, 1152, 640, true},
                    Hop{"three_tile_pit_orig", "orig", 2200, 768, 2330, false, 0, 2560, 768, true},
                    Hop{"three_tile_pit_tech", "tech", 2200, 768, 2330, false, 0, 2560, 768, true},
                    Hop{"gap_orig_with_dashes", "orig", 9888, 576, 10160, false, 2, 10688, 576, false},
                    Hop{"gap_sport_double_jump_dash", "sport", 9888, 576, 10160, true, 1, 10688, 576, true}),
    [](const testing::TestParamInfo<Hop>& i) { return std::string(i.param.name); });

// The roofs at y 768: the lift bridge's gap from x 1472 to 2368 and the girder's from 3328 to 4160 keep
// even the sport clone back, so the barrels and the turret wait for their bridges.
INSTANTIATE_TEST_SUITE_P(
    Roof, FactoryHops,
    testing::Values(Hop{"bridge_gap_sport", "sport", 1150, 768, 1460, true, 1, 2368, 768, false, "roof"},
                    Hop{"girder_gap_sport", "sport", 3000, 768, 3316, true, 1, 4160, 768, false, "roof"}),
    [](const testing::TestParamInfo<Hop>& i) { return std::string(i.param.name); });

} // namespace
