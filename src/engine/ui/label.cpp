/*
 * Turns the source text into drawn lines in two cached steps: shown_text() translates and caps it
 * and raises a version, and _layout() splits or wraps that text and measures each line, redoing
 * the work when version, font or width differ. Minimum size and drawing both read this one layout,
 * so they agree on the lines. The caches are filled on demand from const getters.
 */
#include "engine/ui/label.h"

#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"
#include "engine/ui/translation.h"

namespace pexo {

namespace {

// Cuts s to at most max bytes without splitting a UTF-8 sequence.
void cap_bytes(std::string& s, size_t max) {
    if (s.size() <= max) return;
    size_t end = max;
    // Steps back over continuation bytes (10xxxxxx): "aé" is 3 bytes, so with max 2 the cut falls
    // inside é, end goes to 1 and "a" is left.
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    s.resize(end);
}

} // namespace

Label::Label(std::string text) : Control("Label"), text_(std::move(text)) {
    mouse_filter = MouseFilter::Ignore;
    size_flags_vertical = SIZE_SHRINK_CENTER;
}

void Label::set_text(const std::string& source) {
    if (source == text_) return;
    text_ = source;
    // Marks the shown text as stale; this relies on Translation::epoch() not being 0.
    epoch_ = 0;
    if (is_laid_out()) update_layout_from_top();
}

const std::string& Label::shown_text() const {
    if (epoch_ != Translation::epoch() || auto_seen_ != auto_translate) {
        shown_ = tr(text_);
        cap_bytes(shown_, MAX_TEXT_BYTES);
        ++shown_version_;
        epoch_ = Translation::epoch();
        auto_seen_ = auto_translate;
    }
    return shown_;
}

const Label::Layout& Label::_layout() const {
    const std::string& s = shown_text();
    int outline = static_cast<int>(get_theme_constant("outline_size", 0));
    auto font = get_theme_font(get_theme_font_size(), 0);
    // -1 stands for no wrapping, also used until the label has a width. A width of 100 with
    // outline 4 wraps at 96.
    float width = autowrap && get_size().x > 0 ? std::max(1.0f, get_size().x - outline) : -1.0f;
    Layout& l = layout_;
    // The font is held weakly, so the cache does not keep it alive; an expired one forces a
    // rebuild.
    if (l.version == shown_version_ && l.width == width && !l.font.expired() && l.font.lock() == font)
        return l;
    l.version = shown_version_;
    l.width = width;
    l.font = font;
    l.lines.clear();
    l.widths.clear();
    // Without a font nothing can be measured and widths stays empty, so code reading widths checks
    // the font first.
    if (!font) {
        l.lines.push_back(s);
        return l;
    }
    if (width > 0) {
        l.lines = font->wrap(s, width);
    } else {
        size_t start = 0;
        // Empty text gives one empty line, and a closing newline adds one.
        while (true) {
            size_t nl = s.find('\n', start);
            l.lines.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    for (const std::string& line : l.lines)
        l.widths.push_back(font->line_width(line));
    return l;
}

std::vector<std::string> Label::lines() const {
    return _layout().lines;
}

Vec2 Label::get_minimum_size() const {
    auto font = get_theme_font(get_theme_font_size(), 0);
    if (!font) return {};
    const std::string& s = shown_text();
    if (autowrap) {
        // Wrapped text takes the width it is given; its height follows the lines at that width.
        const auto& ls = _layout().lines;
        float h = ls.empty() ? 0 : font->height() + font->line_spacing() * float(ls.size() - 1);
        return {0, h};
    }
    // Empty text still keeps the height of one line.
    if (s.empty()) return {0, font->height()};
    const Layout& l = _layout();
    float widest = 0;
    for (float w : l.widths)
        widest = std::max(widest, w);
    return {widest, font->height() + font->line_spacing() * float(l.lines.size() - 1)};
}

void Label::_draw(Canvas& canvas) {
    int size = get_theme_font_size();
    int outline = static_cast<int>(get_theme_constant("outline_size", 0));
    auto font = get_theme_font(size, 0);
    if (!font) return;
    std::shared_ptr<Font> ofont = outline > 0 ? get_theme_font(size, outline) : nullptr;
    Color col = get_theme_color("font_color", {1, 1, 1, 1});
    Color ocol = get_theme_color("font_outline_color", {0, 0, 0, 1});
    const Layout& layout = _layout();
    std::vector<std::string> typed;
    // Cuts after line breaking, so words do not jump lines as text appears. With 4 characters,
    // "abc" and "de" become "abc" and "d"; later lines turn empty but still count in total, which
    // keeps the block from shifting vertically.
    if (visible_characters >= 0) {
        typed = layout.lines;
        int left = visible_characters;
        for (std::string& l : typed) {
            l = utf8_prefix(l, left);
            left -= static_cast<int>(utf8_decode(l).size());
            left = std::max(left, 0);
        }
    }
    const std::vector<std::string>& ls = visible_characters >= 0 ? typed : layout.lines;
    float total = ls.empty() ? 0 : font->height() + font->line_spacing() * float(ls.size() - 1);
    float y = vertical_alignment == VAlign::Top      ? 0
              : vertical_alignment == VAlign::Center ? (get_size().y - total) * 0.5f
                                                     : get_size().y - total;
    for (size_t i = 0; i < ls.size(); ++i) {
        const std::string& l = ls[i];
        // Cached widths belong to full lines, so cut ones are measured again.
        float w = visible_characters >= 0 ? font->line_width(l) : layout.widths[i];
        float x = horizontal_alignment == HAlign::Left     ? 0
                  : horizontal_alignment == HAlign::Center ? (get_size().x - w) * 0.5f
                                                           : get_size().x - w;
        if (ofont)
            canvas.draw_string_outlined(*font, *ofont, {x, y}, l, col, ocol);
        else
            canvas.draw_string(*font, {x, y}, l, col);
        y += font->line_spacing();
    }
}

} // namespace pexo
