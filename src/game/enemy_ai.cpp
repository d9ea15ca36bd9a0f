/*
 * Drives a walking robot that patrols between left and right, warns and charges when it sees a
 * member, cools down, and can be stunned or lured away. Each physics step picks a horizontal speed
 * from the state, adds gravity, lets the physics body slide, copies velocity and position back
 * from it and then settles contact in _hits(). The body therefore owns the position, and code that
 * moves the robot must move the body too. setup() needs game and position set first. lost_ halts
 * the steps until reset().
 */
#include "game/enemy_ai.h"

#include <cmath>

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr const char* FRAMES[] = {"assets/props/robot0.png", "assets/props/robot1.png"};
constexpr float FPS = 5.0f;
constexpr float DRAW_SCALE = 0.52f;
constexpr Vec2 BODY{46, 80};
// 5 px wider on either side and 4 px taller than the body, so contact registers before a member
// reaches the body itself.
constexpr Vec2 HIT_AREA{56, 84};

constexpr float PATROL_SPEED = 70.0f;
constexpr float SEE_X = 300.0f, SEE_Y = 90.0f;
constexpr float TELEGRAPH_TIME = 0.7f;
// 400 px/s for 0.75 s is about 300 px, as far as the sight range SEE_X; a wall or the patrol
// bounds may end the charge sooner.
constexpr float CHARGE_SPEED = 400.0f, CHARGE_TIME = 0.75f, CHARGE_OVERRUN = 40.0f;
// From 400 px/s the brake stops the robot in 0.2 s, after about 40 px, which leaves some 0.7 s of
// standing still.
constexpr float COOLDOWN_TIME = 0.9f, COOLDOWN_BRAKE = 2000.0f;
constexpr float DISTRACT_SPEED = 160.0f, DISTRACT_NEAR = 20.0f;
constexpr float GRAVITY = 2400.0f;
constexpr float STOMP_LINE = 52.0f;
constexpr float ARMOR_TOAST_EVERY = 2.5f;

constexpr Color ARMOR_TINT{0.75f, 0.8f, 1.0f};
constexpr Color STUN_TINT{0.7f, 0.8f, 1.0f};
constexpr Color DANCE_TINT{1.0f, 0.75f, 0.9f};
constexpr Color WARN_RED{1.0f, 0.35f, 0.35f};
constexpr float WARN_BLINK = 12.0f;
constexpr Color STARS[] = {{1.0f, 0.9f, 0.2f}, {1.0f, 0.9f, 0.2f}, {1.0f, 0.9f, 0.2f}};
constexpr Color DOTS[] = {{1.0f, 0.45f, 0.75f}, {0.5f, 0.85f, 1.0f}, {1.0f, 0.9f, 0.3f}};
constexpr Color INK{0.15f, 0.16f, 0.2f};
constexpr Color WHITE{1, 1, 1};
constexpr float HEAD = 96.0f;
} // namespace

EnemyAI::EnemyAI() : Enemy("EnemyAI", "robot") {}

void EnemyAI::setup(float l, float r, const std::string& id_) {
    left = l;
    right = r;
    id = id_;
    home = position;
    Game* g = game.get();
    if (!g || !g->space) return;
    physics::World& w = *g->space;
    body_ = w.add_character_body(position, LAYER_ROBOTS, LAYER_WORLD);
    // The position is the middle of the feet: both shapes reach up from y 0.
    w.add_shape(body_, physics::Shape::make_rect({-BODY.x / 2, -BODY.y, BODY.x, BODY.y}));
    w.set_user_data(body_, this);
    area_ = w.add_area(position, LAYER_PARTY);
    w.add_area_shape(area_,
                     physics::Shape::make_rect({-HIT_AREA.x / 2, -HIT_AREA.y, HIT_AREA.x, HIT_AREA.y}));
    w.set_area_position_source(area_, [h = handle()] {
        Node* n = h.get();
        return n ? n->position : Vec2{};
    });
    for (size_t i = 0; i < frames_.size(); ++i)
        frames_[i] = Texture::load(FRAMES[i]);
}

void EnemyAI::_enter(S s, float t) {
    state = s;
    st = t;
}

void EnemyAI::reset() {
    position = home;
    velocity = {};
    lost_ = false;
    dir = -1;
    _enter(S::PATROL, 0.0f);
    // Without the teleport the next step would copy the body's old position back over home.
    if (Game* g = game.get(); g && g->space && g->space->is_valid(body_)) g->space->teleport(body_, home);
}

void EnemyAI::stun() {
    _enter(S::STUNNED, STUN_TIME);
    velocity.x = 0.0f;
    stun_feedback();
}

// Replaces whatever state the robot is in. t covers the walk to p as well as the dance there;
// dance_t starts to count on arrival.
void EnemyAI::distract(Vec2 p, float t) {
    _enter(S::DISTRACTED, t);
    noise = p;
    dance_t = 0.0f;
}

std::string EnemyAI::state_name() const {
    static constexpr const char* NAMES[] = {"PATROL",   "TELEGRAPH", "CHARGE",
                                            "COOLDOWN", "STUNNED",   "DISTRACTED"};
    return NAMES[static_cast<int>(state)];
}

bool EnemyAI::_sees(const Pexo& t) const {
    float dx = t.position.x - position.x;
    // The last test wants the member on the side the robot faces: with dir 1, a dx of 200 passes
    // and -200 doesn't. Walls in between aren't considered.
    return std::abs(dx) < SEE_X && std::abs(t.position.y - position.y) < SEE_Y && dx * dir > 0;
}

void EnemyAI::physics_process(float dt) {
    Game* g = acting();
    if (!g || lost_ || !g->space->is_valid(body_)) return;
    physics::World& w = *g->space;
    st = Pexo::countdown(st, dt);
    msg_t = Pexo::countdown(msg_t, dt);
    Pexo* target = g->active_pexo();
    bool timed_out = st <= 0.0f;

    switch (state) {
    case S::PATROL:
        velocity.x = dir * PATROL_SPEED;
        // The new direction follows from the side it is out on rather than from a flip, so a robot
        // carried past a bound by a charge or a lure walks back in instead of jittering there.
        if (position.x < left)
            dir = 1;
        else if (position.x > right)
            dir = -1;
        if (target && _sees(*target)) {
            _enter(S::TELEGRAPH, TELEGRAPH_TIME);
            velocity.x = 0.0f;
            if (AudioManager* am = AudioManager::get()) am->play("robot");
        }
        break;
    case S::TELEGRAPH:
        velocity.x = 0.0f;
        // dir isn't touched here or in CHARGE, so the charge goes the way the member was seen,
        // even if the member has jumped across since.
        if (timed_out) _enter(S::CHARGE, CHARGE_TIME);
        break;
    case S::CHARGE:
        velocity.x = dir * CHARGE_SPEED;
        if (timed_out || position.x < left - CHARGE_OVERRUN || position.x > right + CHARGE_OVERRUN ||
            w.is_on_wall(body_))
            _enter(S::COOLDOWN, COOLDOWN_TIME);
        break;
    case S::COOLDOWN:
        velocity.x = move_toward(velocity.x, 0.0f, COOLDOWN_BRAKE * dt);
        if (timed_out) _enter(S::PATROL, 0.0f);
        break;
    case S::STUNNED:
        velocity.x = 0.0f;
        if (timed_out) _enter(S::PATROL, 0.0f);
        break;
    case S::DISTRACTED: {
        float dx = noise.x - position.x;
        // The 20 px margin is wider than one step (under 3 px at 60 steps a second), so the robot
        // doesn't swing back and forth over the noise.
        if (std::abs(dx) > DISTRACT_NEAR) {
            dir = dx > 0 ? 1 : -1;
            // A wall in the way stops it: the slide takes the speed.
            velocity.x = dir * DISTRACT_SPEED;
        } else {
            velocity.x = 0.0f;
            dance_t += dt;
        }
        if (timed_out) _enter(S::PATROL, 0.0f);
        break;
    }
    }

    // gravity, then the move
    velocity.y += GRAVITY * dt;
    w.set_velocity(body_, velocity);
    w.move_and_slide(body_);
    // Reading the velocity back drops the speed lost to floors and walls; otherwise gravity would
    // add up while the robot stands.
    velocity = w.velocity(body_);
    position = w.position(body_);
    // Fallen into a pit: it stops there rather than falling for ever.
    if (position.y > g->kill_y) {
        lost_ = true;
        velocity = {};
        return;
    }
    _hits();
}

void EnemyAI::_hits() {
    if (state == S::STUNNED) return;
    Pexo* m = controlled_in(area_);
    if (!m) return;
    // The member bounces either way, but armour replaces the stun with a hint, at most one every
    // 2.5 s.
    if (stomps(*m, position.y, STOMP_LINE)) {
        m->bounce();
        if (!armored) {
            stun();
        } else if (msg_t <= 0.0f) {
            msg_t = ARMOR_TOAST_EVERY;
            if (Game* g = game.get()) g->toast("Gepanzert! Lenk ihn lieber ab (Chaos-Pexo).", true);
        }
        return;
    }
    // Bounced off the top and rising away, it is not touching the robot's front.
    if (m->position.y < position.y - STOMP_LINE) return;
    // Against armour a dash counts as plain contact, so the member is hurt unless the robot is
    // distracted.
    if (attacks(*m) && !armored) {
        stun();
        return;
    }
    if (state == S::DISTRACTED) return;
    hurt(*m);
}

void EnemyAI::process(float dt) {
    look_t_ += dt;
    float speed = state == S::DISTRACTED ? 2.0f : state == S::CHARGE ? 2.5f : 1.0f;
    // The walk frames hold still while stunned or warning; a charge plays them 2.5 times as fast,
    // at 12.5 a second. look_t_ keeps running for the blink and the circling marks.
    if (state != S::STUNNED && state != S::TELEGRAPH) anim_t_ += dt * speed;
}

void EnemyAI::exit_tree() {
    if (Game* g = game.get(); g && g->space) {
        if (g->space->is_valid(body_)) g->space->free_body(body_);
        if (g->space->is_valid(area_)) g->space->free_area(area_);
    }
    body_ = {};
    area_ = {};
}

void EnemyAI::draw(Canvas& canvas) {
    const auto& tex = frames_[static_cast<size_t>(anim_t_ * FPS) % frames_.size()];
    Color tint = armored ? ARMOR_TINT : Color{};
    float tilt = 0.0f, sway = 0.0f;
    switch (state) {
    case S::STUNNED:
        tint = tint * STUN_TINT;
        tilt = 0.12f * std::sin(look_t_ * 3.0f);
        break;
    case S::DISTRACTED:
        tint = tint * DANCE_TINT;
        sway = 0.18f * std::sin(dance_t * 9.0f);
        break;
    case S::TELEGRAPH:
        // Flips 12 times a second, which gives six red flashes. Red replaces the armour tint,
        // while the stun and dance tints multiply into it.
        if (static_cast<int>(look_t_ * WARN_BLINK) % 2 == 0) tint = WARN_RED;
        break;
    default:
        break;
    }
    Transform2D keep = canvas.transform();
    canvas.set_transform(keep * Transform2D::make({}, tilt + sway, {1, 1}));
    if (tex) {
        Vec2 size{tex->width() * DRAW_SCALE, tex->height() * DRAW_SCALE};
        canvas.draw_texture_rect(tex, {-size.x / 2, -size.y, size.x, size.y}, tint, dir < 0);
    }
    // Restored before the marks are drawn, so they stay upright while the robot tilts.
    canvas.set_transform(keep);
    Vec2 above{0, -HEAD};
    if (state == S::STUNNED) {
        draw_circling(canvas, above, look_t_, STARS, true);
    } else if (state == S::DISTRACTED) {
        draw_circling(canvas, above, look_t_, DOTS, false);
        // A note sign beside the head.
        Vec2 n = above + Vec2{22, -6 + 3 * std::sin(look_t_ * 6)};
        canvas.draw_circle(n, 5, INK);
        canvas.draw_line(n + Vec2{4, 0}, n + Vec2{4, -16}, INK, 2.5f);
        canvas.draw_line(n + Vec2{4, -16}, n + Vec2{11, -11}, INK, 2.5f);
    } else if (state == S::TELEGRAPH) {
        canvas.draw_circle(above, 12, WARN_RED);
        canvas.draw_rect({above.x - 2, above.y - 8, 4, 10}, WHITE);
        canvas.draw_circle(above + Vec2{0, 6}, 2.2f, WHITE);
    }
}

} // namespace pexo
