/*
 * A crate that is either lying, with a body that falls and slides, or carried, hidden with its
 * shapes off and placed on its carrier each step. pick and throw_out switch between the two and
 * keep both links in step: the carrier handle here and the carrying handle on the member. setup
 * comes first, after game and position are set, as it makes the body the rest works on. If the
 * carrier vanishes, the next physics step finds the handle empty and lets the crate lie again.
 */
#include "game/carry_crate.h"

#include <cmath>
#include <string>

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr const char* PICTURE = "assets/props/crate.png";
constexpr Vec2 DRAW_SIZE{68, 68};
constexpr Color TINT{1.0f, 0.93f, 0.82f};
constexpr float REACH = 95.0f;
constexpr Vec2 CARRY_AT{0, -4};
constexpr Vec2 THROW_AT{50, -110};
constexpr Vec2 THROW_V{420, -820};
constexpr float THROW_LOCK = 0.3f;
constexpr float GRAVITY = 2200.0f;
constexpr float MAX_FALL = 1000.0f;
constexpr float FLOOR_FRICTION = 2400.0f;
constexpr float LOST_BELOW = 150.0f;
constexpr uint32_t MASK = LAYER_WORLD | LAYER_HEAVY;

// Counts across all crates of the run, so each marker gets an id of its own, starting with
// crate_1.
int next_number = 0;
} // namespace

CarryCrate::CarryCrate() : Node("CarryCrate") {}

void CarryCrate::setup() {
    Game* g = game.get();
    if (!g || !g->space) return;
    home = position;
    body_ = g->space->add_character_body(position, LAYER_HEAVY, MASK);
    g->space->add_shape(body_, physics::Shape::make_rect({-S / 2, -S, S, S}));
    g->space->set_user_data(body_, this);
    inter = add<Interactable>();
    inter->setup("carry", {{"id", "crate_" + std::to_string(++next_number)}}, g);
    inter->reach = REACH;
    tex_ = Texture::load(PICTURE);
    add_to_group("heavy");
}

bool CarryCrate::carried() const {
    return carrier.get() != nullptr;
}

void CarryCrate::_show(bool on) {
    visible = on;
    if (inter) inter->visible = on;
    if (Game* g = game.get(); g && g->space && g->space->is_valid(body_))
        g->space->set_shapes_enabled(body_, on);
}

void CarryCrate::pick(Pexo& l) {
    carrier = l.handle_as<Pexo>();
    l.carrying = handle();
    velocity = {};
    _show(false);
    if (AudioManager* am = AudioManager::get()) am->play("lift");
}

void CarryCrate::throw_out() {
    Pexo* l = carrier.get();
    Game* g = game.get();
    // Cleared before the checks, so even a throw that stops there leaves the crate free, and the
    // next physics step shows it again.
    carrier = {};
    if (!l || !g || !g->space) return;
    l->carrying = {};
    int f = l->facing;
    Vec2 at = l->position + Vec2{f * THROW_AT.x, THROW_AT.y};
    // Thrown against a wall, the crate leaves from over the carrier's head instead of inside the wall.
    Vec2 mid{l->position.x, at.y - S / 2};
    physics::BodyId skip[] = {l->body, body_};
    // The ray runs at the crate's mid height from over the carrier to the crate's far edge. A
    // carrier at 300 facing right throws from 350, so it covers 300 to 382; a wall in between
    // moves the start back to 300.
    if (g->space->ray(mid, mid + Vec2{f * (THROW_AT.x + S / 2), 0}, LAYER_WORLD, skip)) at.x = l->position.x;
    position = at;
    // The body is moved while its shapes are still off; showing it first would make it solid at
    // the old spot.
    g->space->teleport(body_, at);
    velocity = {f * THROW_V.x, THROW_V.y};
    _show(true);
    l->play_lock("action", THROW_LOCK);
    if (AudioManager* am = AudioManager::get()) am->play("throw");
}

void CarryCrate::physics_process(float dt) {
    Game* g = game.get();
    if (!g || !g->space || !g->space->is_valid(body_)) return;
    physics::World& w = *g->space;
    if (Pexo* l = carrier.get()) {
        position = l->position + CARRY_AT;
        w.teleport(body_, position);
        return;
    }
    // A carrier freed under it (an area change) leaves it hidden; it lies where it was carried.
    if (!visible) _show(true);
    velocity.y = std::min(velocity.y + GRAVITY * dt, MAX_FALL);
    if (w.is_on_floor(body_)) velocity.x = move_toward(velocity.x, 0.0f, FLOOR_FRICTION * dt);
    w.set_velocity(body_, velocity);
    w.move_and_slide(body_);
    // Read back so that speed lost to a wall or the floor in the slide doesn't return in the next
    // step.
    velocity = w.velocity(body_);
    position = w.position(body_);
    if (position.y > g->kill_y + LOST_BELOW) {
        position = home;
        velocity = {};
        w.teleport(body_, home);
        g->toast("Die Kiste ist zurück an ihrem Platz.");
    }
}

void CarryCrate::exit_tree() {
    if (Game* g = game.get(); g && g->space && g->space->is_valid(body_)) g->space->free_body(body_);
    body_ = {};
    // The member may hold something else by now, so its link is cleared only if it still points at
    // this crate.
    if (Pexo* l = carrier.get(); l && l->carrying.get() == this) l->carrying = {};
}

void CarryCrate::draw(Canvas& canvas) {
    if (tex_)
        canvas.draw_texture_rect(tex_, {-DRAW_SIZE.x / 2, -DRAW_SIZE.y, DRAW_SIZE.x, DRAW_SIZE.y}, TINT);
}

} // namespace pexo
