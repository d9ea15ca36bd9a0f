#include "engine/gfx/parallax_layer.h"

#include <cmath>

namespace pexo {

ParallaxLayer::ParallaxLayer(std::string name) : Node(std::move(name)) {}

std::vector<Vec2> ParallaxLayer::repeat_offsets(Vec2 c, Rect2 visible) const {
    // The layer lags behind the camera by (1 - scale) of its motion.
    Vec2 base{c.x * (1.0f - scroll_scale.x), c.y * (1.0f - scroll_scale.y)};
    // Visible area relative to the lagged layer origin.
    Vec2 lo = visible.pos - base - position, hi = visible.end() - base - position;
    auto range = [](float period, float a, float b, int& k0, int& k1) {
        if (period <= 0) {
            k0 = k1 = 0;
            return;
        }
        // One extra copy each side covers pictures that reach left of or beyond their own period.
        k0 = int(std::floor(a / period)) - 1;
        k1 = int(std::floor(b / period)) + 1;
        if (k1 - k0 > 64) k1 = k0 + 64;
    };
    int x0, x1, y0, y1;
    range(mirroring.x, lo.x, hi.x, x0, x1);
    range(mirroring.y, lo.y, hi.y, y0, y1);
    std::vector<Vec2> out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            out.push_back(base + Vec2{float(x) * mirroring.x, float(y) * mirroring.y});
    return out;
}

} // namespace pexo
