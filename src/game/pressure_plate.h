#pragma once
// A floor plate that party members press by standing on it; it rises again as soon as nobody does.

#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

namespace physics {
class World;
}

class PressurePlate : public Node {
public:
    // The trigger, around the foot point.
    static constexpr Rect2 TRIGGER{-48.0f, -25.0f, 96.0f, 26.0f};

    PressurePlate();

    bool pressed = false;

    // Builds the trigger in `space`; call with the position set.
    void setup(physics::World& space);

    void physics_process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    physics::World* space_ = nullptr;
    physics::AreaId area_;
};

// The look both plates share: a dark base and a slab that sinks and turns green while pressed.
void draw_plate(Canvas& canvas, float width, bool pressed, bool stripes);

} // namespace pexo
