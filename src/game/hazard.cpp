/*
 * Runs a fixed danger: physics_process advances the steam rhythm and reports the controlled member
 * found in the trigger area to the game, process moves the clock of the water's wave, and draw
 * paints the look of the kind. setup has to run first, with the position set, because it sizes the
 * area and fills the particles from the tables by kind. Steam alone has harmless pauses; the other
 * kinds act at every step. exit_tree gives the area back to the physics world.
 */
#include "game/hazard.h"
#include "game/entity_bounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/particles.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {

// Trigger heights by kind; the area is 12 px narrower than the hazard so a member brushing the
// edge is not caught.
struct KindRow {
    std::string_view kind;
    float height;
};
constexpr KindRow HEIGHTS[] = {{"steam", 112}, {"water", 120}, {"sparks", 26}, {"pit", 40}};
constexpr float AREA_INSET = 12.0f;

// Particles by kind (water has none).
struct Emit {
    std::string_view kind;
    int amount;
    float life;
    float spread;
    float speed_min, speed_max;
    float gravity_y;
    float size_min, size_max;
    Color color;
    Color fade_to;
    bool strip;
};
constexpr Emit EMITS[] = {
    {"steam", 40, 0.8f, 12, 140, 200, -20, 6, 14, {1, 1, 1, 0.7f}, {1, 1, 1, 0}, false},
    {"sparks", 24, 0.45f, 70, 80, 220, 500, 2, 4, {1, 0.85f, 0.3f}, {1, 0.85f, 0.3f}, true},
    {"pit", 50, 0.45f, 70, 80, 220, 500, 2, 4, {0.5f, 0.85f, 1}, {0.5f, 0.85f, 1}, true},
};
constexpr float WARN_SPEED_MIN = 20, WARN_SPEED_MAX = 40;
constexpr float DOT_PX = 16.0f; // the emitter's default dot

constexpr float VENT_W = 52.0f, VENT_H = 10.0f;
constexpr Color VENT{0.18f, 0.19f, 0.22f};
constexpr Color VENT_HOLE{0.05f, 0.05f, 0.07f};
constexpr Color LAMP{1.0f, 0.2f, 0.15f};
constexpr float STRIP_H = 8.0f;
constexpr Color STRIP{0.15f, 0.15f, 0.18f};
constexpr Color ZAP{0.6f, 0.9f, 1.0f};
constexpr int ZAP_POINTS = 9;
constexpr float ZAP_JUMP = 5.0f;
constexpr Color WATER{0.2f, 0.45f, 0.9f, 0.85f};
constexpr Color WAVE{0.7f, 0.88f, 1.0f};
constexpr int WAVE_POINTS = 80;
constexpr float PIT_H = 18.0f;
constexpr Color PIT{0.25f, 0.55f, 1.0f, 0.8f};
constexpr Color PIT_LINE{0.7f, 0.92f, 1.0f};
constexpr int PIT_POINTS = 30;
constexpr float PIT_JITTER = 8.0f;

// Null for water and for a kind without a row, so test the result unless the kind is known to have
// one, as steam is in _set_particles.
const Emit* emit_of(std::string_view kind) {
    for (const Emit& e : EMITS)
        if (e.kind == kind) return &e;
    return nullptr;
}

// fmod keeps the sign of a, which a negative phase would let through: for -0.5 and a period of 3
// it gives -0.5, and this returns 2.5. m must be above zero.
float pos_mod(float a, float m) {
    float r = std::fmod(a, m);
    return r < 0 ? r + m : r;
}

} // namespace

Hazard::Hazard() : Node("Hazard") {}

Rect2 Hazard::area() const {
    // A hazard narrower than the inset gets an area of zero width instead of a negative one. The
    // default width of 64 gives 52, from x -26 to 26.
    float w = std::max(0.0f, width - AREA_INSET);
    return {-w / 2, -height, w, height};
}

// With phase 0 and a period of 3 s the jet blows from 0 to 1.4, rests until 2.45 and then warns
// until the next jet at 3.
bool Hazard::jet_at(float tt) const {
    return pos_mod(tt + phase, period) < JET_TIME;
}

bool Hazard::warning_at(float tt) const {
    return pos_mod(tt + phase, period) > WARN_FROM;
}

void Hazard::setup(physics::World& space, const std::string& k, float w, float ph) {
    kind = k;
    width = bounded(w, 0, MAX_OBJECT_LEN, "hazard width");
    phase = ph;
    // A kind without a row keeps the height it already had.
    for (const KindRow& r : HEIGHTS)
        if (r.kind == kind) height = r.height;
    space_ = &space;
    area_ = space.add_area(position, LAYER_PARTY);
    // area() reads width and height, so both must be final by now.
    space.add_area_shape(area_, physics::Shape::make_rect(area()));

    particles = add<Particles>();
    const Emit* e = emit_of(kind);
    if (!e) {
        particles->emitting = false;
        return;
    }
    particles->amount = e->amount;
    particles->lifetime = e->life;
    particles->direction = {0, -1};
    particles->spread = e->spread;
    particles->initial_velocity_min = e->speed_min;
    particles->initial_velocity_max = e->speed_max;
    particles->gravity = {0, e->gravity_y};
    // Sizes in the table are px, the emitter wants a factor of its dot: steam's 6 px becomes 6 /
    // 16 = 0.375.
    particles->scale_amount_min = e->size_min / DOT_PX;
    particles->scale_amount_max = e->size_max / DOT_PX;
    particles->color_ramp = Gradient::two(e->color, e->fade_to);
    if (e->strip) particles->emission_rect_extents = {width / 2, 2};
    // Steam leaves at the top of the 10 px vent; the strip kinds start 4 px above the base.
    particles->position = {0, e->strip ? -4.0f : -VENT_H};
    _set_particles();
}

void Hazard::_set_particles() {
    if (!particles) return;
    if (kind != "steam") {
        particles->emitting = kind != "water";
        return;
    }
    // Steam also emits during the warning, but at 20 to 40 px/s instead of 140 to 200, so a weak
    // puff announces the jet.
    particles->emitting = active || warning;
    const Emit* e = emit_of(kind);
    particles->initial_velocity_min = active ? e->speed_min : WARN_SPEED_MIN;
    particles->initial_velocity_max = active ? e->speed_max : WARN_SPEED_MAX;
}

void Hazard::physics_process(float dt) {
    // The rhythm's clock.
    t += dt;
    // Steam: the jet, its warning and the hiss heard near the controlled member.
    if (kind == "steam") {
        float c = pos_mod(t + phase, period);
        active = c < JET_TIME;
        warning = c > WARN_FROM;
        _set_particles();
        // The first step after the wrap lands below dt, so a window of 1.5 steps cannot miss it.
        // The second step may still fall inside, and hissed_ keeps that one silent.
        if (c < 1.5f * dt) {
            if (!hissed_) {
                // Set before the distance is checked, so each jet gets one chance to hiss even
                // when nobody is near.
                hissed_ = true;
                Game* g = game.get();
                if (g && g->near_active(global_position(), HISS_RANGE)) {
                    ++hisses;
                    if (AudioManager* am = AudioManager::get()) am->play("steam");
                }
            }
        } else {
            hissed_ = false;
        }
        // Between jets it hurts no one.
        if (!active) return;
    }
    // Whoever stands in it.
    Game* g = game.get();
    if (!g || !space_ || !space_->is_valid(area_)) return;
    for (physics::BodyId b : space_->overlapping_bodies(area_)) {
        // The cast below checks nothing itself, so the layer is what tells that the user data is a
        // party member.
        if (!(space_->layer(b) & LAYER_PARTY)) continue;
        auto* m = static_cast<Pexo*>(space_->user_data(b));
        if (!m || !m->controlled) continue;
        if (kind == "water")
            g->splash(*m);
        else
            g->damage(*m, global_position().x, kind == "pit");
    }
}

void Hazard::process(float dt) {
    // Kept apart from t, so the drawn wave never shifts the steam rhythm.
    look_t_ += dt;
}

void Hazard::exit_tree() {
    if (space_ && space_->is_valid(area_)) space_->free_area(area_);
    area_ = {};
}

void Hazard::draw(Canvas& canvas) {
    if (kind == "steam") {
        canvas.draw_rect({-VENT_W / 2, -VENT_H, VENT_W, VENT_H}, VENT);
        for (int i = 0; i < 4; ++i)
            canvas.draw_rect({-VENT_W / 2 + 7 + i * 11.0f, -VENT_H + 3, 6, 4}, VENT_HOLE);
        if (warning) canvas.draw_circle({0, -VENT_H - 6}, 4, LAMP);
    } else if (kind == "sparks") {
        canvas.draw_rect({-width / 2, -STRIP_H, width, STRIP_H}, STRIP);
        std::vector<Vec2> zig;
        // Dividing by the points minus one puts the first and last point on the strip's edges: 9
        // points over 64 px stand 8 px apart. The heights are rolled anew at each draw, which
        // makes the arc jump.
        for (int i = 0; i < ZAP_POINTS; ++i)
            zig.push_back({-width / 2 + width * i / (ZAP_POINTS - 1),
                           -STRIP_H - 6 + jitter_.randf_range(-ZAP_JUMP, ZAP_JUMP)});
        canvas.draw_polyline(zig, ZAP, 2.0f);
    } else if (kind == "water") {
        canvas.draw_rect({-width / 2, -height, width, height}, WATER);
        std::vector<Vec2> wave;
        // The phase grows by 0.6 per point, not per px, so about seven and a half waves fit
        // whatever the width, and wide water gets longer ones.
        for (int i = 0; i < WAVE_POINTS; ++i)
            wave.push_back({-width / 2 + width * i / (WAVE_POINTS - 1),
                            -height + 4.0f * std::sin(2.0f * look_t_ + 0.6f * i)});
        canvas.draw_polyline(wave, WAVE, 2.0f);
    } else if (kind == "pit") {
        canvas.draw_rect({-width / 2, -PIT_H, width, PIT_H}, PIT);
        std::vector<Vec2> line;
        // The jitter goes upwards only, so the line stays 18 to 26 px above the base and never
        // cuts into the filled pit.
        for (int i = 0; i < PIT_POINTS; ++i)
            line.push_back(
                {-width / 2 + width * i / (PIT_POINTS - 1), -PIT_H - jitter_.randf_range(0, PIT_JITTER)});
        canvas.draw_polyline(line, PIT_LINE, 2.0f);
    }
}

} // namespace pexo
