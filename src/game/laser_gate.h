#pragma once
// A blinking laser beam of the lab: on for part of its cycle, shifted by its phase so a row of gates
// can be timed; the small laser switch turns it off for good.

#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

class Texture;

namespace physics {
class World;
}
class Game;

class LaserGate : public Node {
public:
    static constexpr float PERIOD = 2.7f;
    static constexpr float ON_TIME = 1.5f;
    static constexpr float H = 40.0f; // the beam's height above the base
    static constexpr float T = 64.0f;

    LaserGate();

    std::string id;
    float length = 3 * T;
    float period = PERIOD;
    float on_time = ON_TIME;
    float phase = 0.0f;
    float t = 0.0f;
    bool active = false;
    bool disabled = false;
    Handle<Game> game;

    // Id, length in tiles and phase in s; builds the hit box in `space` (position set first).
    void setup(physics::World& space, const std::string& i, float len_tiles, float ph);
    // The hit box in the object's own space.
    Rect2 hit_box() const;
    bool state_at(float tt) const;

    void physics_process(float dt) override;
    void process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    physics::World* space_ = nullptr;
    physics::AreaId area_;
    float look_t_ = 0.0f;
    std::shared_ptr<Texture> tex_;
};

} // namespace pexo
