/*
 * Places a physics trigger at the node's position and reports to the game when the controlled
 * member's body enters it. `setup` needs `game` and the position beforehand, and `exit_tree` gives
 * the trigger back to the physics space.
 */
#include "game/checkpoint.h"

#include <cmath>

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr float PIC_SCALE = 0.55f;
constexpr Color UNLIT_TINT{0.55f, 0.55f, 0.62f};
constexpr Color GLOW{1.0f, 0.75f, 0.3f, 0.18f};
constexpr float GLOW_R = 34.0f, GLOW_PULSE = 3.0f, GLOW_RATE = 4.0f;
constexpr Vec2 GLOW_AT{-0.18f, -0.45f}; // of the drawn picture's width and height
} // namespace

Checkpoint::Checkpoint() : Node("Checkpoint") {}

Checkpoint::~Checkpoint() = default;

void Checkpoint::setup(int id_) {
    id = id_;
    tex_ = Texture::load("assets/props/checkpoint.png");
    Game* g = game.get();
    // An existing trigger is kept, so a repeated call changes only the id and the picture.
    if (!g || !g->space || area_) return;
    physics::World& w = *g->space;
    area_ = w.add_area(position, LAYER_PARTY);
    // Spans 45 to each side and 160 upwards from the position, which is the foot of the post.
    w.add_area_shape(area_, physics::Shape::make_rect({-TRIGGER.x / 2, -TRIGGER.y, TRIGGER.x, TRIGGER.y}));
    // The handler holds a handle instead of `this`, so a late callback finds null once the node is
    // gone.
    w.set_area_handlers(
        area_,
        [h = handle_as<Checkpoint>()](physics::BodyId b) {
            if (Checkpoint* c = h.get()) c->on_body_entered(b);
        },
        nullptr);
}

void Checkpoint::on_body_entered(physics::BodyId b) {
    Game* g = game.get();
    if (!g) return;
    // Companions never light a checkpoint.
    for (auto& [k, h] : g->pexos)
        if (Pexo* p = h.get(); p && p->body == b && p->controlled) {
            g->reach_checkpoint(*this);
            return;
        }
}

void Checkpoint::exit_tree() {
    if (Game* g = game.get(); g && g->space && g->space->is_valid(area_)) g->space->free_area(area_);
    area_ = {};
}

void Checkpoint::process(float dt) {
    t_ += dt;
}

void Checkpoint::draw(Canvas& canvas) {
    if (!tex_) return;
    Vec2 size = tex_->size() * PIC_SCALE;
    // Drawn before the post, so the glow lies behind it; its radius swings between 31 and 37.
    if (active)
        canvas.draw_circle({GLOW_AT.x * size.x, GLOW_AT.y * size.y},
                           GLOW_R + GLOW_PULSE * std::sin(GLOW_RATE * t_), GLOW);
    canvas.draw_texture_rect(tex_, {{-size.x / 2, -size.y}, size}, active ? Color{} : UNLIT_TINT);
}

} // namespace pexo
