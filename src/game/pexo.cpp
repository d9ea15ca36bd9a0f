#include "game/pexo.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/input_manager.h"
#include "core/outfits_data.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"

namespace pexo {

namespace {

constexpr float ACC_GROUND = 4200.0f;
constexpr float ACC_AIR = 1600.0f;
constexpr float AIR_IDLE_FACTOR = 0.6f;
constexpr float DECEL = 4800.0f;
constexpr float JUMP_V = -830.0f;
constexpr float GRAV_UP = 2000.0f;
constexpr float GRAV_DOWN = 2700.0f;
constexpr float MAX_FALL = 1100.0f;
constexpr float COYOTE = 0.12f;
constexpr float BUFFER = 0.15f;
constexpr float EARLY_RELEASE = 2.4f;
constexpr float COUNTDOWN_DONE = 1e-6f;
constexpr float SNAP = 10.0f;
constexpr float FLOOR_MAX_ANGLE = 50.0f * PI / 180.0f;
constexpr float SCALE = 0.6f;
constexpr float FOLLOW_GAP = 90.0f;

struct KindRow {
    std::string_view kind;
    float run_speed;
    float jump_mul;
    Vec2 box;
};
constexpr std::array<KindRow, 6> KINDS{{
    {"orig", 310, 1.0f, {38, 96}},
    {"tech", 310, 1.0f, {38, 96}},
    {"sport", 380, 1.0f, {38, 96}},
    {"power", 260, 0.97f, {50, 96}},
    {"mini", 300, 0.8f, {22, 50}},
    {"chaos", 310, 1.0f, {38, 96}},
}};

const KindRow* kind_row(std::string_view kind) {
    for (const KindRow& r : KINDS)
        if (r.kind == kind) return &r;
    return nullptr;
}

} // namespace

Pexo::Pexo() : Node("Pexo") {}

Pexo::~Pexo() = default;

void Pexo::setup(const std::string& kind_, Game& g) {
    kind = kind_;
    set_name(kind);
    display_name = std::string(OutfitsData::display_name(kind));
    game = g.handle_as<Game>();
    Vec2 box{38, 96};
    if (const KindRow* r = kind_row(kind)) {
        run_speed = r->run_speed;
        jump_mul = r->jump_mul;
        box = r->box;
    }
    physics::CharacterParams params;
    params.snap_length = SNAP;
    params.floor_max_angle = FLOOR_MAX_ANGLE;
    body =
        g.space->add_character_body(position, LAYER_PARTY, LAYER_WORLD | LAYER_GATES | LAYER_HEAVY, params);
    g.space->add_shape(body, physics::Shape::make_rect({-box.x / 2, -box.y, box.x, box.y}));
    g.space->set_owner_kind(body, physics::OwnerKind::PARTY_MEMBER);
    g.space->set_user_data(body, this);

    auto idle = Texture::load("assets/chars/" + kind + "/idle0.png");
    sprite_ = add<Sprite>(idle);
    float ks = OutfitsData::kind_scale(kind);
    sprite_->scale = {SCALE * ks, SCALE * ks};
    float h = idle ? static_cast<float>(idle->height()) : 200.0f;
    sprite_->offset = {0.0f, -h / 2 + 4};
}

void Pexo::apply_outfit(const std::string& id) {
    outfit = id;
}

void Pexo::teleport(Vec2 p) {
    position = p;
    velocity = {};
    if (Game* g = game.get(); g && g->space && g->space->is_valid(body)) g->space->teleport(body, p);
}

void Pexo::exit_tree() {
    if (Game* g = game.get(); g && g->space && g->space->is_valid(body)) g->space->free_body(body);
    body = {};
}

void Pexo::_read_input(float& move, bool& jump_pressed, bool& jump_held) {
    InputManager* in = InputManager::get();
    Game* g = game.get();
    if (!in || !g || g->cutscene) return;
    move = in->axis();
    jump_pressed = in->just("jump");
    jump_held = in->pressed("jump");
}

// Stand-in follower: walks toward the controlled member and hops when a wall is ahead.
void Pexo::_companion_inputs() {
    ai_move = 0.0f;
    ai_jump = false;
    Game* g = game.get();
    Pexo* leader = g ? g->active_pexo() : nullptr;
    if (!leader || leader == this || mode == "wait") return;
    float dx = leader->position.x - position.x;
    if (std::abs(dx) > FOLLOW_GAP) ai_move = dx > 0 ? 1.0f : -1.0f;
    if (ai_move != 0.0f && on_floor && g->wall_height(position, ai_move > 0 ? 1 : -1) > 0) ai_jump = true;
}

void Pexo::physics_process(float dt) {
    Game* g = game.get();
    if (!g || !g->space || !g->space->is_valid(body)) return;
    physics::World& w = *g->space;

    float move = 0.0f;
    bool jump_pressed = false, jump_held = false;
    if (controlled) {
        _read_input(move, jump_pressed, jump_held);
    } else {
        _companion_inputs();
        move = ai_move;
        jump_pressed = ai_jump;
        jump_held = ai_jump || ai_jump_held;
    }

    on_floor = w.is_on_floor(body);
    coyote_t = on_floor ? COYOTE : std::max(0.0f, coyote_t - dt);
    buffer_t = jump_pressed ? BUFFER : std::max(0.0f, buffer_t - dt);

    float target = move * run_speed;
    float acc =
        on_floor ? (move != 0.0f ? ACC_GROUND : DECEL) : ACC_AIR * (move != 0.0f ? 1.0f : AIR_IDLE_FACTOR);
    velocity.x = move_toward(velocity.x, target, acc * dt);
    if (move != 0.0f) facing = move > 0 ? 1 : -1;

    if (buffer_t > COUNTDOWN_DONE && coyote_t > COUNTDOWN_DONE) {
        velocity.y = JUMP_V * jump_mul;
        buffer_t = 0.0f;
        coyote_t = 0.0f;
    }
    float grav = velocity.y < 0.0f ? GRAV_UP : GRAV_DOWN;
    if (velocity.y < 0.0f && !jump_held) grav *= EARLY_RELEASE;
    velocity.y = std::min(MAX_FALL, velocity.y + grav * dt);

    w.set_velocity(body, velocity);
    w.move_and_slide(body);
    velocity = w.velocity(body);
    position = w.position(body);
    on_floor = w.is_on_floor(body);
    if (on_floor && !g->is_hazard_ground(position) && w.floor_body(body) &&
        w.kind(w.floor_body(body)) == physics::BodyKind::STATIC)
        last_safe = position;

    if (sprite_) {
        sprite_->flip_h = facing < 0;
        anim_t_ += dt;
    }
}

} // namespace pexo
