#pragma once
// The stack of crates in the way that only Pexo's dash attack smashes; other dashers are told so.

#include <memory>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

class Game;
class Texture;

class Breakable : public Node {
public:
    static constexpr float CRATE = 64.0f;
    static constexpr int DEFAULT_N = 3;

    Breakable();

    Handle<Game> game;
    int n = DEFAULT_N;
    bool broken = false;
    float msg_t = 0.0f;

    // Builds the solid stack and its trigger; call once placed.
    void setup(int count);
    // Broken for good: the story hears of it and the stack is freed.
    void smash();
    physics::BodyId body_id() const { return body_; }

    void physics_process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    physics::BodyId body_;
    physics::AreaId area_;
    std::shared_ptr<Texture> tex_;
};

} // namespace pexo
