#pragma once
// A checkpoint: a trigger that the controlled member lights by walking in; the game scene then
// refills the hearts and saves. It draws its post, lit with a warm pulsing glow or greyed out.

#include <memory>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

class Game;
class Texture;

class Checkpoint : public Node {
public:
    static constexpr Vec2 TRIGGER{90.0f, 160.0f};

    Checkpoint();
    ~Checkpoint() override;

    int id = 0;
    bool active = false; // lit
    int min_step = 0;
    Handle<Game> game;

    // Call with `game` and the position set: makes the trigger.
    void setup(int id);
    // The trigger's answer to a body entering it.
    void on_body_entered(physics::BodyId body);

    void exit_tree() override;
    void process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    physics::AreaId area_;
    std::shared_ptr<Texture> tex_;
    float t_ = 0.0f;
};

} // namespace pexo
