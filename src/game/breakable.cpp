/*
 * A stack of n crates that acts as one solid body, inside a wider trigger that notices the
 * controlled member. setup needs game and position in place; until it has run, the physics step
 * finds no valid area and does nothing more than count. An attacking member ends the stack through
 * smash, while a mere dash brings up a message. smash only queues the node for freeing, and
 * exit_tree hands the body and the area back to the world.
 */
#include "game/breakable.h"

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr const char* PICTURE = "assets/props/crate.png";
constexpr float AREA_W = 110.0f;
constexpr Vec2 DRAW_SIZE{68, 66};
constexpr float REFUSAL_EVERY = 2.0f;
constexpr float SHAKE = 5.0f;
constexpr float HITSTOP = 0.04f;
constexpr Color CRACK{0.18f, 0.1f, 0.06f, 0.85f};
} // namespace

Breakable::Breakable() : Node("Breakable") {}

void Breakable::setup(int count) {
    Game* g = game.get();
    if (!g || !g->space) return;
    n = count;
    // Three crates make 192, and both shapes reach from that height down to the node's position at
    // the base.
    float h = CRATE * n;
    body_ = g->space->add_static_body(position, LAYER_WORLD);
    g->space->add_shape(body_, physics::Shape::make_rect({-CRATE / 2, -h, CRATE, h}));
    area_ = g->space->add_area(position, LAYER_PARTY);
    // At 110 against the body's 64, the trigger sticks out 23 on each side, so a member stopped by
    // the crates still overlaps it.
    g->space->add_area_shape(area_, physics::Shape::make_rect({-AREA_W / 2, -h, AREA_W, h}));
    tex_ = Texture::load(PICTURE);
}

void Breakable::physics_process(float dt) {
    msg_t = Pexo::countdown(msg_t, dt);
    Game* g = game.get();
    if (broken || !g || !g->space || !g->space->is_valid(area_)) return;
    for (physics::BodyId b : g->space->overlapping_bodies(area_)) {
        // The layer is checked before the cast below, which takes the user data of a party body to
        // be a Pexo.
        if (!(g->space->layer(b) & LAYER_PARTY)) continue;
        auto* m = static_cast<Pexo*>(g->space->user_data(b));
        if (!m || !m->controlled) continue;
        if (m->is_attacking()) {
            smash();
            return;
        }
        // The timer keeps the message from coming back at each step of a dash; it can show again
        // after 2 s.
        if (m->is_dashing() && msg_t <= 0) {
            g->toast("Zu schwer! Nur Pexos Stoß zerbricht die Kisten.", true);
            msg_t = REFUSAL_EVERY;
        }
    }
}

void Breakable::smash() {
    if (broken) return;
    broken = true;
    if (AudioManager* am = AudioManager::get()) am->play("hit");
    if (Game* g = game.get()) {
        g->shake(SHAKE);
        g->hitstop(HITSTOP);
        // The poof sits at half the stack's height, 96 up for three crates.
        g->spawn_poof(position + Vec2{0, -CRATE / 2 * n});
        g->on_crates_broken();
    }
    queue_free();
}

void Breakable::exit_tree() {
    if (Game* g = game.get(); g && g->space) {
        if (g->space->is_valid(body_)) g->space->free_body(body_);
        if (g->space->is_valid(area_)) g->space->free_area(area_);
    }
    body_ = {};
    area_ = {};
}

void Breakable::draw(Canvas& canvas) {
    for (int i = 0; i < n; ++i) {
        float bottom = -i * DRAW_SIZE.y;
        Rect2 r{-DRAW_SIZE.x / 2, bottom - DRAW_SIZE.y, DRAW_SIZE.x, DRAW_SIZE.y};
        if (tex_) canvas.draw_texture_rect(tex_, r);
        // A crack across each crate: these ones give.
        Vec2 a{r.pos.x + 14, r.pos.y + 18}, b{r.pos.x + 30, r.pos.y + 34}, c{r.pos.x + 40, r.pos.y + 28},
            d{r.pos.x + 54, r.pos.y + 46};
        canvas.draw_polyline({a, b, c, d}, CRACK, 3.0f);
    }
}

} // namespace pexo
