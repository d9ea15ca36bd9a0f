/*
 * Moves a block by a push that has to be renewed: pushed_by sets the sideways speed or answers
 * with a refusal, and physics_process applies that speed together with gravity and lets it fade.
 * setup needs the game and the position first, since it builds the body from both.
 */
#include "game/heavy_block.h"

#include <algorithm>

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr const char* PICTURE = "assets/props/heavy_block.png";
constexpr Vec2 DRAW_SIZE{132, 130};
constexpr float PUSH_SPEED = 120.0f;
constexpr float REFUSAL_EVERY = 2.5f;
constexpr float GRAVITY = 2400.0f;
constexpr float MAX_FALL = 1000.0f;
// In px/s per second: a push of 120 dies away in about 0.13 s once nobody renews it.
constexpr float PUSH_FADE = 900.0f;
constexpr uint32_t MASK = LAYER_WORLD | LAYER_GATES | LAYER_HEAVY;
} // namespace

HeavyBlock::HeavyBlock() : Node("HeavyBlock") {}

void HeavyBlock::setup() {
    Game* g = game.get();
    if (!g || !g->space) return;
    body_ = g->space->add_character_body(position, LAYER_HEAVY, MASK);
    g->space->add_shape(body_, physics::Shape::make_rect({-S / 2, -S, S, S}));
    // HeavyPlate reads this pointer as a node and looks for the group "heavy", so both are needed
    // to press a plate.
    g->space->set_user_data(body_, this);
    tex_ = Texture::load(PICTURE);
    add_to_group("heavy");
}

void HeavyBlock::pushed_by(Pexo& l, int dir, bool pushing) {
    if (!pushing || !l.on_floor) return;
    if (l.has("push")) {
        push_v = dir * PUSH_SPEED;
        return;
    }
    if (!l.controlled || msg_t > 0) return;
    msg_t = REFUSAL_EVERY;
    if (Game* g = game.get()) g->toast("Viel zu schwer! Das schafft nur Power-Pexo.", true);
}

void HeavyBlock::physics_process(float dt) {
    msg_t = Pexo::countdown(msg_t, dt);
    Game* g = game.get();
    if (!g || !g->space || !g->space->is_valid(body_)) return;
    physics::World& w = *g->space;
    velocity.x = push_v;
    velocity.y = std::min(velocity.y + GRAVITY * dt, MAX_FALL);
    w.set_velocity(body_, velocity);
    w.move_and_slide(body_);
    // Taken back after the slide, so speed lost to a floor or wall is not carried on; otherwise
    // the fall speed would build up while the block rests.
    velocity = w.velocity(body_);
    position = w.position(body_);
    // Fades after the move, so a fresh push acts at its full speed for one step.
    push_v = move_toward(push_v, 0.0f, PUSH_FADE * dt);
}

void HeavyBlock::exit_tree() {
    if (Game* g = game.get(); g && g->space && g->space->is_valid(body_)) g->space->free_body(body_);
    body_ = {};
}

void HeavyBlock::draw(Canvas& canvas) {
    if (tex_) canvas.draw_texture_rect(tex_, {-DRAW_SIZE.x / 2, -DRAW_SIZE.y, DRAW_SIZE.x, DRAW_SIZE.y});
}

} // namespace pexo
