#pragma once
// The factory boss: walks the arena floor, telegraphs and slams, sending a shock wave each way. The
// story switches its three phases (couplings, the hatch above its shield, the core opened by the
// coolant sabotage); only a dash into the open core hurts it.

#include <memory>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"
#include "game/boss_kit.h"

namespace pexo {

class Game;
class Pexo;
class Texture;
namespace physics {
class World;
}

class Boss : public Node {
public:
    static constexpr float WAVE_SPEED = 400.0f;
    static constexpr float WAVE_LIFE = 1.9f;
    static constexpr float WAVE_START = 90.0f;
    static constexpr float SLAM_REACH = 150.0f;
    static constexpr float CORE_TIME = 7.0f;
    static constexpr float TELEGRAPH = 0.9f;
    static constexpr float RECOVER = 0.8f;
    static constexpr float FIRST_SLAM = 2.0f;
    static constexpr int HITS = 3;
    // The time before the next telegraph, by phase.
    static float period(int phase);

    Boss();

    Handle<Game> game;
    int phase = 1;
    int hp = HITS;
    std::string state = "walk"; // "walk", "telegraph", "recover" or "dead"
    float st = FIRST_SLAM;
    float x_min = 0.0f, x_max = 0.0f;
    std::vector<ShockWave> waves;
    float core_open = 0.0f;
    float hit_cd = 0.0f;
    float flash = 0.0f;
    float t = 0.0f;
    bool active = false;
    float tilt = 0.0f; // the fallen boss's lean, drawing only

    // Builds the contact area in `space` (position set first).
    void build(physics::World& space);
    void setup(float xmin, float xmax);
    void set_phase(int p);
    void open_core();
    // The contact area in the boss's own space.
    static Rect2 contact_rect();

    void physics_process(float dt) override;
    void process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    void _slam(Game& g);
    void _hits(Game& g);
    void _core_hit(Game& g, Pexo& m);

    boss_kit::PartyArea area_;
    // The member that bounced off the core, until it has left the contact area.
    Handle<Pexo> bounced_;
    std::shared_ptr<Texture> idle_, slam_, core_;
};

} // namespace pexo
