#pragma once
// The beach crab: it scuttles between its bounds and nips the controlled member; a stomp sends it
// tumbling off for good.

#include <array>
#include <memory>

#include "engine/physics/physics_types.h"
#include "game/enemy.h"

namespace pexo {

class Texture;

class Crab : public Enemy {
public:
    static constexpr float GONE_AFTER = 1.2f;

    Crab();

    float left = 0.0f, right = 0.0f;
    int dir = 1;
    float t = 0.0f;
    bool dead = false;
    float fall = 0.0f;

    // Bounds in px; call with the position set.
    void setup(const std::string& id, float left, float right);
    void defeat();
    std::string state_name() const override;

    void physics_process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    physics::AreaId area_;
    std::array<std::shared_ptr<Texture>, 2> frames_;
};

} // namespace pexo
