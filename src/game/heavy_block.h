#pragma once
// The block only the power member can push: a heavy body that presses heavy plates and stops at
// closed doors and shutters. Others who walk into it are told so, at most every few seconds.

#include <memory>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

class Game;
class Pexo;
class Texture;

class HeavyBlock : public Node {
public:
    static constexpr float S = 120.0f;

    HeavyBlock();

    Handle<Game> game;
    float push_v = 0.0f;
    float msg_t = 0.0f;
    Vec2 velocity;

    // Builds the body; call once placed.
    void setup();
    // A member's move ran into the block; dir points away from the member.
    void pushed_by(Pexo& l, int dir, bool pushing);
    physics::BodyId body_id() const { return body_; }

    void physics_process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    physics::BodyId body_;
    std::shared_ptr<Texture> tex_;
};

} // namespace pexo
