#pragma once
// A solid wedge for scooter jumps: a right triangle rising to the right or to the left, filled with
// the theme's wall picture, with a deck strip along its slope and arrows pointing uphill.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

namespace physics {
class World;
}
class Texture;

class Ramp : public Node {
public:
    Ramp();

    int w = 1, h = 1; // tiles
    int dir = 1;      // positive rises to the right
    std::array<Vec2, 3> pts;
    std::shared_ptr<Texture> tex;

    // Base's left x and ground y in px, size in tiles, direction and the level theme.
    void setup(physics::World& space, float left, float ground_y, int tw, int th, int d,
               const std::string& theme);
    physics::BodyId body() const { return body_; }
    // The fill picture a level theme uses.
    static std::string fill_picture(const std::string& theme);
    // Where the arrows go along the slope, as fractions from the low end.
    std::vector<float> arrow_fractions() const;

    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    void _draw_fill(Canvas& canvas);

    physics::World* space_ = nullptr;
    physics::BodyId body_;
    std::shared_ptr<Texture> deck_;
    std::shared_ptr<Texture> arrow_;
};

} // namespace pexo
