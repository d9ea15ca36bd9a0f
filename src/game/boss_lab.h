#pragma once
// The lab guardian: sleeps until woken, then walks at the party, telegraphs and slams a shock wave
// each way and stands stunned for a moment after. Only a stomp or a dash in that stun window hurts it.

#include <memory>
#include <vector>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"
#include "engine/signal.h"
#include "game/boss_kit.h"

namespace pexo {

class Game;
class Texture;
namespace physics {
class World;
}

class LabBoss : public Node {
public:
    enum class S { SLEEP, WALK, TELEGRAPH, SLAM, STUNNED, RECOVER, DEAD };
    static constexpr float WAVE_SPEED = 560.0f;
    static constexpr float WAVE_LIFE = 2.2f;
    static constexpr float WAVE_START = 70.0f;
    static constexpr float WAVE_BEYOND = 300.0f;
    static constexpr float STUN = 2.6f;
    static constexpr float SCALE = 0.62f;
    static constexpr int HITS = 3;
    static const char* state_name(S s);

    LabBoss();

    S state = S::SLEEP;
    Handle<Game> game;
    int hp = HITS;
    float left = 0.0f, right = 0.0f;
    float st = 0.0f;
    float t = 0.0f;
    int dir = -1;
    std::vector<ShockWave> waves;
    float flash = 0.0f;

    Signal<int> hurt;
    Signal<> defeated;

    void build(physics::World& space);
    void setup(float l, float r);
    void wake();
    // One hit; nothing once it is down.
    void damage_core();
    static Rect2 hit_rect();
    float walk_speed() const;
    float telegraph_time() const;

    void physics_process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    void _step_state(Game& g, float dt);
    void _hits(Game& g);

    boss_kit::PartyArea area_;
    std::shared_ptr<Texture> pics_[5];
};

} // namespace pexo
