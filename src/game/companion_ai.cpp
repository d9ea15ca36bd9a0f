#include "game/companion_ai.h"

#include <cmath>

#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {

constexpr float T = 64.0f;
constexpr float WALK_BEYOND = 80.0f;
// The edge rule holds only while the leader is not this much lower: far below, the member simply
// walks off toward it.
constexpr float EDGE_BELOW = 40.0f;
constexpr float GAP_JUMP_BEYOND = 2 * T;
constexpr float LEDGE_ABOVE = -60.0f;
constexpr float LEDGE_WITHIN = 260.0f;
constexpr float STUCK_MOVE = 2.0f;
constexpr float STUCK_BEYOND = 160.0f;
constexpr float TELEPORT_BEYOND = 760.0f;
constexpr float STUCK_TIME = 2.2f;
constexpr float STUCK_TELEPORT_BEYOND = 220.0f;

struct Reach {
    int gap, climb;
};
constexpr Reach JUMPER{4, 4}; // "double_jump"
constexpr Reach MINI{2, 1};
constexpr Reach OTHERS{3, 2};

// A wall that the last move ran into on the side the member walks to.
bool touches_wall(const Game& g, const Pexo& p, int dir) {
    if (dir == 0 || !g.space || !g.space->is_valid(p.body) || !g.space->is_on_wall(p.body)) return false;
    for (const physics::Contact& c : g.space->contacts(p.body))
        if (c.normal.x * dir < -0.5f) return true;
    return false;
}

const Reach& reach(const Pexo& p) {
    if (p.has("double_jump")) return JUMPER;
    if (p.kind == "mini") return MINI;
    return OTHERS;
}

} // namespace

int CompanionAI::gap_reach(const Pexo& p) {
    return reach(p).gap;
}

int CompanionAI::climb_height(const Pexo& p) {
    return reach(p).climb;
}

void CompanionAI::tick(float dt) {
    Pexo* me = pexo.get();
    if (!me) return;
    // No input unless decided below.
    me->ai_move = 0.0f;
    me->ai_jump_held = false;
    // A waiting member stays put.
    Game* g = me->game.get();
    if (mode == "wait" || !g) return;
    // Follow the controlled member, never oneself.
    Pexo* leader = g->active_pexo();
    if (!leader || leader == me) return;
    Vec2 d = leader->position - me->position;
    // Walk toward the leader: jump gaps and low walls, stop at edges it cannot cross.
    if (std::abs(d.x) > WALK_BEYOND) {
        int dir = d.x > 0 ? 1 : -1;
        bool jump = false;
        if (me->on_floor && !g->ground_ahead(me->position, dir) && d.y < EDGE_BELOW) {
            if (g->gap_landing(me->position, dir, gap_reach(*me)) && std::abs(d.x) > GAP_JUMP_BEYOND)
                jump = true;
            else
                dir = 0;
        }
        me->ai_move = static_cast<float>(dir);
        if (me->on_floor && touches_wall(*g, *me, dir)) {
            if (g->wall_height(me->position, dir) <= climb_height(*me))
                jump = true;
            else
                me->ai_move = 0.0f;
        } else if (me->on_floor && leader->on_floor && d.y < LEDGE_ABOVE && std::abs(d.x) < LEDGE_WITHIN) {
            // Only a leader standing on a ledge: copying a leader's jump from further back lands in
            // the gap it jumped.
            jump = true;
        }
        if (jump) me->ai_jump = true;
        me->ai_jump_held = me->velocity.y < 0.0f;
    }
    // Stuck: far away and hardly moving.
    float dist = d.length();
    if (std::abs(me->position.x - last_x) < STUCK_MOVE && dist > STUCK_BEYOND)
        stuck_t += dt;
    else
        stuck_t = 0.0f;
    last_x = me->position.x;
    // Too far, or stuck for a while: teleport next to a leader standing on the floor.
    bool far = dist > TELEPORT_BEYOND || (stuck_t > STUCK_TIME && dist > STUCK_TELEPORT_BEYOND);
    if (far && leader->on_floor && g->can_teleport(*me, *leader)) {
        Vec2 to = g->teleport_target(*me, *leader);
        me->teleport(to);
        stuck_t = 0.0f;
        last_x = to.x;
        g->spawn_poof(to);
    }
}

} // namespace pexo
