#pragma once
// A rounded, bordered, shadowed box: the look of panels and buttons. Drawn through the canvas's own
// box drawing; adds what layout needs (content margins per side, grow margins) and cheap copies.

#include "engine/math.h"

#include <memory>

namespace pexo {

class Canvas;

// Four values, one per side, in the order the layout code reads them.
struct Sides {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;

    static constexpr Sides all(float v) { return {v, v, v, v}; }
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    constexpr bool operator==(const Sides&) const = default;
};

class UiStyleBox {
public:
    Color bg_color{0.6f, 0.6f, 0.6f, 1.0f};
    bool draw_center = true;
    float corner_radius = 0.0f;
    Color border_color{0.8f, 0.8f, 0.8f, 1.0f};
    float border_width = 0.0f;
    // Space between the box's edge and its content.
    Sides content_margin;
    // The box is drawn this much larger than the rectangle it is given (does not affect layout).
    Sides expand_margin;
    Color shadow_color{0.0f, 0.0f, 0.0f, 0.6f};
    float shadow_size = 0.0f;
    Vec2 shadow_offset{};
    bool anti_aliased = true;

    // A new independent copy, so a derived look can be changed without touching the original.
    std::shared_ptr<UiStyleBox> duplicate() const { return std::make_shared<UiStyleBox>(*this); }
    void set_content_margins(float l, float r, float t, float b) { content_margin = {l, r, t, b}; }
    void set_expand_all(float v) { expand_margin = Sides::all(v); }

    Vec2 minimum_size() const { return {content_margin.horizontal(), content_margin.vertical()}; }
    // The content rectangle for a box drawn over `r`.
    Rect2 content_rect(const Rect2& r) const {
        return {r.pos + Vec2{content_margin.left, content_margin.top},
                r.size - Vec2{content_margin.horizontal(), content_margin.vertical()}};
    }
    Rect2 drawn_rect(const Rect2& r) const {
        return {r.pos - Vec2{expand_margin.left, expand_margin.top},
                r.size + Vec2{expand_margin.horizontal(), expand_margin.vertical()}};
    }

    // Colours are multiplied by `modulate`.
    void draw(Canvas& canvas, const Rect2& r, const Color& modulate = {}) const;
};

using StyleBoxRef = std::shared_ptr<UiStyleBox>;

} // namespace pexo
