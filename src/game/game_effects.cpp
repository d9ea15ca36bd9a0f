// Small effects that world objects ask the game scene for: poofs, sparkles, dust and afterimages,
// each a one-shot in the world layer that frees itself.

#include "core/save_manager.h"
#include "core/services.h"
#include "engine/gfx/animated_sprite.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {

// One preset for burst(). Sizes are in pixels and become emitter scales there. In each preset
// freed_after is longer than life, so the node outlasts its particles; a longer life needs a
// longer freed_after too.
struct Burst {
    float explosiveness, life, spread, speed_min, speed_max, gravity, size_min, size_max;
    Vec2 direction;
    int z;
    float freed_after;
};
constexpr float DOT_PX = 16.0f; // the emitter's default dot
constexpr Burst POOF{0.9f, 0.6f, 180.0f, 80, 240, 150, 3, 7, {1, 0}, 0, 1.2f};
constexpr Burst SPARKLE{1.0f, 0.4f, 180.0f, 90, 180, 220, 3, 5, {1, 0}, 7, 0.7f};
// Y grows downward, so this direction throws the dust up and the positive gravity pulls it back.
constexpr Burst DUST{0.95f, 0.45f, 75.0f, 40, 130, 120, 3, 6, {0, -1}, 6, 0.8f};
constexpr Burst CONFETTI{1.0f, 1.4f, 180.0f, 150, 420, 420, 4, 8, {1, 0}, 8, 2.0f};
constexpr int CONFETTI_COUNT = 70;
constexpr int POOF_COUNT = 30;
constexpr Color POOF_COL{0.75f, 0.9f, 1.0f};
constexpr Color DUST_COL{0.9f, 0.85f, 0.8f, 0.7f};
constexpr int SMALL_DUST = 8;
constexpr Color AFTERIMAGE_TINT{1.0f, 0.7f, 0.9f, 0.45f};
constexpr float AFTERIMAGE_FADE = 0.25f;
constexpr int AFTERIMAGE_Z = 3;

// Without services or a stored setting this gives 2, so the effects below run in full; they cut
// back only at 0.
int quality() {
    Services* sv = Services::get();
    return sv ? json_int(sv->saves.settings, "quality", 2) : 2;
}

// The callback holds a handle, not the reference, and checks it before queueing the node, since
// the node may be gone by then.
void free_after(Node& n, float seconds) {
    Tween& tw = n.create_tween();
    tw.tween_interval(seconds);
    tw.tween_callback([h = n.handle()] {
        if (Node* x = h.get()) x->queue_free();
    });
}

// A null world or a count of zero or less makes no node, so callers can pass both on unchecked.
void burst(Node* world, const Burst& b, Vec2 at, int count, Color color, Gradient ramp) {
    if (!world || count <= 0) return;
    auto* p = world->add<Particles>("Burst");
    p->position = at;
    p->amount = count;
    p->one_shot = true;
    p->explosiveness = b.explosiveness;
    p->lifetime = b.life;
    p->direction = b.direction;
    p->spread = b.spread;
    p->initial_velocity_min = b.speed_min;
    p->initial_velocity_max = b.speed_max;
    p->gravity = {0, b.gravity};
    // Scale is relative to the default dot: POOF's 3 to 7 px become 3 / 16 = 0.1875 to 7 / 16 =
    // 0.4375.
    p->scale_amount_min = b.size_min / DOT_PX;
    p->scale_amount_max = b.size_max / DOT_PX;
    p->color = color;
    p->color_ramp = std::move(ramp);
    p->z_index = b.z;
    // Each burst draws a new seed, which also moves the shared generator on by one value.
    p->set_seed(Rng::shared().randi());
    free_after(*p, b.freed_after);
}

} // namespace

void Game::spawn_poof(Vec2 at) {
    burst(world, POOF, at, POOF_COUNT, POOF_COL, {});
}

void Game::spawn_confetti(Vec2 at) {
    // Pink over light blue and yellow to a fading green.
    Gradient ramp({{0.0f, {1.0f, 0.45f, 0.75f}},
                   {0.35f, {0.55f, 0.85f, 1.0f}},
                   {0.7f, {1.0f, 0.9f, 0.3f}},
                   {1.0f, {0.45f, 0.95f, 0.5f, 0.0f}}});
    burst(world, CONFETTI, at, CONFETTI_COUNT, {}, std::move(ramp));
}

// The colour is the start of the ramp, which ends in fully transparent white; the base colour
// stays at its default.
void Game::spawn_sparkle(Vec2 at, Color color, int count) {
    if (quality() == 0) return;
    burst(world, SPARKLE, at, count, {}, Gradient::two(color, Color{1, 1, 1, 0}));
}

void Game::spawn_dust(Vec2 at, int count) {
    // At quality 0 a puff of 7 is dropped, while one of 8 still shows.
    if (quality() == 0 && count < SMALL_DUST) return;
    burst(world, DUST, at, count, {}, Gradient::two(DUST_COL, DUST_COL.with_alpha(0.0f)));
}

void Game::spawn_afterimage(Pexo& m) {
    if (!world || !m.sprite || quality() == 0) return;
    std::shared_ptr<Texture> tex = m.sprite->current_texture();
    if (!tex) return;
    auto* s = world->add<Sprite>(tex, "Afterimage");
    // The copy hangs under the world, not the member, so the sprite's local position is added to
    // the member's; it then stays put as the member moves on.
    s->position = m.position + m.sprite->position;
    s->offset = m.sprite->offset;
    s->scale = m.sprite->scale;
    s->rotation = m.sprite->rotation;
    s->flip_h = m.sprite->flip_h;
    s->modulate = AFTERIMAGE_TINT;
    s->z_index = AFTERIMAGE_Z;
    Tween& tw = s->create_tween();
    tw.tween_opacity(s, 0.0f, AFTERIMAGE_FADE);
    // Queued behind the fade in the same tween, so the sprite goes only once it has faded out.
    tw.tween_callback([h = s->handle()] {
        if (Node* x = h.get()) x->queue_free();
    });
}

} // namespace pexo
