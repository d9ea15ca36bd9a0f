#pragma once
// The factory's one-way gate: while shut it holds back whoever walks into it from the left, and
// anyone on its right can always walk back through. It slides up when opened.

#include <memory>

#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

namespace physics {
class World;
}
class Texture;

class BarrierDoor : public Node {
public:
    static constexpr float W = 128.0f;
    static constexpr float H = 192.0f;
    // How far a body may already be inside the doorway and still be stopped.
    static constexpr float ONE_WAY_MARGIN = 24.0f;

    BarrierDoor();

    bool open = false;
    float open_amount = 0.0f; // drawn opening, 0..1

    // Builds the body in `space`; call with the position set.
    void setup(physics::World& space);
    // The collision follows at the end of the tick; the sound plays only on a change.
    void set_open(bool v);
    physics::BodyId body() const { return body_; }

    void process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    physics::World* space_ = nullptr;
    physics::BodyId body_;
    std::shared_ptr<Texture> tex_;
};

// The lamp over a gate or a lift: green when open or running, red otherwise.
void draw_gate_lamp(Canvas& canvas, Vec2 at, bool green);

} // namespace pexo
