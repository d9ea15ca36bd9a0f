/*
 * Fires bolts to the left at the party while the controlled member is within its stretch, until
 * smash() breaks it for good. setup() fixes the left limit and creates the interactable;
 * physics_process() counts down to the next shot, moves the bolts and tests each against all
 * members. Bolts are kept in the same space as the turret's position, and draw() converts them to
 * its own.
 */
#include "game/turret.h"

#include <cmath>

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr const char* PICTURE = "assets/props113/turret.png";
constexpr const char* BROKEN_PICTURE = "assets/props113/turret_broken.png";
constexpr float DRAW_H = 82.0f;
constexpr float REACH = 130.0f;
constexpr float RANGE_BEFORE = 200.0f;
constexpr Vec2 MUZZLE{-40, -54};
constexpr Vec2 BOLT_V{-620, 0};
constexpr float PITCH_VAR = 0.2f;
// Where a raised shield covers, from the member's foot point.
constexpr Rect2 SHIELD{-10, -140, 90, 150};
constexpr float HIT_X = 22.0f;
constexpr float HEAD_MINI = 50.0f, HEAD = 98.0f;
constexpr float KNOCK_FROM = 50.0f;
constexpr Vec2 KNOCKED{-720, -200};
constexpr Vec2 SMASH_POOF{0, -50};
constexpr float SMASH_SHAKE = 10.0f;
constexpr Color BOLT{1.0f, 0.7f, 0.2f};
constexpr Color BOLT_CORE{1.0f, 0.95f, 0.6f};
constexpr Color LAMP{1.0f, 0.2f, 0.2f};
constexpr Vec2 LAMP_AT{10, -70};
} // namespace

Turret::Turret() : Enemy("Turret", "turret") {}

void Turret::setup(float left_x) {
    range_l = left_x;
    id = "turret";
    inter = add<Interactable>();
    inter->setup("turret", Json{{"id", "turret"}}, game.get());
    inter->reach = REACH;
    tex_ = Texture::load(PICTURE);
    broken_tex_ = Texture::load(BROKEN_PICTURE);
}

void Turret::smash() {
    broken = true;
    // physics_process() stops once broken is set, so bolts left here would hang in the air and
    // still be drawn.
    bolts.clear();
    if (inter) inter->set_used();
    if (AudioManager* am = AudioManager::get()) am->play("boom");
    if (Game* g = game.get()) {
        g->spawn_poof(position + SMASH_POOF);
        g->shake(SMASH_SHAKE);
    }
}

std::string Turret::state_name() const {
    return broken ? "BROKEN" : "FIRING";
}

void Turret::physics_process(float dt) {
    Game* g = acting();
    // While acting() gives null, the cooldown and the bolts in flight stand still.
    if (!g || broken) return;
    cd -= dt;
    Pexo* a = g->active_pexo();
    // The cooldown keeps running below zero without a target, so a member who steps into range
    // after a long wait is shot at at once.
    if (cd <= 0.0f && a && a->position.x >= range_l - RANGE_BEFORE && a->position.x <= position.x) {
        bolts.push_back({position + MUZZLE, BOLT_V});
        cd = period;
        if (AudioManager* am = AudioManager::get()) am->play("robot", PITCH_VAR);
    }
    std::vector<Bolt> flying;
    for (Bolt& b : bolts) {
        // At 620 units a second a bolt needs about 0.07 s to cross the 44 units of a body's hit
        // width, so ordinary steps can't jump over a member.
        b.position += b.velocity * dt;
        bool ended = false;
        // Every member in turn, controlled or not; the first one met ends the bolt.
        for (auto& [kind, h] : g->pexos) {
            Pexo* m = h.get();
            if (!m) continue;
            // Measured from the member's foot point; a negative y is above the feet.
            Vec2 d = b.position - m->position;
            // Tested before the body, so a shield wins where both would be hit. It reaches from 10
            // left to 80 right, the side the bolts come from.
            if (m->shield && d.x >= SHIELD.pos.x && d.x <= SHIELD.pos.x + SHIELD.size.x &&
                d.y >= SHIELD.pos.y && d.y <= SHIELD.pos.y + SHIELD.size.y) {
                g->spawn_poof(b.position);
                ended = true;
                break;
            }
            float head = m->kind == "mini" ? HEAD_MINI : HEAD;
            if (std::abs(d.x) <= HIT_X && d.y >= -head && d.y <= 0.0f) {
                // An invulnerable member takes no damage but still stops the bolt and is knocked
                // back. The velocity is written after damage(), so it has the last word.
                if (m->invuln <= 0.0f) g->damage(*m, b.position.x + KNOCK_FROM, false);
                m->velocity = KNOCKED;
                ended = true;
                break;
            }
        }
        // Bolts that reach the left limit are dropped. The survivors go into a new list, so
        // nothing is erased from the one being walked.
        if (!ended && b.position.x > range_l) flying.push_back(b);
    }
    bolts = std::move(flying);
}

void Turret::process(float dt) {
    look_t_ += dt;
}

void Turret::draw(Canvas& canvas) {
    const auto& tex = broken ? broken_tex_ : tex_;
    if (tex) {
        float w = DRAW_H * tex->width() / std::max(1, tex->height());
        canvas.draw_texture_rect(tex, {-w / 2, -DRAW_H, w, DRAW_H});
    }
    // The lamp's opacity swings between 0 and 1 about once a second, and goes out when the turret
    // breaks.
    if (!broken) canvas.draw_circle(LAMP_AT, 4.0f, LAMP.with_alpha(0.5f + 0.5f * std::sin(look_t_ * 6.0f)));
    for (const Bolt& b : bolts) {
        Vec2 at = b.position - position;
        canvas.draw_circle(at, 7.0f, BOLT);
        canvas.draw_circle(at, 3.5f, BOLT_CORE);
    }
}

} // namespace pexo
