/*
 * Flies the bomb step by step and decides when it bursts. Each physics step applies gravity, tests
 * the next position against the level's tiles, then looks for barrels and last checks the fuse.
 * Each of these can end in pop(), which acts once and queues the node to be freed.
 */
#include "game/confetti_bomb.h"

#include <cmath>

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/tree.h"
#include "game/domino_barrel.h"
#include "game/game.h"

namespace pexo {

namespace {
constexpr const char* PICTURE = "assets/props/confetti_bomb.png";
constexpr float DRAW_SCALE = 0.28f;
constexpr float GRAVITY = 1500.0f;
constexpr float SPIN = 12.0f;
// A falling bomb pops on standable ground within this much of the tile's top.
constexpr float TOP_EDGE = 20.0f;
constexpr float BARREL_NEAR = 60.0f;
constexpr float SHAKE = 7.0f;
} // namespace

ConfettiBomb::ConfettiBomb() : Node("ConfettiBomb") {}

void ConfettiBomb::physics_process(float dt) {
    if (done) return;
    Game* g = game.get();
    if (!g) return;
    fuse -= dt;
    vel.y += GRAVITY * dt;
    Vec2 np = position + vel * dt;
    float t = LevelBuilder::T;
    // Floor, not a bare cast, keeps negative coordinates in the right cell: x = -10 gives column
    // -1, where a cast would give 0.
    int cx = static_cast<int>(std::floor(np.x / t)), cy = static_cast<int>(std::floor(np.y / t));
    bool falling = vel.y > 0;
    // Solid cells stop the bomb from any side, other standable ones only near their top on the way
    // down. In row 10, whose top is 640, y = 650 pops and y = 670 falls on.
    bool hit = g->builder.is_solid(cx, cy) ||
               (falling && g->builder.is_standable(cx, cy) && np.y - cy * t < TOP_EDGE);
    // Pops before the move is stored, so the burst appears at the last free position and not
    // inside the wall.
    if (hit) {
        pop();
        return;
    }
    position = np;
    rot += SPIN * dt;
    if (Tree* tr = tree())
        for (Node* n : tr->nodes_in_group("barrel"))
            if ((n->global_position() - position).length() < BARREL_NEAR) {
                pop();
                return;
            }
    if (fuse <= 0) pop();
}

void ConfettiBomb::pop() {
    if (done) return;
    // Set before the effects, so a call coming back from the game's answer does nothing, and no
    // further step moves the bomb while its removal is queued.
    done = true;
    if (AudioManager* am = AudioManager::get()) {
        am->play("boom");
        am->play("cheer");
    }
    if (Game* g = game.get()) {
        g->spawn_confetti(position);
        g->shake(SHAKE);
        g->on_confetti(position);
    }
    queue_free();
}

void ConfettiBomb::draw(Canvas& canvas) {
    if (!tex_) tex_ = Texture::load(PICTURE);
    if (!tex_) return;
    Vec2 size{tex_->width() * DRAW_SCALE, tex_->height() * DRAW_SCALE};
    Transform2D keep = canvas.transform();
    canvas.set_transform(keep * Transform2D::make({}, rot, {1, 1}));
    canvas.draw_texture_rect(tex_, {-size.x / 2, -size.y / 2, size.x, size.y});
    canvas.set_transform(keep);
}

} // namespace pexo
