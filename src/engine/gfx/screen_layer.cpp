/*
 * Passes the name to Node and stores the layer number.
 */
#include "engine/gfx/screen_layer.h"

namespace pexo {

ScreenLayer::ScreenLayer(int layer_, std::string name) : Node(std::move(name)), layer(layer_) {}

} // namespace pexo
