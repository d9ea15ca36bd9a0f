/*
 * Holds the rules and effects enemies share: when they may act, which party member they touch,
 * what counts as a stomp, and how damage and a stun reach the game. An enemy calls acting() at the
 * start of its step, finds the member with controlled_in(), then chooses between stomps(),
 * attacks() and hurt(). None of these changes the enemy's own state; that is left to the subclass.
 */
#include "game/enemy.h"

#include <cmath>

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr float STUN_SHAKE = 4.0f;
constexpr float STUN_HITSTOP = 0.05f;
constexpr float CIRCLE_R = 18.0f;
constexpr float CIRCLE_SPEED = 4.0f;
constexpr Color INK{0.15f, 0.16f, 0.2f};
} // namespace

Enemy::Enemy(std::string node_name, std::string kind_) : Node(std::move(node_name)), kind(std::move(kind_)) {
    add_to_group("enemy");
}

Game* Enemy::acting() const {
    Game* g = game.get();
    // A non-null result also guarantees space, so callers use g->space without testing it.
    return g && !g->cutscene && g->space ? g : nullptr;
}

Pexo* Enemy::controlled_in(physics::AreaId area) const {
    Game* g = game.get();
    if (!g || !g->space) return nullptr;
    std::vector<Pexo*> in = controlled_in(*g->space, area);
    return in.empty() ? nullptr : in.front();
}

std::vector<Pexo*> Enemy::controlled_in(physics::World& space, physics::AreaId area) {
    std::vector<Pexo*> out;
    if (!space.is_valid(area)) return out;
    for (physics::BodyId b : space.overlapping_bodies(area)) {
        // The layer test must come before the cast: user data is untyped, and a robot's body, for
        // one, carries a pointer to an EnemyAI.
        if (!(space.layer(b) & LAYER_PARTY)) continue;
        auto* m = static_cast<Pexo*>(space.user_data(b));
        if (m && m->controlled) out.push_back(m);
    }
    return out;
}

bool Enemy::stomps(const Pexo& m, float enemy_y, float line) {
    return m.velocity.y > STOMP_FALL && m.position.y < enemy_y - line;
}

bool Enemy::attacks(const Pexo& m) {
    return m.is_attacking();
}

void Enemy::hurt(Pexo& m) const {
    if (Game* g = game.get()) g->damage(m, global_position().x, false);
}

void Enemy::stun_feedback() const {
    if (AudioManager* am = AudioManager::get()) am->play("hit");
    if (Game* g = game.get()) {
        g->shake(STUN_SHAKE);
        g->hitstop(STUN_HITSTOP);
    }
}

void Enemy::draw_circling(Canvas& canvas, Vec2 centre, float t, const Color* colours, bool stars) {
    for (int i = 0; i < 3; ++i) {
        // The marks sit a third of a turn apart, so colours must hold at least three entries; the
        // 0.4 flattens their circle into an ellipse.
        float a = t * CIRCLE_SPEED + i * 2.0f * PI / 3.0f;
        Vec2 p = centre + Vec2{std::cos(a) * CIRCLE_R, std::sin(a) * CIRCLE_R * 0.4f};
        if (stars) {
            std::vector<Vec2> pts;
            for (int k = 0; k < 10; ++k) {
                float r = k % 2 ? 2.5f : 6.0f;
                // Ten points with radii 6 and 2.5 in turn, the first straight up, make a
                // five-pointed star.
                float b = k * PI / 5.0f - PI / 2;
                pts.push_back(p + Vec2{std::cos(b) * r, std::sin(b) * r});
            }
            canvas.draw_polygon(pts, colours[i]);
            canvas.draw_polyline(pts, INK, 1.5f, true);
        } else {
            canvas.draw_circle(p, 4.5f, colours[i]);
        }
    }
}

} // namespace pexo
