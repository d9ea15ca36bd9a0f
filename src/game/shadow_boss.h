#pragma once
// The shadow clone as the boss of the palace ascent: throws orb volleys, telegraphs a dash into the
// arena wall and lies stunned after it, the one window in which a stomp or a dash hurts it. At its
// last hit point a shadow echo runs the dash with it.

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/signal.h"
#include "game/boss_kit.h"
#include "game/shadow_actors.h"

namespace pexo {

class Game;

class ShadowBoss : public Node {
public:
    enum class S { SLEEP, IDLE, VOLLEY, TELEGRAPH, DASH, STUNNED, RECOVER, DEAD };
    static constexpr float TELE_T = 1.1f;
    static constexpr float ORB_SPEED = 380.0f;
    static constexpr float STUN = 3.0f;
    static constexpr float ECHO_BEHIND = 260.0f;
    static constexpr int HITS = 3;
    static const char* state_name(S s);

    // An echo of the boss running along the ground with it.
    struct Echo {
        float x = 0.0f;
        int dir = 1;
    };

    ShadowBoss();

    S state = S::SLEEP;
    Handle<Game> game;
    int hp = HITS;
    float left = 0.0f, right = 0.0f;
    float st = 0.0f;
    float t = 0.0f;
    int face = -1;
    std::string pose = "idle";
    std::vector<Orb> orbs;
    std::vector<Echo> echoes;
    float flash = 0.0f;
    int to_throw = 0;

    Signal<int> hurt;
    Signal<> defeated;

    void setup(float l, float r);
    void wake();
    // One hit; nothing once it is down.
    void damage();
    float dash_speed() const;

    void enter_tree() override;
    void physics_process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    void _step_state(Game& g, float dt);
    void _hits(Game& g);

    ShadowPoses poses_;
    float dash_t_ = 0.0f;
};

} // namespace pexo
