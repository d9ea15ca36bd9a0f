#pragma once
// A roller shutter that a story flag opens: solid while shut, its curtain rolls up into the
// housing when opened.

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

namespace physics {
class World;
}
class Texture;

class Shutter : public Node {
public:
    static constexpr Vec2 DEFAULT_SIZE{64.0f, 192.0f};

    Shutter();

    bool open = false;
    Vec2 size = DEFAULT_SIZE;
    float amount = 0.0f; // drawn opening, 0..1
    // The story flag it follows.
    std::string flag;

    // Builds the body of `sz` in `space`, centred on x with its bottom at the position.
    void setup(physics::World& space, Vec2 sz);
    // The collision follows at the end of the tick; the sound plays only on a change.
    void set_open(bool v);
    physics::BodyId body() const { return body_; }
    // The curtain's drawn height from the top of the shutter, housing and bottom bar included.
    float curtain_height() const;

    void process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    physics::World* space_ = nullptr;
    physics::BodyId body_;
    std::shared_ptr<Texture> tex_;
};

} // namespace pexo
