/*
 * Moves shock waves and orbs, finds the party members a boss touches, plays the reactions to a hit
 * and paints the small shared shapes. The wave and orb vectors belong to the caller, which passes
 * them in each step to be moved and pruned in place. PartyArea is the one piece that keeps state:
 * it holds a raw pointer to the world given to build, so that world must outlive its use. Without
 * an audio manager or a game, the sounds, shakes and poofs are simply left out.
 */
#include "game/boss_kit.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/node.h"
#include "engine/physics/world.h"
#include "game/enemy.h"
#include "game/game.h"
#include "game/look_painter.h"
#include "game/pexo.h"

namespace pexo::boss_kit {

namespace {
constexpr int HIT_VIBRATE = 50;
constexpr float HIT_SHAKE = 10.0f;
constexpr float ORB_LIFE = 3.0f;
// A raised shield is held this far ahead of and above the feet, and catches orbs this close.
constexpr Vec2 SHIELD_POINT{34, -56};
constexpr float SHIELD_REACH = 80.0f;
// An orb hits the member whose x it passes this close, between its feet and this far above them.
constexpr float ORB_HIT_X = 26.0f;
constexpr float ORB_HIT_TOP = 98.0f;
constexpr float ORB_FROM_BACK = 0.1f;
constexpr float CELL = 64.0f;
constexpr float ORB_GLOW = 18, ORB_BALL = 10, ORB_CORE = 5;
constexpr Color ORB_GLOW_COL{1.0f, 0.4f, 0.55f, 0.35f};
constexpr Color ORB_BALL_COL{0.95f, 0.15f, 0.2f};
constexpr Color BAR_OFF{0.15f, 0.12f, 0.18f, 0.8f};
constexpr Vec2 BAR{26, 8};
constexpr float BAR_GAP = 6.0f;
} // namespace

std::vector<Pexo*> controlled(Game& g) {
    std::vector<Pexo*> out;
    for (auto& [kind, h] : g.pexos)
        if (Pexo* m = h.get(); m && m->controlled) out.push_back(m);
    return out;
}

void PartyArea::build(physics::World& space, Vec2 at, Rect2 rect) {
    space_ = &space;
    id_ = space.add_area(at, LAYER_PARTY);
    space.add_area_shape(id_, physics::Shape::make_rect(rect));
}

std::vector<Pexo*> PartyArea::controlled_at(Vec2 at) {
    if (!space_ || !space_->is_valid(id_)) return {};
    // Nothing else here moves the area, so without this the query would test the spot of the
    // previous call.
    space_->set_area_position(id_, at);
    return Enemy::controlled_in(*space_, id_);
}

void PartyArea::free() {
    if (space_ && space_->is_valid(id_)) space_->free_area(id_);
    id_ = {};
}

void push_back(Pexo& m, float speed) {
    m.dash_t = 0.0f;
    // Facing 1 at speed 400 gives velocity.x = -400; the vertical speed is left as it was.
    m.velocity.x = -static_cast<float>(m.facing) * speed;
}

void knock_off(Pexo& m, bool stomped, float push) {
    if (stomped)
        m.bounce();
    else
        push_back(m, push);
}

void hit_feedback(Game* g, Vec2 feet, float poof_up, std::string_view sound_id) {
    sound(sound_id);
    vibrate(HIT_VIBRATE);
    if (!g) return;
    g->shake(HIT_SHAKE);
    g->spawn_poof(feet + Vec2{0, -poof_up});
}

void report_hit(Node& boss, Signal<int>& hurt, Signal<>& defeated, int hp) {
    // Taken before the first signal, because a hurt handler may free the boss. The defeated signal
    // may go with it, so the handle is asked before that reference is used; hp is a copy and stays
    // readable.
    Handle<Node> self = boss.handle();
    hurt.emit(hp);
    if (self.is_valid() && hp == 0) defeated.emit();
}

void sound(std::string_view id, float pitch_var) {
    if (AudioManager* am = AudioManager::get()) am->play(id, pitch_var);
}

void vibrate(int ms) {
    if (AudioManager* am = AudioManager::get()) am->vibrate(ms);
}

int face_toward(float from, float x, int keep, float level) {
    if (std::abs(x - from) <= level) return keep;
    return x > from ? 1 : -1;
}

void step_waves(std::vector<ShockWave>& waves, float speed, float dt) {
    for (ShockWave& w : waves) {
        w.x += static_cast<float>(w.dir) * speed * dt;
        w.life -= dt;
    }
    std::erase_if(waves, [](const ShockWave& w) { return w.life <= 0.0f; });
}

Orb throw_orb(Vec2 from, Vec2 to, float speed) {
    Vec2 d = to - from;
    float len = d.length();
    // A target on top of the thrower has no direction, and dividing by its length would blow up,
    // so the orb flies right. Otherwise (30, 40) at speed 100 has length 50 and gives a velocity
    // of (60, 80).
    Vec2 dir = len > 1e-3f ? d * (1.0f / len) : Vec2{1, 0};
    return {from, dir * speed, ORB_LIFE};
}

void step_orbs(std::vector<Orb>& orbs, Game* g, float dt) {
    // The predicate also moves the orb. That works because erase_if calls it exactly once per
    // element, so an orb takes one step per call.
    std::erase_if(orbs, [&](Orb& o) {
        o.pos += o.vel * dt;
        o.life -= dt;
        if (o.life <= 0.0f) return true;
        if (!g) return false;
        for (auto& [kind, h] : g->pexos) {
            Pexo* m = h.get();
            if (!m) continue;
            Vec2 shield = m->position + Vec2{static_cast<float>(m->facing) * SHIELD_POINT.x, SHIELD_POINT.y};
            // The shield of a member nobody controls works too, while the hit below needs the
            // controlled one. For one member the shield is tested before the body.
            if (m->shield && shield.distance_to(o.pos) <= SHIELD_REACH) {
                g->spawn_poof(o.pos);
                return true;
            }
            if (m->controlled && std::abs(o.pos.x - m->position.x) <= ORB_HIT_X &&
                o.pos.y >= m->position.y - ORB_HIT_TOP && o.pos.y <= m->position.y) {
                // The source x handed on lies a tenth of a second back along the flight: an orb at
                // 500 with velocity 300 reports 470, the side it came from.
                g->damage(*m, o.pos.x - ORB_FROM_BACK * o.vel.x, false);
                return true;
            }
        }
        // Rounding down matters left of zero: x = -10 belongs to cell -1, where a plain cast would
        // give cell 0.
        return g->builder.is_solid(static_cast<int>(std::floor(o.pos.x / CELL)),
                                   static_cast<int>(std::floor(o.pos.y / CELL)));
    });
}

void draw_orbs(LookPainter& p, const std::vector<Orb>& orbs, Vec2 origin) {
    for (const Orb& o : orbs) {
        Vec2 at = o.pos - origin;
        p.circle(at, ORB_GLOW, ORB_GLOW_COL);
        p.circle(at, ORB_BALL, ORB_BALL_COL);
        p.circle(at, ORB_CORE, {1, 1, 1});
    }
}

void draw_wave(LookPainter& p, float x, int dir, Vec2 size, Color fill, Color edge) {
    // The steep side leads.
    float d = static_cast<float>(dir);
    std::vector<Vec2> tri{{x - d * size.x / 2, 0}, {x + d * size.x / 2, 0}, {x + d * size.x * 0.3f, -size.y}};
    p.polygon(tri, fill);
    p.line(tri[0], tri[2], edge, 3);
    p.line(tri[2], tri[1], edge, 3);
}

void draw_bars(LookPainter& p, Vec2 centre, int lit, Color on) {
    // Three bars of 26 and two gaps of 6 make 90, so the bars start at -45, -13 and 19 from the
    // centre.
    float total = 3 * BAR.x + 2 * BAR_GAP;
    for (int i = 0; i < 3; ++i) {
        Rect2 r{{centre.x - total / 2 + static_cast<float>(i) * (BAR.x + BAR_GAP), centre.y - BAR.y / 2},
                BAR};
        p.rect(r, i < lit ? on : BAR_OFF);
        p.frame(r, {0.1f, 0.08f, 0.12f}, 2);
    }
}

Rect2 standing(const std::shared_ptr<Texture>& tex, float scale, float foot) {
    if (!tex) return {};
    float w = static_cast<float>(tex->width()) * scale, h = static_cast<float>(tex->height()) * scale;
    return {{-w / 2, foot - h}, {w, h}};
}

void flash_picture(Canvas& c, const std::shared_ptr<Texture>& tex, Rect2 dst, float amount, bool flip) {
    if (!tex || amount <= 0.0f) return;
    BlendMode old = c.blend();
    c.set_blend(BlendMode::Add);
    c.draw_texture_rect(tex, dst, {1, 1, 1, std::clamp(amount, 0.0f, 1.0f)}, flip);
    // The caller's blend mode is put back, or whatever it draws next would be added to the picture
    // as well.
    c.set_blend(old);
}

} // namespace pexo::boss_kit
