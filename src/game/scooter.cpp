#include "game/scooter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/audio_manager.h"
#include "core/input_manager.h"
#include "core/save_manager.h"
#include "core/services.h"
#include "engine/gfx/animated_sprite.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "engine/tween.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {

constexpr float COYOTE = Pexo::COYOTE;
constexpr float BUFFER = Pexo::BUFFER;
constexpr float GRAV_UP = Pexo::GRAV_UP;
constexpr float GRAV_DOWN = Pexo::GRAV_DOWN;
constexpr float MAX_FALL = Pexo::MAX_FALL;
constexpr float INPUT = 0.1f;
constexpr float STILL = 30.0f;
constexpr float TURN = 20.0f;
constexpr float UPHILL = -0.01f;
constexpr float LAUNCH_CAP = 0.6f;
constexpr float LAUNCH_SLOPE = 5.0f;
constexpr float CRASH_ABOVE = 480.0f;
constexpr float REBOUND = 220.0f;
constexpr float CRASH_PAUSE = 0.8f;
constexpr float CRASH_SHAKE = 8.0f;
constexpr Vec2 CRASH_DUST_AT{20, -20};
constexpr int CRASH_DUST = 10;
constexpr float HARD_LANDING = 500.0f;
constexpr int LANDING_DUST = 12;
constexpr float DUST_ABOVE = 300.0f;
constexpr float DUST_BEHIND = 30.0f;
constexpr int WHEEL_DUST = 3;
constexpr unsigned EVERY = 4;
constexpr float FAST_ABOVE = 560.0f;
constexpr float HEIGHT = 140.0f;
constexpr float HEIGHT_JUMP = 170.0f;
constexpr float WHEEL_LIFT = 4.0f;
constexpr float SQUASH_RELAX = 12.0f;
constexpr float AIR_TILT_SPEED = 3000.0f;
constexpr float AIR_TILT_MAX = 0.25f;
constexpr float TILT_FOLLOW = 0.3f;
constexpr float BLINK_SLICES = 14.0f;
constexpr float BLINK_ALPHA = 0.45f;
constexpr Color TRAIL_TINT{1.0f, 0.6f, 0.85f, 0.35f};
constexpr float TRAIL_FADE = 0.22f;
constexpr int TRAIL_Z = 3;
constexpr Vec2 SQUASH_JUMP{0.85f, 1.15f};
constexpr Vec2 SQUASH_LAND{1.2f, 0.85f};
constexpr Vec2 UP{0, -1};
constexpr float WHEEL_PROBE_UP = 8.0f;
constexpr float WHEEL_PROBE_DOWN = 14.0f;
constexpr uint32_t GROUND_MASK = LAYER_WORLD | LAYER_GATES | LAYER_HEAVY;

constexpr const char* NO_SCOOTER = "Noch kein Roller.";
constexpr const char* ONLY_ORIG = "Den Roller fährt nur Pexo (Original).";
constexpr const char* NO_ROOM = "Hier drin ist kein Platz für den Roller.";

void play(std::string_view id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}

float sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

// The lift of a launch or an uphill jump: faster and steeper gives more.
float rise(float speed, Vec2 n) {
    return -std::abs(speed) * std::min(LAUNCH_CAP, LAUNCH_SLOPE * std::abs(n.x));
}

float wrap_angle(float a) {
    return std::remainder(a, 2.0f * PI);
}

int quality() {
    Services* sv = Services::get();
    return sv ? json_int(sv->saves.settings, "quality", 2) : 2;
}

// The slope under the wheels. Rolling over a ramp's top corner, the body rests on the corner with a
// level normal while nothing lies under its feet point; the slope it came up then still counts, so
// leaving the top launches.
Vec2 wheel_normal(const physics::World& w, const Pexo& p, Vec2 last_n) {
    std::optional<physics::RayHit> hit = w.ray(p.position + Vec2{0.0f, -WHEEL_PROBE_UP},
                                               p.position + Vec2{0.0f, WHEEL_PROBE_DOWN}, GROUND_MASK);
    if (!hit) return last_n;
    if (hit->normal != Vec2{}) return hit->normal;
    Vec2 n = w.floor_normal(p.body);
    return n == Vec2{} ? UP : n;
}

} // namespace

Scooter::Scooter() : Sprite(nullptr, "Scooter") {
    tex_ride_ = Texture::load("assets/scooter/ride.png");
    tex_fast_ = Texture::load("assets/scooter/fast.png");
    tex_jump_ = Texture::load("assets/scooter/jump.png");
    texture = tex_ride_;
}

void Scooter::mounted(const Pexo& p, bool on) {
    visible = on;
    if (!on) return;
    against_wall_ = false;
    // A landing right after the mount reads the fall the member brought along.
    last_vy_ = p.fall_speed;
}

std::string Scooter::can_ride(const Game& g, const Pexo& p) {
    if (!g.flag("scooter")) return NO_SCOOTER;
    if (p.kind != "orig") return ONLY_ORIG;
    if (std::find(RIDE_AREAS.begin(), RIDE_AREAS.end(), g.area) == RIDE_AREAS.end()) return NO_ROOM;
    return "";
}

void Scooter::toggle(Game& g) {
    Pexo* p = g.active_pexo();
    if (!p || g.cutscene) return;
    // a rider gets off
    if (p->riding) {
        p->set_riding(false);
        g.toast("Abgestiegen.");
        play("menu");
        return;
    }
    // else it mounts, where it may
    std::string refusal = can_ride(g, *p);
    if (!refusal.empty()) {
        g.toast(refusal, true);
        play("error");
        return;
    }
    p->set_riding(true);
    play("switch");
    g.toast("Roller! Gas geben, Rampen nehmen, Springen.");
}

void Scooter::ride(Game& g, Pexo& p, const Pexo::Intent& in, float dt) {
    ++ticks_;
    float move = in.axis.x;
    float vx = p.velocity.x;
    floor_before_ = p.on_floor; // as the previous move left it

    // rolling: throttle, brake or friction on the floor, the slope's push; steering in the air
    if (floor_before_) {
        Vec2 n = wheel_normal(*g.space, p, last_n);
        if (std::abs(move) > INPUT) {
            if (sign(move) == sign(vx) || std::abs(vx) < STILL)
                vx += move * SC_ACC * dt;
            else
                vx = move_toward(vx, 0.0f, SC_BRAKE * dt);
        } else {
            vx = move_toward(vx, 0.0f, SC_ROLL * dt);
        }
        vx = clampf(vx + n.x * SC_SLOPE * dt, -SC_MAX, SC_MAX);
        last_n = n;
        p.coyote_t = COYOTE;
        ride_jumped = false;
    } else {
        vx = clampf(vx + move * SC_AIR * dt, -SC_MAX, SC_MAX);
        p.coyote_t = Pexo::countdown(p.coyote_t, dt);
    }

    // facing follows the motion
    if (std::abs(vx) > TURN) p.facing = vx > 0 ? 1 : -1;
    p.velocity.x = vx;

    // jump buffer
    p.buffer_t = in.jump_pressed ? BUFFER : Pexo::countdown(p.buffer_t, dt);

    // buffered jump, higher uphill; a hurt rider may jump too
    if (p.buffer_t > 0.0f && p.coyote_t > 0.0f) {
        float lift = last_n.x * vx < UPHILL ? rise(vx, last_n) : 0.0f;
        p.velocity.y = SC_JUMP + lift;
        p.buffer_t = 0.0f;
        p.coyote_t = 0.0f;
        ride_jumped = true;
        p.squash = SQUASH_JUMP;
        if (p.controlled) play("jump");
    }

    // gravity
    float grav = p.velocity.y < 0.0f ? GRAV_UP : GRAV_DOWN;
    p.velocity.y = std::min(p.velocity.y + grav * dt, MAX_FALL);
    pre_vx_ = p.velocity.x;
}

void Scooter::after_move(Game& g, Pexo& p, float dt) {
    physics::World& w = *g.space;
    // launch off a ramp top that it rolled up without jumping
    if (floor_before_ && !p.on_floor && !ride_jumped && last_n.x * pre_vx_ < UPHILL)
        p.velocity.y = std::min(p.velocity.y, rise(pre_vx_, last_n));

    // crash: the body keeps its speed against a wall, so only the tick that meets it counts
    bool wall = w.is_on_wall(p.body);
    if (wall && !against_wall_ && std::abs(pre_vx_) > CRASH_ABOVE && crash_t <= 0.0f) {
        p.velocity.x = -sign(pre_vx_) * REBOUND;
        crash_t = CRASH_PAUSE;
        g.shake(CRASH_SHAKE);
        play("land");
        g.spawn_dust(p.position + Vec2{p.facing * CRASH_DUST_AT.x, CRASH_DUST_AT.y}, CRASH_DUST);
        if (p.controlled) g.toast("Rumms! Vorsicht mit dem Roller.");
    }
    against_wall_ = wall;
    crash_t = Pexo::countdown(crash_t, dt);
    w.set_velocity(p.body, p.velocity);

    // The landing reads the fall speed after the previous move.
    landing_vy_ = last_vy_;
    last_vy_ = p.velocity.y;
}

void Scooter::land(Game& g, Pexo& p) {
    p.squash = SQUASH_LAND;
    if (landing_vy_ > HARD_LANDING) g.spawn_dust(p.position, LANDING_DUST);
    if (p.controlled) play("land");
}

void Scooter::wheel_dust(Game& g, Pexo& p) {
    if (p.on_floor && std::abs(p.velocity.x) > DUST_ABOVE && ticks_ % EVERY == 0)
        g.spawn_dust(p.position + Vec2{-p.facing * DUST_BEHIND, 0.0f}, WHEEL_DUST);
}

void Scooter::draw_look(Game& g, Pexo& p, float dt) {
    // the picture for the state, at its height, mirrored and squashed
    bool floor = p.on_floor;
    float speed = std::abs(p.velocity.x);
    look = !floor ? "jump" : (speed > FAST_ABOVE ? "fast" : "ride");
    texture = look == "jump" ? tex_jump_ : (look == "fast" ? tex_fast_ : tex_ride_);
    float h = look == "jump" ? HEIGHT_JUMP : HEIGHT;
    float k = 1.0f - std::exp(-SQUASH_RELAX * dt);
    p.squash = p.squash + (Vec2{1, 1} - p.squash) * k;
    float base = texture && texture->height() > 0 ? h / static_cast<float>(texture->height()) : 1.0f;
    scale = {base * p.squash.x, base * p.squash.y};
    flip_h = p.facing < 0;
    position = {0.0f, -h * p.squash.y / 2.0f + WHEEL_LIFT};

    // tilt with the slope on the floor, with the vertical speed in the air
    float tilt = floor ? last_n.angle() + PI / 2.0f
                       : clampf(p.velocity.y / AIR_TILT_SPEED, -AIR_TILT_MAX, AIR_TILT_MAX) * p.facing;
    rotation = wrap_angle(rotation + wrap_angle(tilt - rotation) * TILT_FOLLOW);

    // blinking while invulnerable
    bool dim = p.invuln > 0.0f && static_cast<int>(std::floor(p.invuln * BLINK_SLICES)) % 2 == 0;
    modulate.a = dim ? BLINK_ALPHA : 1.0f;

    // speed trail
    if (look == "fast" && ticks_ % EVERY == 0 && quality() != 0) _trail(g, p);
}

void Scooter::_trail(Game& g, Pexo& p) {
    if (!g.world || !texture) return;
    auto* s = g.world->add<Sprite>(texture, "ScooterTrail");
    s->position = p.position + position;
    s->scale = scale;
    s->rotation = rotation;
    s->flip_h = flip_h;
    s->modulate = TRAIL_TINT;
    s->z_index = TRAIL_Z;
    Tween& tw = s->create_tween();
    tw.tween_opacity(s, 0.0f, TRAIL_FADE);
    tw.tween_callback([h = s->handle()] {
        if (Node* x = h.get()) x->queue_free();
    });
}

} // namespace pexo
