#pragma once
// A text label: keeps its source text and shows its translation (when auto_translate is on),
// re-resolved whenever the language changes. Wraps to its width when asked, aligns each line,
// and draws an outline under the fill.

#include "engine/ui/control.h"

#include <memory>
#include <string>
#include <vector>

namespace pexo {

class Font;

class Label : public Control {
public:
    // A label lays out at most this many bytes of its text (cut at a character); a runaway
    // translation must not stall every frame.
    static constexpr size_t MAX_TEXT_BYTES = 8192;

    explicit Label(std::string text = {});

    void set_text(const std::string& source);
    const std::string& text() const { return text_; }
    // What is shown now: the translated text (or the source when auto_translate is off).
    const std::string& shown_text() const;

    HAlign horizontal_alignment = HAlign::Left;
    VAlign vertical_alignment = VAlign::Top;
    // Breaks lines at the control's width; the minimum width is then left to the layout.
    bool autowrap = false;
    // Shows at most this many characters when >= 0 (for type-on effects).
    int visible_characters = -1;

    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return "Label"; }
    const char* theme_base_type() const override { return "Label"; }

    // The lines as laid out for the current width.
    std::vector<std::string> lines() const;

protected:
    void _draw(Canvas& canvas) override;

private:
    // The lines and their widths for one text, font and width, kept until one of them changes.
    struct Layout {
        uint64_t version = 0;
        std::weak_ptr<Font> font;
        float width = -1;
        std::vector<std::string> lines;
        std::vector<float> widths;
    };
    const Layout& _layout() const;

    std::string text_;
    mutable std::string shown_;
    mutable uint64_t shown_version_ = 0;
    mutable Layout layout_;
    mutable uint64_t epoch_ = 0;
    mutable bool auto_seen_ = true;
};

} // namespace pexo
