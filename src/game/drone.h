#pragma once
// The flying drone: it hovers about its home, aims at the active member, swoops at where the member
// was and flies back. It has no body and crosses walls; a stomp or Pexo's dash stuns it.

#include <array>
#include <memory>

#include "engine/physics/physics_types.h"
#include "game/enemy.h"

namespace pexo {

class Texture;

class Drone : public Enemy {
public:
    enum class S { HOVER, TELEGRAPH, SWOOP, RETURN, STUNNED };
    static constexpr float RADIUS = 30.0f;

    Drone();

    S state = S::HOVER;
    Vec2 home;
    float st = 0.0f;
    float t = 0.0f;
    Vec2 target;
    Vec2 vel;

    // Call with the position set.
    void setup(const std::string& id);
    void reset() override;
    void stun();
    std::string state_name() const override;

    void physics_process(float dt) override;
    void process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    void _enter(S s, float time);
    // Moves toward p by at most step px; true once there.
    bool _approach(Vec2 p, float step);

    physics::AreaId area_;
    float anim_t_ = 0.0f;
    float look_t_ = 0.0f;
    int face_ = 1;
    std::array<std::shared_ptr<Texture>, 3> frames_;
};

} // namespace pexo
