#pragma once
// The patrolling factory robot: it walks between its bounds, spots the active member ahead of it,
// winds up and charges. A stomp or Pexo's dash stuns it (an armored one shrugs both off); confetti
// makes it dance toward the noise, harmless, which is the way past an armored one.

#include <array>
#include <memory>

#include "engine/physics/physics_types.h"
#include "game/enemy.h"

namespace pexo {

class Texture;

class EnemyAI : public Enemy {
public:
    enum class S { PATROL, TELEGRAPH, CHARGE, COOLDOWN, STUNNED, DISTRACTED };
    static constexpr float DISTRACT_TIME = 6.0f;

    EnemyAI();

    S state = S::PATROL;
    float left = 0.0f, right = 0.0f;
    int dir = -1;
    float st = 0.0f;
    Vec2 home;
    bool armored = false;
    Vec2 noise;
    float dance_t = 0.0f;
    float msg_t = 0.0f;
    Vec2 velocity;

    // Bounds in px; call with the position and `armored` set.
    void setup(float left, float right, const std::string& id);
    void reset() override;
    void stun();
    void distract(Vec2 p, float t = DISTRACT_TIME);
    std::string state_name() const override;
    // Fell below the kill line: it waits there, still, until a reset.
    bool lost() const { return lost_; }

    void physics_process(float dt) override;
    void process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    void _enter(S s, float t);
    bool _sees(const Pexo& target) const;
    void _hits();

    physics::BodyId body_;
    physics::AreaId area_;
    bool lost_ = false;
    float look_t_ = 0.0f;
    float anim_t_ = 0.0f;
    std::array<std::shared_ptr<Texture>, 2> frames_;
};

} // namespace pexo
