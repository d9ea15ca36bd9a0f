/*
 * Runs a flying enemy as a timed state machine that moves its position directly. physics_process()
 * counts st down, lets the current state move the drone, then looks in its area for a controlled
 * member and either stuns the drone or hurts the member. State changes go through _enter(), which
 * sets state and timer together. setup() needs game and position set first, since it takes home
 * from the position and builds the area in the game's space.
 */
#include "game/drone.h"

#include <cmath>

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr const char* FRAMES[] = {"assets/props/drone0.png", "assets/props/drone1.png",
                                  "assets/props/drone2.png"};
constexpr float FPS = 12.0f;
constexpr float DRAW_SCALE = 0.48f;
constexpr Vec2 BOB{90, 14};
constexpr Vec2 BOB_RATE{0.9f, 2.1f};
constexpr float EASE_RATE = 4.0f;
constexpr float NOTICE = 300.0f;
constexpr float TELEGRAPH_TIME = 0.65f;
constexpr Vec2 AIM_AT{0, -40};
// A swoop ends by time, not on arrival: 430 px/s for 0.8 s is about 344 px, so it carries on past
// a nearer target.
constexpr float SWOOP_SPEED = 430.0f, SWOOP_TIME = 0.8f;
constexpr float RETURN_SPEED = 220.0f, HOME_NEAR = 8.0f, HOVER_PAUSE = 1.0f;
constexpr float SINK_DEPTH = 60.0f, SINK_SPEED = 60.0f;
constexpr float STOMP_LINE = 10.0f;
// Shorter than this, a direction is no direction.
constexpr float TINY = 1e-4f;

constexpr Color STUN_TINT{0.7f, 0.75f, 0.9f};
constexpr Color WARN_RED{1.0f, 0.35f, 0.35f};
constexpr Color AIM_LINE{1.0f, 0.2f, 0.2f, 0.3f};
constexpr float WARN_BLINK = 14.0f;
constexpr Color STARS[] = {{1.0f, 0.9f, 0.2f}, {1.0f, 0.9f, 0.2f}, {1.0f, 0.9f, 0.2f}};
} // namespace

Drone::Drone() : Enemy("Drone", "drone") {}

void Drone::setup(const std::string& id_) {
    id = id_;
    home = position;
    Game* g = game.get();
    if (!g || !g->space) return;
    area_ = g->space->add_area(position, LAYER_PARTY);
    g->space->add_area_shape(area_, physics::Shape::make_circle({}, RADIUS));
    // The area asks for the position through a handle, so it follows the drone without being moved
    // by hand and gets a zero vector once the node is gone.
    g->space->set_area_position_source(area_, [h = handle()] {
        Node* n = h.get();
        return n ? n->position : Vec2{};
    });
    for (size_t i = 0; i < frames_.size(); ++i)
        frames_[i] = Texture::load(FRAMES[i]);
}

void Drone::_enter(S s, float time) {
    state = s;
    st = time;
}

void Drone::reset() {
    position = home;
    vel = {};
    _enter(S::HOVER, 0.0f);
}

void Drone::stun() {
    _enter(S::STUNNED, STUN_TIME);
    stun_feedback();
}

std::string Drone::state_name() const {
    // Indexed by the enum value, so the order must match S.
    static constexpr const char* NAMES[] = {"HOVER", "TELEGRAPH", "SWOOP", "RETURN", "STUNNED"};
    return NAMES[static_cast<int>(state)];
}

bool Drone::_approach(Vec2 p, float step) {
    Vec2 d = p - position;
    float len = d.length();
    // Snapping to p within one step prevents overshoot, and the TINY test keeps a near-zero length
    // out of the division below.
    if (len <= step || len < TINY) {
        position = p;
        return true;
    }
    position += d * (step / len);
    return false;
}

void Drone::physics_process(float dt) {
    Game* g = acting();
    if (!g) return;
    t += dt;
    st = Pexo::countdown(st, dt);
    Pexo* a = g->active_pexo();
    switch (state) {
    case S::HOVER: {
        Vec2 bob = home + Vec2{BOB.x * std::sin(BOB_RATE.x * t), BOB.y * std::sin(BOB_RATE.y * t)};
        // The exponential keeps the easing independent of the step length: at 60 steps a second
        // the drone closes about 6% of the gap each step. It also smooths the way back into the
        // bob, whose clock t runs on during the other states.
        position += (bob - position) * (1.0f - std::exp(-EASE_RATE * dt));
        if (a && (a->position - position).length() < NOTICE && st <= 0.0f) {
            _enter(S::TELEGRAPH, TELEGRAPH_TIME);
            if (AudioManager* am = AudioManager::get()) am->play("robot");
        }
        break;
    }
    case S::TELEGRAPH:
        // The aim follows the member until the timer runs out; then the swoop's velocity is fixed,
        // so a member who moves after that can dodge it.
        if (a) target = a->position + AIM_AT;
        if (st <= 0.0f) {
            Vec2 d = target - position;
            float len = d.length();
            // Right on its target it has nowhere to swoop: it holds still for the swoop's time.
            vel = len < TINY ? Vec2{} : d * (SWOOP_SPEED / len);
            _enter(S::SWOOP, SWOOP_TIME);
        }
        break;
    case S::SWOOP:
        position += vel * dt;
        if (st <= 0.0f) _enter(S::RETURN, 0.0f);
        break;
    case S::RETURN:
        _approach(home, RETURN_SPEED * dt);
        if ((home - position).length() <= HOME_NEAR) _enter(S::HOVER, HOVER_PAUSE);
        break;
    case S::STUNNED:
        position.y = move_toward(position.y, home.y + SINK_DEPTH, SINK_SPEED * dt);
        if (st <= 0.0f) _enter(S::RETURN, 0.0f);
        break;
    }
    if (a) face_ = a->position.x < position.x ? -1 : 1;

    // hits
    if (state == S::STUNNED) return;
    Pexo* m = controlled_in(area_);
    if (!m) return;
    // The stomp is tested first, so a member who falls onto the drone while dashing still gets the
    // bounce.
    if (stomps(*m, position.y, STOMP_LINE)) {
        stun();
        m->bounce();
    } else if (attacks(*m)) {
        stun();
    } else {
        hurt(*m);
    }
}

void Drone::process(float dt) {
    // Neither clock asks acting(), so the cut-scene check that stops physics_process() doesn't
    // stop the animation here.
    look_t_ += dt;
    anim_t_ += dt * (state == S::STUNNED ? 0.2f : 1.0f);
}

void Drone::exit_tree() {
    if (Game* g = game.get(); g && g->space && g->space->is_valid(area_)) g->space->free_area(area_);
    area_ = {};
}

void Drone::draw(Canvas& canvas) {
    if (state == S::TELEGRAPH) canvas.draw_line({}, target - position, AIM_LINE, 2.0f);
    const auto& tex = frames_[static_cast<size_t>(anim_t_ * FPS) % frames_.size()];
    Color tint;
    if (state == S::STUNNED) tint = STUN_TINT;
    if (state == S::TELEGRAPH && static_cast<int>(look_t_ * WARN_BLINK) % 2 == 0) tint = WARN_RED;
    if (tex) {
        Vec2 size{tex->width() * DRAW_SCALE, tex->height() * DRAW_SCALE};
        canvas.draw_texture_rect(tex, {-size.x / 2, -size.y / 2, size.x, size.y}, tint, face_ < 0);
    }
    if (state == S::STUNNED) draw_circling(canvas, {0, -34}, look_t_, STARS, true);
}

} // namespace pexo
