#pragma once
// Colour stops along 0..1, and the linear and radial gradient pictures built from them.

#include <memory>
#include <utility>
#include <vector>

#include "engine/gfx/texture.h"
#include "engine/math.h"

namespace pexo {

class Gradient {
public:
    Gradient() = default;
    // Stops are sorted by offset; none gives white, one gives that colour everywhere.
    explicit Gradient(std::vector<std::pair<float, Color>> stops);
    static Gradient two(Color from, Color to) { return Gradient({{0.0f, from}, {1.0f, to}}); }

    void add_point(float offset, Color c);
    Color sample(float t) const;
    const std::vector<std::pair<float, Color>>& stops() const { return _stops; }

    // w x h picture: the colour at each pixel centre is the stop value of its position projected onto
    // the line `from` -> `to` (fractions of the picture).
    std::shared_ptr<Texture> linear_texture(int w, int h, Vec2 from = {0, 0}, Vec2 to = {1, 0}) const;
    // Offset 0 at `center`, 1 at `radius` (fractions of the picture's width and height).
    std::shared_ptr<Texture> radial_texture(int w, int h, Vec2 center = {0.5f, 0.5f},
                                            float radius = 0.5f) const;

private:
    std::vector<std::pair<float, Color>> _stops;
};

} // namespace pexo
