#pragma once
// A deck that travels between two end points and carries whoever stands on it: the lifts, the
// factory cart and the boss arena's riser. Parked until switched on, or, in hold mode, moving toward
// whichever end it is told to hold.

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

namespace physics {
class World;
}
class Texture;

class MovingPlatform : public Node {
public:
    static constexpr Vec2 DEFAULT_SIZE{128.0f, 24.0f};
    // Bodies landing up to this far below the deck's top are put on it.
    static constexpr float DECK_MARGIN = 8.0f;

    MovingPlatform();

    Vec2 a, b;
    float speed = 150.0f; // px/s
    float pause = 0.8f;   // s at each end
    bool active = false;
    float t = 0.0f; // 0 at a, 1 at b
    int dir = 1;
    float wait = 0.0f;
    Vec2 size = DEFAULT_SIZE;
    std::string look = "lift";
    bool hold_mode = false;
    float hold_target = 0.0f;

    // Builds the deck in `space`, its top edge at the position, and places it at `pa`.
    void setup(physics::World& space, Vec2 pa, Vec2 pb, Vec2 sz, const std::string& kind);
    physics::BodyId body() const { return body_; }
    // Whether the deck's lamp shows green.
    bool lamp_green() const { return active || hold_mode; }

    void physics_process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    void _place();

    physics::World* space_ = nullptr;
    physics::BodyId body_;
    std::shared_ptr<Texture> tex_;
};

} // namespace pexo
