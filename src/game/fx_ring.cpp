/*
 * Shows a double ring that swells from r0 to r1 and fades, then queues its own deletion. process
 * advances t, and draw works out size and fade from t alone.
 */
#include "game/fx_ring.h"

#include <algorithm>
#include <numbers>

#include "engine/gfx/canvas.h"

namespace pexo {

namespace {
constexpr float INNER_SCALE = 0.72f;
constexpr float INNER_WIDTH = 2.0f;
constexpr int ARC_POINTS = 48;
} // namespace

FxRing* FxRing::spawn(Node* parent, Vec2 p, Color c, float radius, float w, float dur) {
    if (!parent) return nullptr;
    auto* ring = parent->add<FxRing>();
    ring->position = p;
    ring->col = c;
    ring->r1 = radius;
    ring->width = w;
    ring->life = dur;
    return ring;
}

float FxRing::radius_now() const {
    // A life of zero or less counts as finished, which avoids dividing by zero.
    float k = life > 0.0f ? std::clamp(t / life, 0.0f, 1.0f) : 1.0f;
    // Cubic ease-out: at half life k = 0.5 gives e = 0.875, so growth is fast first.
    float e = 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);
    return r0 + (r1 - r0) * e;
}

void FxRing::process(float dt) {
    t += dt;
    if (t >= life && !is_queued_for_deletion()) queue_free();
}

void FxRing::draw(Canvas& canvas) {
    float k = life > 0.0f ? std::clamp(t / life, 0.0f, 1.0f) : 1.0f;
    float r = radius_now();
    constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
    Color outer = col;
    // At k = 1 both rings are fully transparent, so removal shows no jump.
    outer.a = col.a * 0.9f * (1.0f - k);
    canvas.draw_arc({0, 0}, r, 0.0f, TAU, ARC_POINTS, outer, width * (1.0f - 0.6f * k));
    canvas.draw_arc({0, 0}, r * INNER_SCALE, 0.0f, TAU, ARC_POINTS, Color{1, 1, 1, 0.5f * (1.0f - k)},
                    INNER_WIDTH);
}

} // namespace pexo
