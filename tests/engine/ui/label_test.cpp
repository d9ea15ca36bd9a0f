// A label keeps its laid-out lines between frames: each change that moves a line must lay it out again.
#include "engine/ui/label.h"

#include "engine/ui/translation.h"
#include "ui_fixture.h"

namespace pexo::test {
namespace {

using LabelTest = UiTest;

// Each step alters one input of the line breaking and reads the lines again. The width of 90 must
// break the text into more than two lines, or the later comparisons would show nothing.
TEST_F(LabelTest, LaysOutAgainWhenTextWidthFontOrLanguageChange) {
    auto* l = tree.root()->add<Label>("Die Fähre legt um acht Uhr ab");
    l->autowrap = true;
    l->set_size({90, 40});
    const std::vector<std::string> narrow = l->lines();
    ASSERT_GT(narrow.size(), 2u);
    EXPECT_EQ(l->lines(), narrow) << "the same label twice";

    l->set_size({1000, 40});
    EXPECT_EQ(l->lines(), (std::vector<std::string>{"Die Fähre legt um acht Uhr ab"}));
    float small = l->get_minimum_size().y;

    // Width 90 comes back with only the font changed, so extra lines come from the font. Height is
    // compared at width 1000, where the text is one line both times.
    l->add_font_size_override("font_size", 60);
    l->set_size({90, 40});
    EXPECT_GT(l->lines().size(), narrow.size()) << "a larger font";
    l->set_size({1000, 40});
    EXPECT_GT(l->get_minimum_size().y, small);

    l->set_text("Kurz");
    EXPECT_EQ(l->lines(), (std::vector<std::string>{"Kurz"}));

    Translation::set_translator([](const std::string& s) { return s == "Kurz" ? "Short" : s; });
    Translation::language_changed();
    EXPECT_EQ(l->lines(), (std::vector<std::string>{"Short"}));
    // The translator is static, so it is taken out again; the source text "Kurz" then returns.
    Translation::set_translator(nullptr);
    Translation::language_changed();
    EXPECT_EQ(l->lines(), (std::vector<std::string>{"Kurz"}));

    // Without wrapping, the widest line sets the width.
    l->autowrap = false;
    // "viel breiter" is the widest line in both texts, so the widths agree while the second line
    // adds height.
    l->set_text("a\nviel breiter");
    Vec2 two = l->get_minimum_size();
    l->set_text("viel breiter");
    EXPECT_FLOAT_EQ(l->get_minimum_size().x, two.x);
    EXPECT_LT(l->get_minimum_size().y, two.y);
}

} // namespace
} // namespace pexo::test
