#pragma once
// A fixed danger of an area: a steam vent that blows in a cycle, an electric spark strip, a pit or
// water. It watches a trigger area and hands every touch of the controlled member to the game scene.

#include <string>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"
#include "engine/random.h"

namespace pexo {

namespace physics {
class World;
}
class Game;
class Particles;

class Hazard : public Node {
public:
    static constexpr float PERIOD = 3.0f;
    static constexpr float JET_TIME = 1.4f;
    static constexpr float WARN_FROM = 2.45f;
    static constexpr float HISS_RANGE = 700.0f;

    Hazard();

    std::string kind = "steam"; // "steam", "sparks", "pit" or "water"
    float width = 64.0f;
    float height = 112.0f;
    float period = PERIOD;
    float phase = 0.0f;
    float t = 0.0f;
    bool active = true;
    bool warning = false;
    Handle<Game> game;
    Particles* particles = nullptr;
    // Jets whose hiss was played; lets a run show the sound came once per jet.
    int hisses = 0;

    // Kind, width in px and phase in s; builds the area in `space` (position set first) and the
    // particles.
    void setup(physics::World& space, const std::string& k, float w, float ph);
    // The area in the object's own space.
    Rect2 area() const;
    // Steam cycle at a clock value: jet on, and the warning before the next jet.
    bool jet_at(float tt) const;
    bool warning_at(float tt) const;

    void physics_process(float dt) override;
    void process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    void _set_particles();

    physics::World* space_ = nullptr;
    physics::AreaId area_;
    bool hissed_ = false;
    float look_t_ = 0.0f;
    Rng jitter_{0x5a7c};
};

} // namespace pexo
