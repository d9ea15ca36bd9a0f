#pragma once
// A text label: keeps its source text and shows its translation (when auto_translate is on),
// re-resolved whenever the language changes. Wraps to its width when asked, aligns each line,
// and draws an outline under the fill.

#include "engine/ui/control.h"

#include <string>
#include <vector>

namespace pexo {

class Label : public Control {
public:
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
    std::string text_;
    mutable std::string shown_;
    mutable uint64_t epoch_ = 0;
    mutable bool auto_seen_ = true;
};

} // namespace pexo
