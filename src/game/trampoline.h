#pragma once
// A spring pad (or the beach umbrella) that launches every member landing on it high into the air.

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

namespace physics {
class World;
}
class Texture;

class Trampoline : public Node {
public:
    static constexpr float LAUNCH_VY = -1350.0f;
    static constexpr float SPRING_T = 0.7f;

    Trampoline();

    // Empty for the spring pad, "umbrella" for the beach umbrella; set before setup().
    std::string look;
    float squish = 0.0f; // drawn compression, 0..1

    // Builds the trigger in `space` for `look`; call with the position set.
    void setup(physics::World& space);
    // The trigger in the object's own space.
    Rect2 trigger() const;

    void physics_process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    physics::World* space_ = nullptr;
    physics::AreaId area_;
    std::shared_ptr<Texture> tex_;
};

} // namespace pexo
