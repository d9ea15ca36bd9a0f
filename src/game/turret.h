#pragma once
// The roof gun: it fires bolts to the left while the active member stands in its range. Bolts hit
// every member they meet, and a raised shield stops them. Only the power member's smash ends it.

#include <memory>
#include <vector>

#include "game/enemy.h"

namespace pexo {

class Interactable;
class Texture;

class Turret : public Enemy {
public:
    struct Bolt {
        Vec2 position;
        Vec2 velocity;
    };
    static constexpr float PERIOD = 0.75f;

    Turret();

    float cd = 1.0f;
    float period = PERIOD;
    std::vector<Bolt> bolts;
    bool broken = false;
    float range_l = 0.0f;
    Interactable* inter = nullptr;

    // The left end of the range in px; call with the position set.
    void setup(float left_x);
    void smash();
    std::string state_name() const override;

    void physics_process(float dt) override;
    void process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    float look_t_ = 0.0f;
    std::shared_ptr<Texture> tex_, broken_tex_;
};

} // namespace pexo
