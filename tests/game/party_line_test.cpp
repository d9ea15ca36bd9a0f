// Where the party stands after a respawn or at an area's entry: on free ground inside the level,
// in the shipped levels and in fixtures made to trap it.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/game_manager.h"
#include "core/input_manager.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/tree.h"
#include "game/checkpoint.h"
#include "game/game.h"
#include "game/pexo.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

const Json SIX = {"orig", "tech", "sport", "power", "mini", "chaos"};
// Ten steps of the line.
constexpr float NEAR_ENTRY = 600.0f;

// A level file played with the whole party.
struct LevelScene {
    Input input;
    InputManager actions{input};
    Tree tree;
    Game* game = nullptr;
    explicit LevelScene(const std::string& text, int checkpoint = 0) {
        auto g = std::make_unique<Game>();
        g->level_override = text;
        Json s = GameManager::new_state();
        s["unlocked"] = SIX;
        s["checkpoint"] = checkpoint;
        g->state() = s;
        game = g.get();
        tree.set_root(std::move(g));
    }
};

int cell(float px) {
    return static_cast<int>(std::floor(px / LevelBuilder::T));
}

// Inside the level, and no body cell (the widest member, 44 x 98) is solid.
std::string misplaced(const Game& g, Vec2 at) {
    if (at.x < 0 || at.x > g.level_w || at.y < 0 || at.y > g.builder.h * LevelBuilder::T) return "outside";
    for (float x : {at.x - 21.0f, at.x, at.x + 21.0f})
        for (float y : {at.y - 1.0f, at.y - 50.0f, at.y - 97.0f})
            if (g.builder.is_solid(cell(x), cell(y))) return "in a wall";
    return "";
}

} // namespace

// The validator for every shipped level: each checkpoint and spawn has room for a party of six beside it.
TEST(PartyLine, EveryShippedEntryHasRoomForSix) {
    for (const std::string& name : Files::list_dir(Files::content_path("data"))) {
        auto text = Files::read_file(Files::content_path("data/" + name));
        ASSERT_TRUE(text) << name;
        LevelScene s(*text);
        std::vector<std::pair<std::string, Vec2>> points(s.game->spawns.begin(), s.game->spawns.end());
        for (auto& [id, c] : s.game->checkpoints)
            points.emplace_back("checkpoint " + std::to_string(id), s.game->checkpoint_pos(id));
        for (const auto& [what, p] : points) {
            std::vector<Vec2> line = s.game->party_line(p, 6);
            std::set<std::pair<float, float>> distinct;
            for (size_t i = 0; i < line.size(); ++i) {
                EXPECT_EQ(misplaced(*s.game, line[i]), "") << name << " " << what << " member " << i;
                // Beside the entry, not across a pit in another part of the level.
                EXPECT_LE(std::abs(line[i].x - p.x), NEAR_ENTRY) << name << " " << what << " member " << i;
                distinct.insert({line[i].x, line[i].y});
            }
            EXPECT_EQ(distinct.size(), 6u) << name << " " << what << ": too little room";
        }
    }
}

// The factory's own traps: the left edge behind checkpoint 0, a block behind 1, a pillar behind 6.
TEST(PartyLine, RespawnInTheFactoryPutsNobodyIntoAWallOrOutside) {
    auto text = Files::read_file(Files::content_path("data/factory.json"));
    ASSERT_TRUE(text);
    LevelScene s(*text);
    std::vector<int> ids{0};
    for (auto& [id, c] : s.game->checkpoints)
        ids.push_back(id);
    ASSERT_GE(ids.size(), 7u);
    for (int id : ids) {
        s.game->state()["checkpoint"] = id;
        s.game->respawn_all();
        for (auto& [kind, h] : s.game->pexos)
            EXPECT_EQ(misplaced(*s.game, h->position), "") << "checkpoint " << id << " " << kind;
    }
}

TEST(PartyLine, SkipsWallsAndDropsAndFallsBackToThePoint) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Vec2 point;
        std::vector<float> xs; // expected x of each of four members
    };
    const std::string floor(16, '#');
    const Case cases[] = {
        {"open floor: a step apart behind",
         {std::string(16, '.'), std::string(16, '.'), std::string(16, '.'), floor},
         {700, 192},
         {700, 640, 580, 520}},
        {"a pillar behind is skipped",
         {"..........#.....", "..........#.....", "..........#.....", floor},
         {800, 192},
         {800, 740, 560, 500}},
        {"a drop behind is skipped",
         {std::string(16, '.'), std::string(16, '.'), std::string(16, '.'), "##########...###"},
         {900, 192},
         {900, 840, 600, 540}},
        {"a pit too wide to jump back over ends that side: the party stands closer",
         {std::string(16, '.'), std::string(16, '.'), std::string(16, '.'), "#####.......####"},
         {900, 192},
         {900, 870, 840, 810}},
        {"a narrow ledge holds the party closer together",
         {std::string(16, '.'), std::string(16, '.'), std::string(16, '.'), ".......###......"},
         {544, 192},
         {544, 514, 484, 454}},
        {"the left edge: the rest stand ahead",
         {std::string(16, '.'), std::string(16, '.'), std::string(16, '.'), floor},
         {10, 192},
         {40, 100, 160, 220}},
        {"no room anywhere: everyone on the point",
         {"#.##", "#.##", "#.##", "####"},
         {96, 192},
         {96, 96, 96, 96}},
    };
    for (const Case& c : cases) {
        PartyScene s(c.rows, Json::array({spawn_at(c.point.x, c.point.y)}));
        std::vector<Vec2> line = s.game->party_line(c.point, 4);
        ASSERT_EQ(line.size(), 4u) << c.what;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(line[i].x, c.xs[i]) << c.what << " member " << i;
            EXPECT_FLOAT_EQ(line[i].y, c.point.y) << c.what;
        }
    }
}
