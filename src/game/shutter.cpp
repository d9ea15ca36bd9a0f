/*
 * Runs a gate at two speeds. set_open asks the physics world to switch the body's shapes when the
 * value changes, while process slides the drawn amount towards the same value and draw turns that
 * amount into a curtain. setup comes first: it fixes the size, picks the picture or plain colours,
 * and creates the body that exit_tree later frees.
 */
#include "game/shutter.h"
#include "game/entity_bounds.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/barrier_door.h"
#include "game/game.h"
#include "game/sprite_strip.h"

namespace pexo {

namespace {
constexpr const char* PICTURE = "assets/props113/shutter.png";
// Share of the full travel per second, so opening or closing completely takes 0.4 s.
constexpr float SLIDE_RATE = 2.5f;
// Source rows of the picture, and the width they are drawn for when it is missing.
constexpr float HOUSING_END = 30.0f, SLATS_END = 150.0f, BAR_END = 162.0f, PLAIN_W = 64.0f;
// The 30 housing rows plus the 12 bar rows: at this height the slats between them shrink to
// exactly zero.
constexpr float MIN_ROWS = 42.0f; // housing and bottom bar stay visible
constexpr Color HOUSING{0.22f, 0.23f, 0.27f};
constexpr Color SLAT{0.55f, 0.58f, 0.63f};
constexpr Color SLAT_LINE{0.36f, 0.38f, 0.42f};
constexpr Color BAR{0.3f, 0.31f, 0.35f};
constexpr float SLAT_PITCH = 12.0f, LAMP_R = 7.0f;
} // namespace

Shutter::Shutter() : Node("Shutter") {}

void Shutter::setup(physics::World& space, Vec2 sz) {
    space_ = &space;
    if (sz.x > 0 && sz.y > 0)
        size = {bounded(sz.x, 1, MAX_OBJECT_LEN, "shutter width"),
                bounded(sz.y, 1, MAX_OBJECT_LEN, "shutter height")};
    tex_ = Texture::exists(PICTURE) ? Texture::load(PICTURE) : nullptr;
    // The body is placed where the node stands now, so the position must be set before this call.
    body_ = space.add_static_body(position, LAYER_GATES);
    space.add_shape(body_, physics::Shape::make_rect({-size.x / 2, -size.y, size.x, size.y}));
}

void Shutter::set_open(bool v) {
    if (v == open) return;
    open = v;
    if (space_ && space_->is_valid(body_)) space_->set_shapes_enabled(body_, !v);
    if (AudioManager* am = AudioManager::get()) am->play("switch");
}

float Shutter::curtain_height() const {
    float pic_w = tex_ ? static_cast<float>(tex_->width()) : PLAIN_W;
    float k = size.x / pic_w;
    // At 64 by 192 with a picture 64 wide, k is 1: amount 0.5 gives 96, while 0.9 would give 19.2
    // and is held at 42.
    return std::max(size.y * (1.0f - amount), MIN_ROWS * k);
}

void Shutter::process(float dt) {
    amount = move_toward(amount, open ? 1.0f : 0.0f, SLIDE_RATE * dt);
}

void Shutter::exit_tree() {
    if (space_ && space_->is_valid(body_)) space_->free_body(body_);
    body_ = {};
}

void Shutter::draw(Canvas& canvas) {
    float pic_w = tex_ ? static_cast<float>(tex_->width()) : PLAIN_W;
    float k = size.x / pic_w;
    float top = -size.y;
    float curtain = curtain_height();
    float housing = HOUSING_END * k, bar = (BAR_END - SLATS_END) * k;
    float left = -size.x / 2;
    Rect2 slats{left, top + housing, size.x, std::max(0.0f, curtain - housing - bar)};
    Rect2 bar_r{left, top + curtain - bar, size.x, bar};
    Rect2 housing_r{left, top, size.x, housing};
    if (tex_) {
        SpriteStrip::vrepeat(canvas, tex_, slats, HOUSING_END, SLATS_END);
        canvas.draw_texture_region(tex_, bar_r, {0, SLATS_END, pic_w, BAR_END - SLATS_END});
        canvas.draw_texture_region(tex_, housing_r, {0, 0, pic_w, HOUSING_END});
    } else {
        canvas.draw_rect(slats, SLAT);
        // Counted upwards from the bar, so the lines ride along with the curtain's lower edge.
        for (float y = slats.end().y - SLAT_PITCH * k; y > slats.pos.y; y -= SLAT_PITCH * k)
            canvas.draw_line({left, y}, {left + size.x, y}, SLAT_LINE, 2.0f);
        canvas.draw_rect(bar_r, BAR);
        canvas.draw_rect(housing_r, HOUSING);
    }
    draw_gate_lamp(canvas, {0, top - LAMP_R - 4}, open);
}

} // namespace pexo
