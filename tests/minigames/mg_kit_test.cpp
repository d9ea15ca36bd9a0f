// The shared kit: confetti fades over its last half second and dies, a bubble's tail stays inside
// its box, and every text the two panels show has its English entry.

#include <gtest/gtest.h>

#include "core/json_read.h"
#include "engine/files.h"
#include "minigames/basket_game.h"
#include "minigames/cafe_game.h"
#include "minigames/mg_kit.h"
#include "minigames/raft_game.h"
#include "minigames/sled_game.h"

using namespace pexo;

TEST(MgKit, ConfettiFadesOverItsLastHalfSecondThenGoes) {
    MgKit::Confetti c;
    // Alpha is the remaining life divided by 0.5 and capped at 1, so 0.25 gives 0.5 and 1.5 gives
    // 1.
    c.life = 0.25f;
    EXPECT_FLOAT_EQ(MgKit::confetti_alpha(c), 0.5f);
    c.life = 1.5f;
    EXPECT_FLOAT_EQ(MgKit::confetti_alpha(c), 1.0f);

    std::vector<MgKit::Confetti> list;
    MgKit::confetti_burst(list, {100, 100}, 10, 700);
    ASSERT_EQ(list.size(), 10u);
    for (const auto& p : list) {
        EXPECT_LT(p.v.y, 0.0f) << "bursts upward";
        // The slowest piece flies at 0.35 * 700 = 245; the 0.01 allows for float rounding.
        EXPECT_GE(p.v.length(), 0.35f * 700 - 0.01f);
    }
    // A step of 0.02 takes this piece below zero, while the other nine have life left.
    list.front().life = 0.01f;
    MgKit::confetti_step(list, 0.02f);
    EXPECT_EQ(list.size(), 9u);
}

// The box spans x 100 to 300 and the tail keeps 24 from either side, so targets at 20 and 400 give
// 124 and 276, while 180 lies within and stays.
TEST(MgKit, ABubbleTailStaysInsideItsBox) {
    Rect2 box{100, 50, 200, 60};
    EXPECT_FLOAT_EQ(MgKit::tail_x(box, {20, 140}), 124);
    EXPECT_FLOAT_EQ(MgKit::tail_x(box, {400, 140}), 276);
    EXPECT_FLOAT_EQ(MgKit::tail_x(box, {180, 140}), 180);
}

TEST(MgKit, EveryShownTextHasAnEnglishEntry) {
    auto text = Files::read_file(Files::content_path("i18n/en.json"));
    ASSERT_TRUE(text);
    // Unreadable JSON becomes null, which contains no key, so each text then fails by name instead
    // of the test crashing.
    Json en = parse_json(*text).value_or(Json());
    // The shown text itself is the key. A new list of texts has to be added here, or its entries
    // go unchecked.
    std::vector<const char*> all{BasketGame::CHAOS_START, BasketGame::CHAOS_HALF};
    all.insert(all.end(), BasketGame::TEXTS.begin(), BasketGame::TEXTS.end());
    all.insert(all.end(), BasketGame::CHAOS_MISS.begin(), BasketGame::CHAOS_MISS.end());
    all.insert(all.end(), BasketGame::CHAOS_HIT.begin(), BasketGame::CHAOS_HIT.end());
    all.insert(all.end(), BasketGame::CHAOS_SWISH.begin(), BasketGame::CHAOS_SWISH.end());
    all.insert(all.end(), BasketGame::CHAOS_COMBO.begin(), BasketGame::CHAOS_COMBO.end());
    all.insert(all.end(), CafeGame::TEXTS.begin(), CafeGame::TEXTS.end());
    all.insert(all.end(), CafeGame::ITEMS.begin(), CafeGame::ITEMS.end());
    all.insert(all.end(), SledGame::TEXTS.begin(), SledGame::TEXTS.end());
    all.insert(all.end(), RaftGame::TEXTS.begin(), RaftGame::TEXTS.end());
    for (const char* s : all)
        EXPECT_TRUE(en.contains(s)) << s;
}
