// Where the dialogue and cut-scene boxes put their parts, the speaker colours and portraits, and a
// check that every dialogue line the game ships fits its box in both languages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/ui/ui_fixture.h"
#include "engine/os.h"
#include "engine/ui/label.h"
#include "game/dialogue_layout.h"
#include "source_scan.h"

using namespace pexo;
using namespace pexo::test;

namespace {

constexpr Vec2 WIDE{1280, 720};
// The narrowest screen we support, a 4:3 tablet.
constexpr Vec2 NARROW{960, 720};

struct Shipped {
    std::string file, who, text;
};

// Every dialogue and staged line written in the sources: DlgLine{"who", "text", ...} and
// CsLine{.who = "who", .text = "text", ...}.
std::vector<Shipped> shipped_lines() {
    // Reads the lines out of the source text instead of running the game. A line whose speaker or
    // text is not written as a literal in the braces can't be checked this way.
    std::vector<Shipped> out;
    for (const auto& entry : fs::recursive_directory_iterator(source_root() / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::string text = slurp(entry.path());
        // The DlgLine marker includes the opening quote and the CsLine marker the first field,
        // which passes over type declarations and most other mentions of the names.
        for (const char* marker : {"DlgLine{\"", "CsLine{.who"}) {
            for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
                // The braces of this one line, minding quotes.
                size_t i = text.find('{', at), depth = 0;
                bool quoted = false;
                // Starts on the opening brace, so depth goes to 1 at once and the loop ends at its
                // partner. For CsLine{.who = "A", .cam = Vec2{1, 2}} depth runs 1, 2, 1, 0;
                // stopping at the first closing brace would cut the line short.
                for (; i < text.size(); ++i) {
                    char c = text[i];
                    // Skips the character after a backslash inside quotes, so an escaped quote
                    // doesn't end the string and let braces in the text count.
                    if (c == '\\' && quoted)
                        ++i;
                    else if (c == '"')
                        quoted = !quoted;
                    else if (!quoted && c == '{')
                        ++depth;
                    else if (!quoted && c == '}' && --depth == 0)
                        break;
                }
                std::vector<std::string> lits = literals(text.substr(at, i - at));
                // The first two literals are taken as speaker and text, so these must stay the
                // first strings in a line. Later ones, such as a sound name, are ignored, and an
                // entry with fewer than two is dropped.
                if (lits.size() >= 2) out.push_back({entry.path().filename().string(), lits[0], lits[1]});
            }
        }
    }
    return out;
}

struct DialogueLayoutTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(gl_context().ok()); }
    void TearDown() override {
        // Forced features and the safe area are global. Left set, they would shift the boxes in
        // whichever test runs next.
        Os::clear_forced_features();
        Os::set_safe_area({});
    }
};

} // namespace

TEST_F(DialogueLayoutTest, PlacesBoxPortraitTagAndSkipOnAWideScreen) {
    DlgPlacement left = DlgLayout::place("Hallo", WIDE, -1, 0, {120, 40}, 180);
    EXPECT_FLOAT_EQ(left.portrait, 194.4f);
    // The margins take 38 px on each side, leaving 1204; less the 194.4 portrait and the 16 px gap
    // that is 993.6.
    EXPECT_NEAR(left.box.size.x, 993.6f, 1e-3f);
    EXPECT_NEAR(left.frame.pos.x, 38.0f, 1e-3f);
    EXPECT_NEAR(left.box.pos.x, 38.0f + 194.4f + 16.0f, 1e-3f);
    EXPECT_NEAR(left.frame.end().y, 720.0f - 10 - 14, 1e-3f);
    EXPECT_NEAR(left.box.end().y, 720.0f - 10 - 14, 1e-3f);
    // One word still gets a box two lines high.
    EXPECT_EQ(left.text_lines, 1);
    EXPECT_NEAR(left.box.size.y, 2 * left.line_h + 54, 1e-3f);
    // The tag is 40 high and starts 20 above the box, so it straddles the top edge.
    EXPECT_NEAR(left.tag.pos.y, left.box.pos.y - 20, 1e-3f);
    EXPECT_NEAR(left.tag.pos.x, left.box.pos.x + 22, 1e-3f);
    // The 180 passed in is raised to the minimum.
    EXPECT_NEAR(left.skip.size.x, 200.0f, 1e-3f); // never narrower than 200
    EXPECT_NEAR(left.skip.end().x, left.box.end().x, 1e-3f);
    EXPECT_NEAR(left.skip.end().y, left.box.pos.y - 14, 1e-3f);

    // Right of the box for everyone but the party.
    DlgPlacement right = DlgLayout::place("Hallo", WIDE, 1);
    EXPECT_NEAR(right.box.pos.x, 38.0f, 1e-3f);
    // The same widths mirrored: the portrait starts at 1047.6 and ends at 1242, again 38 px from
    // the screen's edge.
    EXPECT_NEAR(right.frame.pos.x, 38.0f + 993.6f + 16.0f, 1e-3f);

    // No portrait: centred, at most 1020 wide; a long text grows the box to four lines and no more.
    std::string longer;
    for (int i = 0; i < 40; ++i)
        longer += "Wort Wörter ";
    // The 66 is extra height asked for inside the box; it comes on top of the four lines and the
    // 54 px of padding.
    DlgPlacement none = DlgLayout::place(longer, WIDE, 0, 66);
    EXPECT_NEAR(none.box.size.x, 1020.0f, 1e-3f);
    EXPECT_NEAR(none.box.pos.x, 130.0f, 1e-3f);
    // text_lines is the count the text really needs, not the capped one the box is sized for. The
    // check of the shipped lines depends on this: a capped count could never exceed four.
    EXPECT_GT(none.text_lines, 4);
    EXPECT_NEAR(none.box.size.y, 4 * none.line_h + 54 + 66, 1e-3f);
}

TEST_F(DialogueLayoutTest, PhoneSafeAreaMovesTheUsableSpan) {
    Os::set_safe_area({90, 0, 0, 30});
    EXPECT_NEAR(DlgLayout::place("Hallo", WIDE, -1).frame.pos.x, 38.0f, 1e-3f); // a desktop ignores it
    // The same safe area counts only from here on, once the platform reports itself as mobile.
    Os::force_feature("mobile");
    Sides m = DlgLayout::insets(WIDE);
    // Each side is the larger of the safe area and a minimum: left and bottom take 90 and 30,
    // while right and top, given as 0, keep 16 and 10.
    EXPECT_FLOAT_EQ(m.left, 90);
    EXPECT_FLOAT_EQ(m.right, 16);
    EXPECT_FLOAT_EQ(m.top, 10);
    EXPECT_FLOAT_EQ(m.bottom, 30);
    DlgPlacement p = DlgLayout::place("Hallo", WIDE, -1);
    // 90 of inset plus the 22 px kept free inside it; on the desktop the same sum is 16 + 22 = 38.
    EXPECT_NEAR(p.frame.pos.x, 112.0f, 1e-3f);
    EXPECT_NEAR(p.box.end().y, 720.0f - 30 - 14, 1e-3f);
}

TEST_F(DialogueLayoutTest, PortraitsFollowTheSpeakerAndFallBack) {
    struct Case {
        const char* who;
        const char* emo;
        std::string path;
    };
    // A mood without its own picture falls back to one the speaker has: smug gives the happy Pexo,
    // happy the smug shadow. Some speakers have a single picture for every mood, and one without
    // any gets an empty path.
    const std::vector<Case> cases = {
        {"Pexo", "smug", "assets/ui/p116_pexo_happy.png"},
        {"Pexo", "sad", "assets/ui/p116_pexo_sad.png"},
        {"Schatten-Pexo", "happy", "assets/ui/p116_shadow_smug.png"},
        {"???", "angry", "assets/ui/p116_shadow_angry.png"},
        {"Technik-Pexo", "sad", "assets/ui/p116_tech.png"},
        {"Bürgermeister Albrecht", "", "assets/ui/portrait_r_mayor.png"},
        {"Opa Kalle", "", "assets/ui/p116_fisher.png"},
        {"Dr. Funke", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DlgLayout::portrait_for(c.who, c.emo), c.path) << c.who;
    EXPECT_NE(DlgLayout::load_portrait("Opa Kalle"), nullptr);
    EXPECT_EQ(DlgLayout::load_portrait("Dr. Funke"), nullptr);
    // The second argument says whether a portrait was found. Without one the side is 0 and the box
    // is centred; with one the party stands left (-1) and others right (1).
    EXPECT_EQ(DlgLayout::side_for("Dr. Funke", false), 0);
    EXPECT_EQ(DlgLayout::side_for("Mini-Pexo", true), -1);
    EXPECT_EQ(DlgLayout::side_for("Timo", true), 1);
    EXPECT_EQ(DlgLayout::actor_for("Bürgermeister Albrecht"), "mayor");
    EXPECT_EQ(DlgLayout::actor_for("Erzählerin"), "");
}

TEST_F(DialogueLayoutTest, NameTextIsDarkOnBrightSpeakerColours) {
    Control root;
    DlgParts parts = DlgLayout::build(root);
    DlgLayout::paint(parts, "Technik-Pexo");
    EXPECT_LT(parts.name_l->get_theme_color("font_color").r, 0.1f);
    EXPECT_FLOAT_EQ(parts.tsb->bg_color.g, 0.76f);
    // Painted on the same parts as before, so the dark name colour of the bright speaker has to be
    // replaced and not just left alone.
    DlgLayout::paint(parts, "Schatten-Pexo");
    EXPECT_FLOAT_EQ(parts.name_l->get_theme_color("font_color").r, 1.0f);
    // The frame's fill is the speaker's colour darkened to 38 percent: 0.78 * 0.38 is about 0.296.
    EXPECT_FLOAT_EQ(parts.fsb->bg_color.r, 0.78f * 0.38f);
}

TEST_F(DialogueLayoutTest, EveryShippedLineFitsFourLinesInBothLanguages) {
    Json en = english();
    std::vector<Shipped> lines = shipped_lines();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty()) << "no dialogue lines found; did the way they are written change?";
    for (const Shipped& l : lines) {
        // The German line itself is the key, so changing a shipped line, even by one character,
        // needs the same change in the English table.
        const Json* english_text = json_find(en, l.text);
        std::string translated =
            english_text && english_text->is_string() ? english_text->get<std::string>() : "";
        // A missing translation is reported and the loop goes on, so one run lists every gap.
        EXPECT_FALSE(translated.empty()) << l.file << ": no English for \"" << l.text << "\"";
        // The side matters for the fit: a portrait narrows the box, so the same text wraps into
        // more lines than it would in a centred one.
        int side = DlgLayout::side_for(l.who, DlgLayout::load_portrait(l.who) != nullptr);
        for (Vec2 vs : {WIDE, NARROW})
            for (const std::string& shown : {l.text, translated}) {
                int n = DlgLayout::place(shown, vs, side).text_lines;
                EXPECT_LE(n, 4) << l.file << ": \"" << shown << "\" needs " << n << " lines at " << vs.x
                                << " wide";
            }
    }
}
