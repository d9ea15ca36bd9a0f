#include "engine/ui/style_box.h"

#include "engine/gfx/canvas.h"

namespace pexo {

void UiStyleBox::draw(Canvas& canvas, const Rect2& r, const Color& modulate) const {
    StyleBox s;
    s.bg = bg_color * modulate;
    s.border = border_color * modulate;
    s.set_border_width_all(border_width);
    // Radii larger than half the box would fold the corners over each other.
    Rect2 d = drawn_rect(r);
    float max_r = std::max(0.0f, std::min(d.size.x, d.size.y) * 0.5f);
    s.set_corner_radius_all(std::min(corner_radius, max_r));
    s.shadow = shadow_color * modulate;
    s.shadow_size = shadow_size;
    s.shadow_offset = shadow_offset;
    s.draw_center = draw_center;
    s.anti_aliased = anti_aliased;
    if (d.size.x <= 0 || d.size.y <= 0) return;
    canvas.draw_style_box(s, d);
}

} // namespace pexo
