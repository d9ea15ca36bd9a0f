#include "game/heavy_plate.h"
#include "game/entity_bounds.h"

#include "core/audio_manager.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pressure_plate.h"

namespace pexo {

namespace {
// The drawing keeps one size whatever the trigger's width.
constexpr float DRAW_W = 124.0f;
} // namespace

HeavyPlate::HeavyPlate() : Node("HeavyPlate") {}

void HeavyPlate::setup(physics::World& space, float width) {
    space_ = &space;
    width_ = width > 0 ? bounded(width, 1, MAX_OBJECT_LEN, "heavy plate width") : DEFAULT_W;
    area_ = space.add_area(position, LAYER_HEAVY);
    space.add_area_shape(
        area_, physics::Shape::make_rect({-width_ / 2, -TRIGGER_UP - TRIGGER_H / 2, width_, TRIGGER_H}));
}

void HeavyPlate::physics_process(float) {
    if (pressed || !space_ || !space_->is_valid(area_)) return;
    // Heavy bodies hand their node over as user data; a carried crate is hidden and counts not.
    bool now = false;
    for (physics::BodyId b : space_->overlapping_bodies(area_)) {
        auto* n = static_cast<Node*>(space_->user_data(b));
        if (n && n->is_in_group("heavy") && n->visible) {
            now = true;
            break;
        }
    }
    // The first heavy body presses it for good.
    if (!now) return;
    pressed = true;
    if (AudioManager* am = AudioManager::get()) am->play("switch");
}

void HeavyPlate::exit_tree() {
    if (space_ && space_->is_valid(area_)) space_->free_area(area_);
    area_ = {};
}

void HeavyPlate::draw(Canvas& canvas) {
    draw_plate(canvas, DRAW_W, pressed, true);
}

} // namespace pexo
