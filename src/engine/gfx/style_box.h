#pragma once
// The look of a rounded panel: fill, border, corner radii, drop shadow and content margins.

#include "engine/math.h"

namespace pexo {

struct StyleBox {
    Color bg{0.1f, 0.1f, 0.1f, 1.0f};
    Color border{0.8f, 0.8f, 0.8f, 1.0f};
    // Border widths per side: left, top, right, bottom.
    float border_width[4] = {0, 0, 0, 0};
    // Corner radii: top-left, top-right, bottom-right, bottom-left.
    float corner_radius[4] = {0, 0, 0, 0};
    Color shadow{0, 0, 0, 0.6f};
    float shadow_size = 0;
    Vec2 shadow_offset{};
    // Margins that containers keep free inside the box: left, top, right, bottom.
    float content_margin[4] = {0, 0, 0, 0};
    bool draw_center = true;
    bool anti_aliased = true;

    void set_border_width_all(float w) {
        for (float& b : border_width)
            b = w;
    }
    void set_corner_radius_all(float r) {
        for (float& c : corner_radius)
            c = r;
    }
    void set_content_margin_all(float m) {
        for (float& c : content_margin)
            c = m;
    }
};

} // namespace pexo
