/*
 * Drives the language picker with key actions and touches and checks which card is selected, what
 * is stored and what is reported. Each test calls show(), which builds a Loc over the test's own
 * SaveManager and adds a picker whose chosen signal is collected in emitted. Time moves only
 * through step() and run(), so a test must run long enough for a fade or the picking animation
 * before it reads an alpha value or expects the signal. The stored language and the reported one
 * are checked separately, because they change at different moments and can differ.
 */
#include "core/loc.h"
#include "core/save_manager.h"
#include "engine/ui/label.h"
#include "ui/language_picker.h"
#include "ui/tap_button.h"
#include "ui_fixture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace pexo::test {
namespace {

class LanguagePickerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "pexo_picker_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
        saves = std::make_unique<SaveManager>(dir);
        saves->load_settings();
    }
    void TearDown() override {
        // The pickers leave the tree before the Loc and the SaveManager they were shown with are
        // destroyed.
        tree.set_root(std::make_unique<Node>());
        tree.end_of_frame();
        loc.reset();
        saves.reset();
        // With an error code a directory that can't be removed doesn't throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        UiTest::TearDown();
    }

    LanguagePicker* show(const std::string& system = "de", const std::string& audit = "") {
        // Assigning a new Loc would construct it while the old one still lives; the reset first
        // keeps it to one at a time.
        loc.reset();
        Loc::Options o;
        o.system_language = system;
        o.audit_out = audit;
        loc = std::make_unique<Loc>(*saves, o);
        auto* p = tree.root()->add<LanguagePicker>();
        p->chosen.connect({}, [this](const std::string& c) { emitted.push_back(c); });
        return p;
    }
    // Turns seconds into steps at 60 per second. Adding 0.5 rounds to the nearest whole step, so a
    // float product just under 36 for 0.6 s still gives 36 steps.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            step();
    }
    // Press and release are fed at the card's centre with no step between them, so the animation
    // does not advance during a tap.
    void tap(Control* c, int finger = 0) {
        Rect2 r = c->get_global_rect();
        Vec2 at = r.pos + r.size * 0.5f;
        Gui::feed(tree, UiEvent::touch(finger, at, true));
        Gui::feed(tree, UiEvent::touch(finger, at, false));
    }

    std::unique_ptr<SaveManager> saves;
    std::unique_ptr<Loc> loc;
    std::vector<std::string> emitted;
    std::string dir;
};

// A stored language wins over the system's, and a system language without a card, such as "fr",
// falls back to "de".
TEST_F(LanguagePickerTest, PreselectsTheCurrentLanguage) {
    struct Case {
        const char* system;
        const char* stored; // "" : none yet
        const char* selected;
    } cases[] = {
        {"en", "", "en"}, {"fr", "", "de"}, {"de", "", "de"}, {"fr", "en", "en"}, {"en", "de", "de"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.system) + "/" + c.stored);
        if (*c.stored) saves->set_setting("language", c.stored);
        LanguagePicker* p = show(c.system);
        EXPECT_EQ(p->sel, c.selected);
        EXPECT_TRUE(emitted.empty());
        tree.root()->remove_child(p);
        // Clears what this case stored, so the next one starts from its own row.
        saves->set_setting("language", "");
    }
}

TEST_F(LanguagePickerTest, BuildsTwoFixedTextCardsOnTheGlassPanel) {
    LanguagePicker* p = show();
    ASSERT_EQ(p->cards.size(), 2u);
    struct Card {
        const char* code;
        const char* name;
    } expect[] = {{"de", "Deutsch"}, {"en", "English"}};
    auto it = p->cards.begin();
    for (const Card& c : expect) {
        SCOPED_TRACE(c.code);
        TapButton* card = (it++)->second;
        EXPECT_EQ(card->name(), std::string("lang_") + c.code);
        EXPECT_EQ(card->focus_mode, Control::FocusMode::None);
        auto* name = dynamic_cast<Label*>(card->find_child("Name"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->shown_text(), c.name);
    }
    // Shown in both languages: switching the language leaves the texts alone.
    loc->set_language("en");
    step();
    auto* title = dynamic_cast<Label*>(p->find_child("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->shown_text(), LanguagePicker::TITLE);
    // 36 steps let the fade-in end; the exact values below would not hold earlier.
    run(0.6f);
    EXPECT_FLOAT_EQ(p->glass()->modulate.a, 1.0f);
    EXPECT_FLOAT_EQ(p->glass()->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(p->holder("en")->modulate.a, 1.0f);
    EXPECT_EQ(p->cards.at("de")->get_size(), LanguagePicker::CARD_SIZE);
}

TEST_F(LanguagePickerTest, CardsFadeInOneAfterTheOther) {
    LanguagePicker* p = show();
    // 12 steps in, the first card is partly visible while the second still waits for its own
    // start.
    run(0.2f);
    EXPECT_GT(p->holder("de")->modulate.a, 0.0f);
    EXPECT_FLOAT_EQ(p->holder("en")->modulate.a, 0.0f);
}

TEST_F(LanguagePickerTest, KeysMoveTheSelectionAndAcceptPicksOnce) {
    LanguagePicker* p = show("de");
    step();
    Gui::feed_action(tree, "ui_right");
    EXPECT_EQ(p->sel, "en");
    Gui::feed_action(tree, "ui_left");
    EXPECT_EQ(p->sel, "de");
    Gui::feed_action(tree, "ui_right");
    Gui::feed_action(tree, "ui_accept");
    // The pick is locked in at once, although the signal comes only after the animation.
    EXPECT_TRUE(p->done);
    // During the picking animation nothing else counts.
    run(0.1f);
    Gui::feed_action(tree, "ui_left");
    Gui::feed_action(tree, "ui_accept");
    tap(p->cards.at("de"));
    EXPECT_EQ(p->sel, "en");
    // The setting is already written 0.1 s after the pick, while the signal is still to come; it
    // has arrived by 0.5 s.
    EXPECT_EQ(saves->settings.value("language", ""), "en");
    EXPECT_TRUE(emitted.empty());
    run(0.4f);
    EXPECT_EQ(emitted, std::vector<std::string>{"en"});
    EXPECT_FLOAT_EQ(p->modulate.a, 0.0f);
    // Runs on past the end to show that the signal does not come a second time.
    run(0.5f);
    EXPECT_EQ(emitted, std::vector<std::string>{"en"});
}

TEST_F(LanguagePickerTest, ATouchOnACardPicksItOnce) {
    LanguagePicker* p = show("en");
    run(0.6f);
    tap(p->cards.at("de"), 0);
    // A second finger on the other card with no step in between: the first pick already counts, so
    // this one is ignored.
    tap(p->cards.at("en"), 1);
    run(0.6f);
    EXPECT_EQ(emitted, std::vector<std::string>{"de"});
    EXPECT_EQ(loc->chosen(), "de");
}

TEST_F(LanguagePickerTest, AcceptRightAwayPicksThePreselectedLanguage) {
    LanguagePicker* p = show("en");
    // No step has run yet, so the cards have not faded in; accepting must work all the same.
    Gui::feed_action(tree, "ui_accept");
    EXPECT_TRUE(p->done);
    run(0.6f);
    EXPECT_EQ(emitted, std::vector<std::string>{"en"});
}

TEST_F(LanguagePickerTest, AuditModeStoresEnglishButReportsThePickedCard) {
    // A path in audit_out turns the audit mode on. The signal then carries the picked "de" while
    // the setting holds "en".
    LanguagePicker* p = show("de", dir + "audit.tsv");
    run(0.6f);
    tap(p->cards.at("de"));
    run(0.6f);
    EXPECT_EQ(emitted, std::vector<std::string>{"de"});
    EXPECT_EQ(saves->settings.value("language", ""), "en");
}

TEST_F(LanguagePickerTest, TheSelectedCardPulsesUntilPicked) {
    LanguagePicker* p = show("de");
    run(0.5f);
    Color de = p->cards.at("de")->modulate, en = p->cards.at("en")->modulate;
    // The pulse takes red below 1 and leaves green alone, so red tells the selected card from the
    // resting one.
    EXPECT_LT(de.r, 1.0f);
    EXPECT_FLOAT_EQ(de.g, 1.0f);
    EXPECT_FLOAT_EQ(en.r, 1.0f);
    Gui::feed_action(tree, "ui_right");
    run(0.5f);
    // The card that lost the selection must return to full red and not stay tinted where its pulse
    // stopped.
    EXPECT_FLOAT_EQ(p->cards.at("de")->modulate.r, 1.0f);
    EXPECT_LT(p->cards.at("en")->modulate.r, 1.0f);
}

} // namespace
} // namespace pexo::test
