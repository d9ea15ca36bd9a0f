#include "engine/ui/label.h"

#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"
#include "engine/ui/translation.h"

namespace pexo {

namespace {

// UTF-8 prefix of at most n code points.
std::string utf8_prefix(const std::string& s, int n) {
    size_t i = 0;
    int count = 0;
    while (i < s.size() && count < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        i = std::min(s.size(), i + len);
        ++count;
    }
    return s.substr(0, i);
}

} // namespace

Label::Label(std::string text) : Control("Label"), text_(std::move(text)) {
    mouse_filter = MouseFilter::Ignore;
    size_flags_vertical = SIZE_SHRINK_CENTER;
}

void Label::set_text(const std::string& source) {
    if (source == text_) return;
    text_ = source;
    epoch_ = 0;
    if (is_laid_out()) update_layout_from_top();
}

const std::string& Label::shown_text() const {
    if (epoch_ != Translation::epoch() || auto_seen_ != auto_translate) {
        shown_ = tr(text_);
        epoch_ = Translation::epoch();
        auto_seen_ = auto_translate;
    }
    return shown_;
}

std::vector<std::string> Label::lines() const {
    const std::string& s = shown_text();
    int outline = static_cast<int>(get_theme_constant("outline_size", 0));
    auto font = get_theme_font(get_theme_font_size(), 0);
    std::vector<std::string> out;
    if (!font) return {s};
    if (autowrap && get_size().x > 0) return font->wrap(s, std::max(1.0f, get_size().x - outline));
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        out.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

Vec2 Label::get_minimum_size() const {
    auto font = get_theme_font(get_theme_font_size(), 0);
    if (!font) return {};
    const std::string& s = shown_text();
    if (autowrap) {
        // Wrapped text takes the width it is given; its height follows the lines at that width.
        auto ls = lines();
        float h = ls.empty() ? 0 : font->height() + font->line_spacing() * float(ls.size() - 1);
        return {0, h};
    }
    if (s.empty()) return {0, font->height()};
    return font->measure(s);
}

void Label::_draw(Canvas& canvas) {
    int size = get_theme_font_size();
    int outline = static_cast<int>(get_theme_constant("outline_size", 0));
    auto font = get_theme_font(size, 0);
    if (!font) return;
    std::shared_ptr<Font> ofont = outline > 0 ? get_theme_font(size, outline) : nullptr;
    Color col = get_theme_color("font_color", {1, 1, 1, 1});
    Color ocol = get_theme_color("font_outline_color", {0, 0, 0, 1});
    auto ls = lines();
    if (visible_characters >= 0) {
        int left = visible_characters;
        for (std::string& l : ls) {
            l = utf8_prefix(l, left);
            left -= static_cast<int>(utf8_decode(l).size());
            left = std::max(left, 0);
        }
    }
    float total = ls.empty() ? 0 : font->height() + font->line_spacing() * float(ls.size() - 1);
    float y = vertical_alignment == VAlign::Top      ? 0
              : vertical_alignment == VAlign::Center ? (get_size().y - total) * 0.5f
                                                     : get_size().y - total;
    for (const std::string& l : ls) {
        float w = font->line_width(l);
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
