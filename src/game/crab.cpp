/*
 * Drives the crab from patrol to defeat. Each step walks it between its bounds, then checks the
 * trigger area for the controlled member, who either stomps it or gets hurt. Defeat only sets a
 * flag and tells the game; later steps play the tumble and then hide and disable the node, whose
 * area is freed when it leaves the tree.
 */
#include "game/crab.h"

#include <cmath>

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr const char* FRAMES[] = {"assets/props4/crab0.png", "assets/props4/crab1.png"};
constexpr float FPS = 6.0f;
constexpr float DRAW_H = 62.0f;
constexpr Vec2 AREA{70, 40};
constexpr float WALK = 95.0f, SCUTTLE = 0.4f, SCUTTLE_RATE = 3.0f;
constexpr float FALL_ACCEL = 1200.0f;
constexpr float SPIN = 6.0f;
constexpr float STOMP_LINE = 22.0f;
constexpr Vec2 POOF_AT{0, -20};
} // namespace

Crab::Crab() : Enemy("Crab", "crab") {}

void Crab::setup(const std::string& id_, float l, float r) {
    id = id_;
    left = l;
    right = r;
    Game* g = game.get();
    if (!g || !g->space) return;
    area_ = g->space->add_area(position, LAYER_PARTY);
    // The box rests on the position: at y = 600 it spans 560 to 600.
    g->space->add_area_shape(area_, physics::Shape::make_rect({-AREA.x / 2, -AREA.y, AREA.x, AREA.y}));
    g->space->set_area_position_source(area_, [h = handle()] {
        Node* n = h.get();
        return n ? n->position : Vec2{};
    });
    for (size_t i = 0; i < frames_.size(); ++i)
        frames_[i] = Texture::load(FRAMES[i]);
}

void Crab::defeat() {
    if (dead) return;
    dead = true;
    if (AudioManager* am = AudioManager::get()) am->play("stomp");
    if (Game* g = game.get()) {
        g->spawn_poof(position + POOF_AT);
        g->crab_defeated.emit(id);
    }
}

std::string Crab::state_name() const {
    return dead ? "DEAD" : "WALK";
}

void Crab::physics_process(float dt) {
    Game* g = acting();
    if (!g) return;
    t += dt;
    if (dead) {
        // Tumbles away, then is gone for the visit.
        position.y += FALL_ACCEL * fall * dt;
        fall += dt;
        rotation += SPIN * dt;
        if (fall >= GONE_AFTER) {
            visible = false;
            process_mode = ProcessMode::Disabled;
        }
        return;
    }
    // The sine varies the pace between 57 and 133 px/s without ever reversing it.
    position.x += dir * WALK * dt * (1.0f + SCUTTLE * std::sin(SCUTTLE_RATE * t));
    // The side crossed sets the direction outright. Flipping the sign instead could trap a crab
    // that needs several steps to get back inside.
    if (position.x < left)
        dir = 1;
    else if (position.x > right)
        dir = -1;
    if (Pexo* m = controlled_in(area_)) {
        // Tested before the hurt, so a landing that counts as a stomp doesn't also injure the
        // member.
        if (stomps(*m, position.y, STOMP_LINE)) {
            m->bounce();
            defeat();
        } else {
            hurt(*m);
        }
    }
}

void Crab::exit_tree() {
    if (Game* g = game.get(); g && g->space && g->space->is_valid(area_)) g->space->free_area(area_);
    area_ = {};
}

void Crab::draw(Canvas& canvas) {
    // Swaps the two frames six times a second: t = 0.5 gives 3, hence frame 1.
    const auto& tex = frames_[static_cast<size_t>(t * FPS) % frames_.size()];
    if (!tex) return;
    float w = DRAW_H * tex->width() / std::max(1, tex->height());
    canvas.draw_texture_rect(tex, {-w / 2, -DRAW_H, w, DRAW_H});
}

} // namespace pexo
