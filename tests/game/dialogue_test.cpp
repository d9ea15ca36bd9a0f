// The dialogue box in a real game scene: typing by code points, the press sequences, skip and
// choices, a new dialogue from a finished listener, input that closes a remark never also jumping,
// taps that the platform emulates, and running while paused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/font.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "game/dialogue_system.h"
#include "story_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

struct DialogueTest : StorySceneTest {
    void SetUp() override {
        StorySceneTest::SetUp();
        box = scene->game->dialogue;
        ASSERT_NE(box, nullptr);
        box->finished.connect(owner.handle(), [this] { ++ends; });
    }
    Vec2 box_centre() { return box->parts.panel->get_global_rect().center(); }

    DialogueSystem* box = nullptr;
    Node owner;
    int ends = 0;
};

std::string repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += unit;
    return s;
}

} // namespace

TEST_F(DialogueTest, RevealTakesTheSourceLengthOverFiftyFiveAndCountsCodePoints) {
    // 110 characters take 2 s; umlauts are one character each, not two bytes.
    for (const std::string& text : {repeat("a", 110), repeat("ä", 110)}) {
        box->start({{"Pexo", text}});
        scene->step(60);
        std::string half = box->shown_text();
        EXPECT_NEAR(static_cast<double>(utf8_decode(half).size()), 55.0, 2.0);
        EXPECT_EQ(utf8_decode(half).size() * (text[0] == 'a' ? 1 : 2), half.size()) << "a character was cut";
        scene->step(58);
        EXPECT_LT(box->reveal, 1.0f);
        scene->step(2);
        EXPECT_GE(box->reveal, 1.0f);
        EXPECT_EQ(box->shown_text(), text);
        box->skip();
    }
    // An empty line is complete after 1/55 s: not after one frame, after two.
    box->start({{"Pexo", ""}});
    scene->step(1);
    EXPECT_LT(box->reveal, 1.0f);
    scene->step(1);
    EXPECT_GE(box->reveal, 1.0f);
}

TEST_F(DialogueTest, PressesCompleteFirstThenMoveOn) {
    // Still typing: complete, then end.
    box->start({{"Pexo", "Hallo Technik-Pexo, alles klar bei dir?"}});
    tap("action");
    EXPECT_TRUE(box->active);
    EXPECT_GE(box->reveal, 1.0f);
    tap("jump");
    EXPECT_FALSE(box->active);
    EXPECT_EQ(ends, 1);
    // Fully shown: one press ends it; "ui_skip" moves a dialogue on too.
    box->start({{"Pexo", "Ja."}});
    scene->step(30);
    tap("ui_skip");
    EXPECT_FALSE(box->active);
    EXPECT_EQ(ends, 2);
}

TEST_F(DialogueTest, ChoiceLinesWaitForAPickAndSkipStopsThere) {
    box->start({{"Pexo", "Erst das hier."},
                {"Technik-Pexo", "Und jetzt?", {"Links", "Rechts"}},
                {"Pexo", "Gut gewählt."}});
    box->skip();
    EXPECT_EQ(box->idx, 1);
    EXPECT_GE(box->reveal, 1.0f); // shown complete
    ASSERT_EQ(box->choice_row->children().size(), 2u);
    EXPECT_TRUE(box->choice_row->visible);
    for (int i = 0; i < 3; ++i)
        tap(i % 2 ? "jump" : "action");
    EXPECT_EQ(box->idx, 1);
    box->skip(); // skipping on the choice line shows it again
    EXPECT_EQ(box->idx, 1);
    EXPECT_EQ(box->dump()["choices"], Json::array({"Links", "Rechts"}));
    auto* right = dynamic_cast<Button*>(box->choice_row->children()[1].get());
    ASSERT_NE(right, nullptr);
    right->pressed.emit();
    EXPECT_EQ(box->idx, 2);
    EXPECT_FALSE(box->choice_row->visible);
    tap("action");
    tap("action");
    EXPECT_FALSE(box->active);
    EXPECT_EQ(box->choice, 1); // the pick outlives the lines after it
    // A dialogue without a choice line ends at once when skipped.
    box->start({{"Pexo", "Eins."}, {"Pexo", "Zwei."}});
    box->skip();
    EXPECT_FALSE(box->active);
    EXPECT_EQ(box->choice, -1);
    EXPECT_EQ(ends, 2);
}

TEST_F(DialogueTest, ArrowKeysReachTheChoicesAndAcceptPicksOne) {
    // Keyboard and pad players pick with the arrows and Enter (or A); the skip button is no stop.
    box->start({{"Pexo", "Und jetzt?", {"Links", "Rechts"}}, {"Pexo", "Gut gewählt."}});
    scene->step(2);
    Gui::feed_action(scene->tree, "ui_right");
    EXPECT_EQ(Gui::focused(), box->choice_row->children()[0].get());
    Gui::feed_action(scene->tree, "ui_right");
    EXPECT_EQ(Gui::focused(), box->choice_row->children()[1].get());
    Gui::feed_action(scene->tree, "ui_accept");
    Gui::feed_action(scene->tree, "ui_accept", false);
    scene->step();
    EXPECT_EQ(box->choice, 1);
    EXPECT_EQ(box->idx, 1);
    EXPECT_TRUE(box->active);
}

TEST_F(DialogueTest, StartingAgainFromFinishedFadesInAndEndsOnce) {
    int second = 0;
    box->finished.connect(owner.handle(), [&] {
        if (second++ == 0) box->start({{"Sport-Pexo", "Noch was!", {"Ok"}}});
    });
    box->start({{"Pexo", "Eins.", {"A", "B"}}});
    box->pick(1);
    EXPECT_TRUE(box->active);
    EXPECT_EQ(box->choice, -1);
    EXPECT_TRUE(box->visible);
    EXPECT_FLOAT_EQ(box->parts.panel->modulate.a, 0.0f); // fading in anew
    scene->step(20);
    EXPECT_FLOAT_EQ(box->parts.panel->modulate.a, 1.0f);
    // Replacing lines while they show: one finished, when the new lines end.
    box->start({{"Pexo", "Neu."}});
    EXPECT_EQ(ends, 1);
    box->skip();
    EXPECT_EQ(ends, 2);
}

TEST_F(DialogueTest, ClosingARemarkNeverAlsoJumpsOrActs) {
    Pexo* a = scene->active();
    ASSERT_TRUE(a->on_floor);
    box->start({{"Pexo", "Nur eine Bemerkung."}});
    scene->step(60);
    scene->press("jump");
    scene->step(3);
    EXPECT_FALSE(box->active);
    EXPECT_TRUE(a->on_floor);
    EXPECT_GE(a->velocity.y, 0.0f);
    // The next fresh press jumps again.
    scene->release("jump");
    scene->step();
    tap("jump");
    EXPECT_LT(a->velocity.y, 0.0f);
}

TEST_F(DialogueTest, EmulatedMousePressesAreNoTaps) {
    box->start({{"Pexo", "Antippen zum Weiterlesen."}});
    scene->step(2);
    Vec2 at = box_centre();
    Gui::feed(scene->tree, UiEvent::mouse_button(at, true, UiEvent::LEFT, true));
    Gui::feed(scene->tree, UiEvent::mouse_button(at, false, UiEvent::LEFT, true));
    EXPECT_LT(box->reveal, 1.0f);
    Gui::feed(scene->tree, UiEvent::touch(0, at, true));
    Gui::feed(scene->tree, UiEvent::touch(0, at, false));
    EXPECT_GE(box->reveal, 1.0f);
    Gui::feed(scene->tree, UiEvent::mouse_button(at, true));
    Gui::feed(scene->tree, UiEvent::mouse_button(at, false));
    EXPECT_FALSE(box->active);
}

TEST_F(DialogueTest, KeepsTypingAndListeningWhilePaused) {
    scene->tree.paused = true;
    box->start({{"Pexo", repeat("x", 55)}});
    scene->step(61);
    EXPECT_GE(box->reveal, 1.0f);
    tap("action");
    EXPECT_FALSE(box->active);
    scene->tree.paused = false;
}
