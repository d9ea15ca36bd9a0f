// Text: measurement, wrapping, fallback glyphs and ink that stays inside its measured box.
#include "engine/gfx/font.h"

#include "gl_fixture.h"

namespace pexo::test {
namespace {

constexpr const char* LILITA = "assets/fonts/LilitaOne-Regular.ttf";
constexpr const char* DEJAVU = "assets/fonts/DejaVuSans.ttf";

class FontTest : public GlTest {
protected:
    std::shared_ptr<Font> font(const char* path, int size, int outline = 0) {
        auto f = Font::get(path, size, outline);
        EXPECT_TRUE(f) << path;
        return f;
    }
    // Ink: anything not fully transparent.
    bool ink_in(Rect2 r) const {
        for (int y = int(r.pos.y); y < int(r.end().y); ++y)
            for (int x = int(r.pos.x); x < int(r.end().x); ++x)
                if (x >= 0 && y >= 0 && x < target->width() && y < target->height() && at(x, y).a > 0)
                    return true;
        return false;
    }
};

TEST_F(FontTest, EveryShownSymbolAndGermanLetterHasAGlyph) {
    auto f = font(LILITA, 24);
    ASSERT_TRUE(f);
    for (char32_t cp : std::u32string(U"★☆▶»●⚙❄✉♪🔒„“–€äöüÄÖÜß"))
        EXPECT_TRUE(f->has_glyph(cp)) << "U+" << std::hex << uint32_t(cp);
}

TEST_F(FontTest, TextDrawsInkInsideItsMeasuredBoxAndNoneOutside) {
    for (const char* path : {LILITA, DEJAVU}) {
        auto f = font(path, 28);
        ASSERT_TRUE(f);
        const char* text = "Grüße ★ 🔒";
        Vec2 m = f->measure(text);
        EXPECT_GT(m.x, 100);
        EXPECT_NEAR(m.y, f->height(), 0.5f);
        Vec2 at_pos{20, 20};
        Canvas& cv = begin(int(m.x) + 40, int(m.y) + 40);
        cv.draw_string(*f, at_pos, text, {1, 1, 1, 1});
        finish();
        Rect2 box(at_pos, m);
        EXPECT_TRUE(ink_in(box)) << path;
        // Nothing left of, above, right of or below the box (one pixel of slack for antialiasing).
        int w = target->width(), h = target->height();
        EXPECT_FALSE(ink_in(Rect2(0, 0, box.pos.x - 1, float(h)))) << path;
        EXPECT_FALSE(ink_in(Rect2(0, 0, float(w), box.pos.y - 1))) << path;
        EXPECT_FALSE(ink_in(Rect2(box.end().x + 1, 0, float(w), float(h)))) << path;
        EXPECT_FALSE(ink_in(Rect2(0, box.end().y + 1, float(w), float(h)))) << path;
        // The lock comes from a fallback font and still leaves ink in the last part of the box.
        float lock_x = f->line_width("Grüße ★ ");
        EXPECT_TRUE(ink_in(Rect2(at_pos.x + lock_x, at_pos.y, m.x - lock_x, m.y))) << path;
    }
}

// All fonts share their glyph pages, a new size or outline adding only its letters; a letter draws the
// same from whichever page it landed on, and a font kept past a clear of the cache still draws.
TEST_F(FontTest, FontsShareTheirPagesAndGlyphsDrawTheSameFromAnyOfThem) {
    const std::string letter = "\u0200"; // Ȁ
    auto drawn = [&] {
        auto f = font(DEJAVU, 17);
        Canvas& cv = begin(40, 40);
        cv.draw_string(*f, {8, 8}, letter, {1, 1, 1, 1});
        finish();
        return pixels;
    };
    Font::clear_cache();
    ASSERT_TRUE(font(DEJAVU, 17));
    std::vector<uint8_t> alone = drawn();
    font(LILITA, 40, 3)->measure("Neue Größe");
    font(LILITA, 18)->measure("und noch eine");
    EXPECT_EQ(Font::page_count(), 1);

    Font::clear_cache();
    std::u32string many;
    for (char32_t cp = 0x21; cp < 0x200; ++cp)
        many.push_back(cp);
    auto f = font(DEJAVU, 17);
    std::string utf8;
    for (char32_t cp : many) {
        if (cp < 0x80) {
            utf8 += char(cp);
        } else {
            utf8 += char(0xC0 | (cp >> 6));
            utf8 += char(0x80 | (cp & 0x3F));
        }
    }
    // Big letters of another size fill the first page.
    font(DEJAVU, 64)->measure(utf8);
    f->measure(letter);
    ASSERT_GE(Font::page_count(), 2) << "the letters did not overflow the first page";
    EXPECT_EQ(f->page(Font::page_count() - 1)->width(), 1024);
    std::vector<uint8_t> later = drawn();
    EXPECT_EQ(alone, later);
    size_t ink = 0;
    for (size_t i = 3; i < later.size(); i += 4)
        ink += later[i] > 0;
    EXPECT_GT(ink, 20u);

    auto kept = font(DEJAVU, 17);
    Font::clear_cache();
    Canvas& cv = begin(40, 40);
    cv.draw_string(*kept, {8, 8}, letter, {1, 1, 1, 1});
    finish();
    EXPECT_EQ(pixels, alone) << "a font held past the clear drew from pages that are gone";
    Font::clear_cache();
}

TEST_F(FontTest, ScaledTextIsRenderedAtTheDeviceSizeAndFillsItsScaledBox) {
    auto f = font(DEJAVU, 20);
    ASSERT_TRUE(f);
    // Bounces and pop-ins stay on the font itself.
    for (float s : {0.1f, 0.5f, 1.0f, 1.1f})
        EXPECT_EQ(&f->for_scale(s), f.get()) << s;
    EXPECT_EQ(f->for_scale(1.5f).size(), 30);
    Font& big = f->for_scale(2.0f);
    EXPECT_EQ(big.size(), 40);
    EXPECT_EQ(&f->for_scale(2.0f), &big); // kept
    const char* text = "Hallo ★";
    Vec2 m = f->measure(text);
    Canvas& cv = begin(int(m.x * 2) + 20, int(m.y * 2) + 20);
    cv.set_transform(Transform2D::make({10, 10}, 0, {2, 2}));
    cv.draw_string(*f, {0, 0}, text, {1, 1, 1, 1});
    finish();
    Rect2 box(Vec2{10, 10}, m * 2.0f);
    EXPECT_TRUE(ink_in(box));
    EXPECT_FALSE(ink_in(Rect2(box.end().x + 2, 0, 100, 1000)));
    EXPECT_FALSE(ink_in(Rect2(0, box.end().y + 2, 1000, 100)));
    // The ink reaches close to the scaled box's right end: the layout was scaled back, not left at 2x.
    EXPECT_TRUE(ink_in(Rect2(box.end().x - 24, box.pos.y, 24, box.size.y)));
}

TEST_F(FontTest, MeasureCountsLinesAndTheWidestOne) {
    auto f = font(DEJAVU, 20);
    ASSERT_TRUE(f);
    Vec2 one = f->measure("kurz");
    Vec2 two = f->measure("kurz\nviel länger");
    EXPECT_FLOAT_EQ(two.x, f->line_width("viel länger"));
    EXPECT_FLOAT_EQ(two.y, f->height() + f->line_spacing());
    EXPECT_FLOAT_EQ(one.x, f->line_width("kurz"));
    EXPECT_EQ(f->measure("").x, 0);
}

TEST_F(FontTest, WrapKeepsEveryLineWithinTheWidth) {
    auto f = font(DEJAVU, 18);
    ASSERT_TRUE(f);
    std::string text =
        "Die Fähre legt um acht Uhr ab, bring deine Münzen mit Donaudampfschifffahrtsgesellschaft";
    const float width = 150;
    std::vector<std::string> lines = f->wrap(text, width);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(f->line_width(l), width) << l;
        joined += l;
    }
    // Only the spaces at the breaks are gone; the long word was split between letters.
    std::string squeezed;
    for (char c : text)
        if (c != ' ') squeezed += c;
    std::string joined_squeezed;
    for (char c : joined)
        if (c != ' ') joined_squeezed += c;
    EXPECT_EQ(joined_squeezed, squeezed);
    // An explicit line break always breaks.
    EXPECT_EQ(f->wrap("a\nb", 1000), (std::vector<std::string>{"a", "b"}));
}

// One endless word: the wrap must cost time in proportion to its length (this used to take minutes)
// and still split it into lines that fit and add up to the word.
TEST_F(FontTest, WrapSplitsAnEndlessWordInOnePass) {
    auto f = font(DEJAVU, 18);
    ASSERT_TRUE(f);
    std::string word;
    for (int i = 0; i < 100000; ++i)
        word += i % 7 ? "W" : "ü";
    std::vector<std::string> lines = f->wrap("Vorne " + word + " hinten", 300);
    ASSERT_GT(lines.size(), 100u);
    EXPECT_EQ(lines.front().rfind("Vorne", 0), 0u);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(f->line_width(l), 300) << l.substr(0, 40);
        for (char c : l)
            if (c != ' ') joined += c;
    }
    EXPECT_EQ(joined, "Vorne" + word + "hinten"); // only the spaces at the breaks are gone
    // A glyph wider than the line still makes progress, one per line.
    EXPECT_EQ(f->wrap("WWW", 1), (std::vector<std::string>{"W", "W", "W"}));
}

TEST_F(FontTest, OutlinedTextSpillsPastTheFillByTheOutline) {
    auto fill = font(LILITA, 30), outline = font(LILITA, 30, 3);
    ASSERT_TRUE(fill && outline);
    Vec2 m = fill->measure("Ab");
    Canvas& cv = begin(int(m.x) + 40, int(m.y) + 40);
    cv.draw_string_outlined(*fill, *outline, {20, 20}, "Ab", {1, 1, 1, 1}, {1, 0, 0, 1});
    finish();
    // Red outline ink just left of the fill's first column, white fill inside.
    EXPECT_TRUE(ink_in(Rect2(16, 20, 4, m.y)));
    bool white = false;
    for (int y = 20; y < 20 + int(m.y); ++y)
        for (int x = 20; x < 20 + int(m.x); ++x) {
            Rgba p = at(x, y);
            white = white || (p.r > 240 && p.g > 240 && p.b > 240);
        }
    EXPECT_TRUE(white);
}

TEST_F(FontTest, ShapesBetweenTextsShareTheTextBatch) {
    auto f = font(DEJAVU, 16);
    ASSERT_TRUE(f);
    Canvas& cv = begin(64, 64);
    for (int i = 0; i < 4; ++i) {
        cv.draw_rect(Rect2(0, float(i) * 16, 64, 16), {0.2f, 0.4f, 0.6f, 1});
        cv.draw_string(*f, {2, float(i) * 16}, "ab", {1, 1, 1, 1});
    }
    finish();
    // One batch for the first rectangle (white texture), one for everything after the first text.
    EXPECT_LE(canvas->draw_calls(), 2);
    // Shapes drawn from the page's white block keep their exact colour.
    Rgba bg = at(60, 40);
    EXPECT_NEAR(bg.r, 51, 1);
    EXPECT_NEAR(bg.g, 102, 1);
    EXPECT_NEAR(bg.b, 153, 1);
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(utf8_decode("Grüße 🔒"), std::u32string(U"Grüße 🔒"));
    EXPECT_EQ(utf8_decode("a\xff"
                          "b"),
              std::u32string(U"a\uFFFDb"));
    EXPECT_EQ(utf8_decode("\xe2\x82"), std::u32string(U"\uFFFD\uFFFD")); // cut off
}

} // namespace
} // namespace pexo::test
