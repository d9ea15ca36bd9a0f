#pragma once
// A screen layer: its subtree is drawn on its own, ordered by `layer` (the world is layer 0, lower numbers
// behind), with the layer's own transform (its position, rotation and scale) instead of the camera's.

#include <string>

#include "engine/node.h"

namespace pexo {

class ScreenLayer : public Node {
public:
    explicit ScreenLayer(int layer = 1, std::string name = "ScreenLayer");

    int layer = 1;
    // Draws in world units through the current camera, after the layer's own transform.
    bool follow_camera = false;
};

} // namespace pexo
