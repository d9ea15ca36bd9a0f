/*
 * Each physics step asks the physics world which party bodies stand inside the plate's trigger
 * area, and the result is kept in `pressed`, which drawing reads to choose the slab's height and
 * colour. `setup` must run first, since without a valid area the step does nothing.
 */
#include "game/pressure_plate.h"

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/physics/world.h"
#include "game/game.h"

namespace pexo {

namespace {
constexpr float DRAW_W = 100.0f;
constexpr Color BASE{0.18f, 0.18f, 0.21f};
constexpr Color SLAB_UP{0.98f, 0.58f, 0.16f};
constexpr Color SLAB_DOWN{0.3f, 0.82f, 0.36f};
constexpr Color STRIPE{0.1f, 0.1f, 0.12f, 0.85f};
constexpr float BASE_H = 7.0f, SLAB_H = 8.0f, SLAB_INSET = 6.0f, SINK = 3.0f;
constexpr int STRIPES = 4;
} // namespace

void draw_plate(Canvas& canvas, float width, bool pressed, bool stripes) {
    canvas.draw_rect({-width / 2, -BASE_H, width, BASE_H}, BASE);
    float sink = pressed ? SINK : 0.0f;
    // Pressing lowers the slab's top from -15 to -12, so its lowest 3 units cover the base drawn
    // before it.
    Rect2 slab{-width / 2 + SLAB_INSET, -BASE_H - SLAB_H + sink, width - 2 * SLAB_INSET, SLAB_H};
    canvas.draw_rect(slab, pressed ? SLAB_DOWN : SLAB_UP);
    if (!stripes) return;
    float step = slab.size.x / STRIPES;
    for (int i = 0; i < STRIPES; ++i) {
        // At width 100 the slab is 88 wide and the step 22; the last slanted stripe ends 87.5 from
        // the left, just inside.
        float x = slab.pos.x + step * (i + 0.25f);
        canvas.draw_polygon({{x, slab.end().y},
                             {x + 8, slab.end().y},
                             {x + 8 + SLAB_H, slab.pos.y},
                             {x + SLAB_H, slab.pos.y}},
                            STRIPE);
    }
}

PressurePlate::PressurePlate() : Node("PressurePlate") {}

void PressurePlate::setup(physics::World& space) {
    space_ = &space;
    // The area takes the position held now, so place the plate before this call.
    area_ = space.add_area(position, LAYER_PARTY);
    space.add_area_shape(area_, physics::Shape::make_rect(TRIGGER));
}

void PressurePlate::physics_process(float) {
    if (!space_ || !space_->is_valid(area_)) return;
    // Standing members count, controlled or waiting; one jumping across does not.
    bool now = false;
    for (physics::BodyId b : space_->overlapping_bodies(area_))
        if ((space_->layer(b) & LAYER_PARTY) && space_->is_on_floor(b)) {
            now = true;
            break;
        }
    // A change clicks.
    if (now == pressed) return;
    // With two members standing, one leaving changes nothing and stays silent.
    pressed = now;
    if (AudioManager* am = AudioManager::get()) am->play("switch");
}

void PressurePlate::exit_tree() {
    if (space_ && space_->is_valid(area_)) space_->free_area(area_);
    area_ = {};
}

void PressurePlate::draw(Canvas& canvas) {
    draw_plate(canvas, DRAW_W, pressed, false);
}

} // namespace pexo
