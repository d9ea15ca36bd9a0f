#pragma once
// A floor plate only heavy bodies press (crates, blocks); once pressed it stays down for the visit.

#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

namespace physics {
class World;
}

class HeavyPlate : public Node {
public:
    static constexpr float DEFAULT_W = 110.0f;
    static constexpr float TRIGGER_H = 30.0f, TRIGGER_UP = 14.0f;

    HeavyPlate();

    // Latched; writing true from outside is silent.
    bool pressed = false;

    // Builds the trigger in `space`, `width` px wide; call with the position set.
    void setup(physics::World& space, float width = DEFAULT_W);
    float width() const { return width_; }

    void physics_process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    physics::World* space_ = nullptr;
    physics::AreaId area_;
    float width_ = DEFAULT_W;
};

} // namespace pexo
