#pragma once
// A parallax layer in the world: its children scroll at `scroll_scale` of the camera's motion and, with a
// `mirroring` size, repeat side by side so the picture never runs out.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace pexo {

class ParallaxLayer : public Node {
public:
    explicit ParallaxLayer(std::string name = "ParallaxLayer");

    // 1 moves with the world, 0 stays fixed on screen.
    Vec2 scroll_scale{1.0f, 1.0f};
    // Repeat period per axis in the layer's units; 0 draws the children once.
    Vec2 mirroring;

    // Offsets (in the layer's units) at which the children are drawn for a view whose reference point
    // (the renderer passes its top-left) is `screen_center`, showing `visible` (world rectangle).
    std::vector<Vec2> repeat_offsets(Vec2 screen_center, Rect2 visible) const;
};

} // namespace pexo
