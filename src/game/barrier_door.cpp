/*
 * Runs a sliding gate whose collision and picture are separate: set_open() switches the static
 * body's shapes on or off, while process() moves open_amount after the flag and draw() lifts the
 * door by it. setup() creates the body and keeps a bare pointer to the physics world, which must
 * live until exit_tree() has freed the body through it.
 */
#include "game/barrier_door.h"

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"

namespace pexo {

namespace {
constexpr const char* PICTURE = "assets/props/door.png";
constexpr float SLIDE_RATE = 3.0f; // of the opening per second
// Less than the door's 192 px, so an 18 px strip of the fully raised door still shows below the
// lintel.
constexpr float RAISE = 174.0f;
constexpr Color LINTEL{0.14f, 0.14f, 0.17f};
constexpr Color PLAIN_DOOR{0.42f, 0.45f, 0.5f};
constexpr Color LAMP_GREEN{0.3f, 0.92f, 0.38f};
constexpr Color LAMP_RED{0.95f, 0.22f, 0.18f};
constexpr Color LAMP_RIM{0.1f, 0.1f, 0.12f};
constexpr float LINTEL_H = 12.0f, LINTEL_OVER = 8.0f, LAMP_R = 7.0f;
} // namespace

void draw_gate_lamp(Canvas& canvas, Vec2 at, bool green) {
    canvas.draw_circle(at, LAMP_R + 2, LAMP_RIM);
    canvas.draw_circle(at, LAMP_R, green ? LAMP_GREEN : LAMP_RED);
}

BarrierDoor::BarrierDoor() : Node("BarrierDoor") {}

void BarrierDoor::setup(physics::World& space) {
    space_ = &space;
    tex_ = Texture::exists(PICTURE) ? Texture::load(PICTURE) : nullptr;
    body_ = space.add_static_body(position, LAYER_GATES);
    // The node's position is the middle of the threshold: the shape spans x -64 to 64 and reaches
    // up to y -192.
    space.add_shape(body_, physics::Shape::make_rect({-W / 2, -H, W, H}).one_way({-1, 0}, ONE_WAY_MARGIN));
}

void BarrierDoor::set_open(bool v) {
    if (v == open) return;
    open = v;
    if (space_ && space_->is_valid(body_)) space_->set_shapes_enabled(body_, !v);
    if (AudioManager* am = AudioManager::get()) am->play("switch");
}

void BarrierDoor::process(float dt) {
    // A full slide takes a third of a second.
    open_amount = move_toward(open_amount, open ? 1.0f : 0.0f, SLIDE_RATE * dt);
}

void BarrierDoor::exit_tree() {
    if (space_ && space_->is_valid(body_)) space_->free_body(body_);
    body_ = {};
}

void BarrierDoor::draw(Canvas& canvas) {
    // The raised door disappears into the lintel.
    canvas.push_clip_rect({-W / 2, -H, W, H});
    Rect2 door{-W / 2, -H - open_amount * RAISE, W, H};
    if (tex_)
        canvas.draw_texture_rect(tex_, door);
    else
        canvas.draw_rect(door, PLAIN_DOOR);
    canvas.pop_clip_rect();
    canvas.draw_rect({-W / 2 - LINTEL_OVER, -H - LINTEL_H, W + 2 * LINTEL_OVER, LINTEL_H}, LINTEL);
    draw_gate_lamp(canvas, {0, -H - LINTEL_H - LAMP_R - 4}, open);
}

} // namespace pexo
