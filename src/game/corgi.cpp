/*
 * Moves the dog toward a point behind the controlled member while it follows, and draws it with an
 * optional quest mark. The clock runs at rest too, since the mark's floating depends on it.
 */
#include "game/corgi.h"

#include <cmath>

#include "core/json_read.h"
#include "engine/gfx/texture.h"
#include "game/game.h"
#include "game/look_painter.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr float MIN_TURN = 0.5f; // px of x change that turns the dog
constexpr float HOP = 4.0f, HOP_RATE = 10.0f;
constexpr float MARK_R = 14.0f, MARK_UP = 20.0f, MARK_FLOAT = 4.0f, MARK_RATE = 4.0f;
constexpr int MARK_TEXT = 24;
constexpr Color MARK_DISC{1.0f, 0.85f, 0.2f};
constexpr Color MARK_INK{0.2f, 0.1f, 0.05f};
} // namespace

Corgi::Corgi() : Node("Corgi") {
    tex_ = Texture::exists(PICTURE) ? Texture::load(PICTURE) : nullptr;
}

bool Corgi::quest_mark_shown() const {
    Game* g = game.get();
    if (following || !g) return false;
    const Json* side = json_find(g->state(), "side");
    return side && json_int(*side, "corgi", 0) == 1;
}

void Corgi::process(float dt) {
    t += dt;
    Game* g = game.get();
    Pexo* m = g ? g->active_pexo() : nullptr;
    if (!following || !m) return;
    Vec2 target = m->position + Vec2{-static_cast<float>(m->facing) * BEHIND, 0};
    // Beyond 600 px the dog is set straight onto the target, keeping its old facing.
    if (position.distance_to(target) > JUMP_BEYOND) {
        position = target;
        return;
    }
    float old_x = position.x;
    position.x = move_toward(position.x, target.x, TROT * dt);
    // Tiny corrections near the target keep the old facing, so the dog doesn't flicker left and
    // right.
    if (std::abs(position.x - old_x) > MIN_TURN) face = position.x > old_x ? 1 : -1;
    // The exponential makes the easing independent of the frame rate: with dt 0.1 it closes about
    // 63% of the height difference, and it can't overshoot.
    position.y += (target.y - position.y) * (1.0f - std::exp(-EASE_Y * dt));
}

// The origin is at the dog's feet, and negative y is up. Without a picture the size is zero and
// only the mark can appear.
void Corgi::draw_look(LookPainter& p, bool mark) const {
    float w = tex_ ? tex_->width() * SCALE : 0.0f, h = tex_ ? tex_->height() * SCALE : 0.0f;
    float hop = following ? -std::abs(std::sin(HOP_RATE * t)) * HOP : 0.0f;
    // The picture looks left.
    if (tex_) p.picture(tex_, {{-w / 2, -h + hop}, {w, h}}, {1, 1, 1}, face == 1);
    if (!mark) return;
    Vec2 at{0, -h - MARK_UP + std::sin(MARK_RATE * t) * MARK_FLOAT};
    p.circle(at, MARK_R, MARK_DISC);
    float tw = p.text_width("!", MARK_TEXT);
    p.text("!", {at.x - tw / 2, at.y + MARK_TEXT * 0.36f}, MARK_TEXT, MARK_INK);
}

void Corgi::draw(Canvas& canvas) {
    CanvasPainter painter(canvas);
    draw_look(painter, quest_mark_shown());
}

} // namespace pexo
