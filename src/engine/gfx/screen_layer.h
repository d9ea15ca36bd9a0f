#pragma once
// A screen layer: its subtree is drawn on its own, ordered by `layer` (the world is layer 0, lower numbers
// behind), with the layer's own transform (its position, rotation and scale) instead of the camera's.

#include <cstdint>
#include <string>

#include "engine/node.h"

namespace pexo {

class ScreenLayer : public Node {
public:
    explicit ScreenLayer(int layer = 1, std::string name = "ScreenLayer");

    int layer = 1;
    // Draws in world units through the current camera, after the layer's own transform.
    bool follow_camera = false;
    // While this layer shows, the layers beneath it that hold still (nothing in them runs, as under a
    // paused game) are drawn once into a kept picture and shown from it until they move or change: for
    // a modal card over the paused world.
    bool keeps_below = false;
    // The owner's summary of what else the layers beneath show (the language); a new value redraws them.
    uint64_t below_key = 0;
};

} // namespace pexo
