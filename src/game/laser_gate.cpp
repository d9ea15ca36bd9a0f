/*
 * Switches a beam on and off by a repeating rhythm, hurts the controlled member while it is on,
 * and draws the posts and the beam. setup registers the hit area in the physics world,
 * physics_process advances t and sets active, and draw shows that same state. A second clock,
 * look_t_, drives only the flicker and the blinking. exit_tree gives the area back to the world.
 */
#include "game/laser_gate.h"
#include "game/entity_bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr float BOX_INSET = 30.0f, BOX_SHIFT = 15.0f, BOX_H = 10.0f;
constexpr float BEAM_FROM = 20.0f, BEAM_END_INSET = 8.0f;
constexpr float PREWARN = 0.35f;
constexpr float PREWARN_BLINK = 20.0f;
constexpr float FLICKER = 40.0f;
constexpr Vec2 EMITTER{56.0f, 70.0f};
constexpr const char* PICTURE = "assets/props4/laser.png";
// The emitter is the left part of the picture.
constexpr float EMITTER_PART = 0.45f;
constexpr Vec2 RECEIVER{18.0f, 56.0f};
constexpr Color CASING{0.22f, 0.23f, 0.27f};
constexpr Color CASING_EDGE{0.4f, 0.42f, 0.48f};
constexpr Color LENS{1.0f, 0.3f, 0.25f};
constexpr Color RECEIVER_COLOR{0.12f, 0.12f, 0.15f};
constexpr Color SAFE_DOT{0.3f, 1.0f, 0.4f};
constexpr Color BEAM{1.0f, 0.15f, 0.1f};
constexpr Color BEAM_CORE{1.0f, 0.85f, 0.8f};

// std::fmod keeps the sign of its first argument, so a negative phase needs the shift back into
// the range from 0 to m: with m 2.7, -0.5 becomes 2.2.
float pos_mod(float a, float m) {
    float r = std::fmod(a, m);
    return r < 0 ? r + m : r;
}
} // namespace

LaserGate::LaserGate() : Node("LaserGate") {}

// For length 192 the box is 162 wide around x 111, so it runs from 30 to 192, and 10 high around y
// -40. A length under BOX_INSET gives zero width, not a negative one.
Rect2 LaserGate::hit_box() const {
    float w = std::max(0.0f, length - BOX_INSET);
    Vec2 c{length / 2 + BOX_SHIFT, -H};
    return {c.x - w / 2, c.y - BOX_H / 2, w, BOX_H};
}

bool LaserGate::state_at(float tt) const {
    return pos_mod(tt + phase, period) < on_time;
}

// The area's shape is built once, so length must be set before hit_box is asked, and changing
// length later would not move the area.
void LaserGate::setup(physics::World& space, const std::string& i, float len_tiles, float ph) {
    id = i;
    length = bounded(len_tiles, 0, MAX_OBJECT_CELLS, "laser len") * T;
    phase = ph;
    space_ = &space;
    area_ = space.add_area(position, LAYER_PARTY);
    space.add_area_shape(area_, physics::Shape::make_rect(hit_box()));
    active = !disabled && state_at(t);
}

void LaserGate::physics_process(float dt) {
    // On and off by its rhythm, never again once disabled.
    t += dt;
    active = !disabled && state_at(t);
    // The beam hits the controlled member outside scripted sequences.
    Game* g = game.get();
    if (!active || !g || g->cutscene || !space_ || !space_->is_valid(area_)) return;
    for (physics::BodyId b : space_->overlapping_bodies(area_)) {
        if (!(space_->layer(b) & LAYER_PARTY)) continue;
        auto* m = static_cast<Pexo*>(space_->user_data(b));
        // Damage is asked for in every step the member stays in the beam; the gate keeps no pause
        // of its own between hits.
        if (m && m->controlled) g->damage(*m, global_position().x, false);
    }
}

void LaserGate::process(float dt) {
    look_t_ += dt;
}

void LaserGate::exit_tree() {
    if (space_ && space_->is_valid(area_)) space_->free_area(area_);
    area_ = {};
}

void LaserGate::draw(Canvas& canvas) {
    // Emitter post at the left end, receiver block at the right end.
    if (!tex_) tex_ = Texture::load(PICTURE);
    if (tex_) {
        Rect2 src{0, 0, tex_->width() * EMITTER_PART, static_cast<float>(tex_->height())};
        canvas.draw_texture_region(tex_, {0, -EMITTER.y, EMITTER.x, EMITTER.y}, src,
                                   disabled ? Color{0.6f, 0.6f, 0.65f} : Color{});
    } else {
        canvas.draw_rect({0, -EMITTER.y, EMITTER.x * 0.5f, EMITTER.y}, CASING);
        canvas.draw_circle({BEAM_FROM, -H}, 5, disabled ? CASING_EDGE : LENS);
    }
    Rect2 rx{length - RECEIVER.x, -RECEIVER.y, RECEIVER.x, RECEIVER.y};
    canvas.draw_rect(rx, RECEIVER_COLOR);
    if (disabled) {
        canvas.draw_circle({rx.center().x, -H}, 4, SAFE_DOT);
        return;
    }
    Vec2 a{BEAM_FROM, -H}, b{length - BEAM_END_INSET, -H};
    if (active) {
        // k swings between 0.6 and 1.0 and scales the alpha of all three strokes, so glow, beam
        // and core flicker together.
        float k = 0.8f + 0.2f * std::sin(FLICKER * look_t_);
        canvas.draw_line(a, b, Color{BEAM.r, BEAM.g, BEAM.b, 0.18f * k}, 14.0f);
        canvas.draw_line(a, b, Color{BEAM.r, BEAM.g, BEAM.b, 0.9f * k}, 5.0f);
        canvas.draw_line(a, b, Color{BEAM_CORE.r, BEAM_CORE.g, BEAM_CORE.b, k}, 1.5f);
        return;
    }
    // The last moments before it switches on: a faint blinking line.
    float until_on = period - pos_mod(t + phase, period);
    // Only an inactive gate gets here, so the rest of the cycle is the time until the beam starts.
    // With period 2.7 and phase 0 the warning begins at t 2.35 and toggles every 0.05 s.
    if (until_on <= PREWARN && static_cast<int>(std::floor(look_t_ * PREWARN_BLINK)) % 2 == 0)
        canvas.draw_line(a, b, Color{BEAM.r, BEAM.g, BEAM.b, 0.35f}, 1.0f);
}

} // namespace pexo
