/*
 * Runs a boss as a timed loop of states: walking leads to a telegraph, a slam that sends out two
 * waves, a stun and a recovery, then walking again. The timer st holds the seconds left in the
 * current state, and each change within the loop sets it anew. A physics step moves the waves,
 * then the state, then tests contact, so touches are judged by the state just entered. setup gives
 * the walking bounds, build makes the trigger area and wake starts the loop. damage_core cuts a
 * stun short, into recovery or, with no hp left, into DEAD.
 */
#include "game/boss_lab.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/enemy.h"
#include "game/game.h"
#include "game/look_painter.h"
#include "game/pexo.h"

namespace pexo {

namespace {
using namespace boss_kit;

constexpr Vec2 HIT_AREA{150, 190};
constexpr float HIT_UP = 95.0f;
constexpr float WAKE_ST = 0.8f;
constexpr float TURN_WITHIN = 8.0f;
constexpr float SPEED_FULL = 95.0f, SPEED_HURT = 130.0f;
constexpr float ATTACK_RANGE = 300.0f;
constexpr float TELE_FULL = 0.95f, TELE_HURT = 0.7f;
constexpr float SLAM_T = 0.35f, RECOVER_T = 0.6f, WALK_T = 1.2f, HIT_RECOVER = 0.8f;
constexpr float SLAM_SHAKE = 14.0f;
constexpr int SLAM_DUST = 14;
constexpr float SLAM_DUST_DX = 70.0f;
constexpr float HIT_FLASH = 0.35f, HIT_POOF_UP = 120.0f;
// Waves catch a member on the floor this close in x and this close to the boss's base height.
constexpr float WAVE_HIT_X = 34.0f, WAVE_HIT_Y = 40.0f, WAVE_FROM_BACK = 40.0f;
constexpr float STOMP_ABOVE = 150.0f;
constexpr float DASH_PUSH = 400.0f;

constexpr const char* PICS[] = {"assets/boss2/idle.png", "assets/boss2/telegraph.png",
                                "assets/boss2/slam.png", "assets/boss2/stunned.png",
                                "assets/boss2/destroyed.png"};
enum Pic { IDLE, TELE, SLAM, STUNNED, DESTROYED };
constexpr float FOOT = 6.0f;
constexpr float BOB = 3.0f, BOB_RATE = 6.0f;
constexpr float BLINK_RATE = 14.0f;
constexpr Color BLINK{1.0f, 0.5f, 0.5f};
constexpr Color ASLEEP{0.55f, 0.6f, 0.85f};
constexpr Vec2 WAVE_SIZE{60, 46};
constexpr Color WAVE_FILL{0.6f, 0.3f, 0.95f, 0.85f};
constexpr Color WAVE_EDGE{0.9f, 0.8f, 1.0f};
constexpr float HEAD_UP = 205.0f;
constexpr float STAR_R = 34.0f, STAR_SIZE = 9.0f, STAR_RATE = 4.0f;
// Clear of the circling stars.
constexpr float BARS_ABOVE = 36.0f;
constexpr Color STAR{1.0f, 0.9f, 0.3f};
constexpr Color BAR_PINK{1.0f, 0.4f, 0.7f};

// Ten points, a tenth of a turn apart, start straight up; the odd ones are pulled in to 0.45 of
// the radius, which leaves five spikes.
std::vector<Vec2> star(Vec2 c, float r) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        float rr = i % 2 ? r * 0.45f : r;
        pts.push_back(c + Vec2{std::cos(a) * rr, std::sin(a) * rr});
    }
    return pts;
}
} // namespace

const char* LabBoss::state_name(S s) {
    // Indexed by the enum's value, so the names must stay in the order in which S declares its
    // states.
    constexpr const char* NAMES[] = {"SLEEP", "WALK", "TELEGRAPH", "SLAM", "STUNNED", "RECOVER", "DEAD"};
    return NAMES[static_cast<int>(s)];
}

LabBoss::LabBoss() : Node("LabBoss") {
    // PICS, Pic and pics_ share one order. A missing picture leaves a null entry, for which
    // standing gives an empty rect and flash_picture draws nothing.
    for (int i = 0; i < 5; ++i)
        pics_[i] = Texture::exists(PICS[i]) ? Texture::load(PICS[i]) : nullptr;
}

Rect2 LabBoss::hit_rect() {
    // Spans x from -75 to 75 and y from -190 to 0, so the box stands on the boss's feet.
    return {-HIT_AREA.x / 2, -HIT_UP - HIT_AREA.y / 2, HIT_AREA.x, HIT_AREA.y};
}

void LabBoss::build(physics::World& space) {
    area_.build(space, position, hit_rect());
}

void LabBoss::setup(float l, float r) {
    left = std::min(l, r);
    right = std::max(l, r);
}

void LabBoss::wake() {
    // Waking is for a sleeper only; a second call must not throw a stunned or dead boss back into
    // walking.
    if (state != S::SLEEP) return;
    state = S::WALK;
    st = WAKE_ST;
}

float LabBoss::walk_speed() const {
    // The first lost hit is enough to speed it up, from 95 to 130; later hits change nothing more.
    return hp >= HITS ? SPEED_FULL : SPEED_HURT;
}

float LabBoss::telegraph_time() const {
    return hp >= HITS ? TELE_FULL : TELE_HURT;
}

void LabBoss::physics_process(float dt) {
    t += dt;
    flash = Pexo::countdown(flash, dt);
    Game* g = game.get();
    // Waves fly on whatever the boss does; nobody is hurt by them in a scripted sequence.
    step_waves(waves, WAVE_SPEED, dt);
    std::erase_if(waves,
                  [&](const ShockWave& w) { return w.x < left - WAVE_BEYOND || w.x > right + WAVE_BEYOND; });
    if (g && !g->cutscene)
        for (Pexo* m : controlled(*g))
            for (const ShockWave& w : waves)
                if (m->on_floor && std::abs(m->position.x - w.x) <= WAVE_HIT_X &&
                    std::abs(m->position.y - position.y) <= WAVE_HIT_Y) {
                    // The source passed on lies 40 behind the wave: one at 500 moving right
                    // reports 460. The break then limits a member to one wave per step.
                    g->damage(*m, w.x - static_cast<float>(w.dir) * WAVE_FROM_BACK, false);
                    break;
                }
    // Waves and the flash have already been updated above; only the boss itself stands still here,
    // and st is not counted down during a cutscene.
    if (!g || g->cutscene || state == S::SLEEP || state == S::DEAD) return;
    st -= dt;
    _step_state(*g, dt);
    _hits(*g);
}

void LabBoss::_step_state(Game& g, float dt) {
    Pexo* m = g.active_pexo();
    switch (state) {
    case S::WALK:
        if (!m) break;
        // Within 8 px the old direction stays, so a boss right under or over the member doesn't
        // turn around at each step.
        if (std::abs(m->position.x - position.x) > TURN_WITHIN) dir = m->position.x > position.x ? 1 : -1;
        position.x = std::clamp(position.x + static_cast<float>(dir) * walk_speed() * dt, left, right);
        // On entering WALK, st is the least time to walk before the next attack: 0.8 s after
        // waking, 1.2 s after a recovery. It keeps falling below zero until someone comes within
        // range.
        if (std::abs(m->position.x - position.x) <= ATTACK_RANGE && st <= 0.0f) {
            state = S::TELEGRAPH;
            st = telegraph_time();
            sound("robot");
        }
        break;
    case S::TELEGRAPH:
        if (st > 0.0f) break;
        state = S::SLAM;
        st = SLAM_T;
        g.shake(SLAM_SHAKE);
        sound("stomp");
        // Each wave starts 70 out on its own side: a boss at 400 sends them from 330 and 470.
        waves.push_back({position.x - WAVE_START, -1, WAVE_LIFE});
        waves.push_back({position.x + WAVE_START, 1, WAVE_LIFE});
        g.spawn_dust(position + Vec2{-SLAM_DUST_DX, 0}, SLAM_DUST);
        g.spawn_dust(position + Vec2{SLAM_DUST_DX, 0}, SLAM_DUST);
        break;
    case S::SLAM:
        if (st <= 0.0f) {
            state = S::STUNNED;
            st = STUN;
        }
        break;
    case S::STUNNED:
        if (st <= 0.0f) {
            state = S::RECOVER;
            st = RECOVER_T;
        }
        break;
    case S::RECOVER:
        if (st <= 0.0f) {
            state = S::WALK;
            st = WALK_T;
        }
        break;
    default:
        break;
    }
}

void LabBoss::_hits(Game& g) {
    for (Pexo* m : area_.controlled_at(global_position())) {
        bool stomp = Enemy::stomps(*m, position.y, STOMP_ABOVE);
        if (state == S::STUNNED && (stomp || m->is_attacking())) {
            // The member is moved off before the damage is dealt, because damage_core may end in a
            // handler that frees the boss.
            knock_off(*m, stomp, DASH_PUSH);
            // One hit per step, however many members land it.
            damage_core();
            return;
        }
        // Outside the stun a stomp just bounces off without harm to either side. During the stun a
        // plain touch does nothing, so members can walk up to the boss.
        if (stomp)
            m->bounce();
        else if (state != S::STUNNED)
            g.damage(*m, position.x, false);
    }
}

void LabBoss::damage_core() {
    if (state == S::DEAD) return;
    hp -= 1;
    flash = HIT_FLASH;
    hit_feedback(game.get(), position, HIT_POOF_UP, "stomp");
    if (hp <= 0) {
        hp = 0;
        state = S::DEAD;
        // Waves are still moved and tested after death, so any left in flight would go on hurting
        // the party.
        waves.clear();
    } else {
        state = S::RECOVER;
        st = HIT_RECOVER;
    }
    // Last: a handler may free the boss.
    report_hit(*this, hurt, defeated, hp);
}

void LabBoss::exit_tree() {
    area_.free();
}

void LabBoss::draw(Canvas& canvas) {
    CanvasPainter p(canvas);
    for (const ShockWave& w : waves) {
        // A wave is fully opaque until its last second and then fades with the life left: 2.2
        // clamps to 1, 0.5 is half.
        float fade = std::clamp(w.life, 0.0f, 1.0f);
        draw_wave(p, w.x - position.x, w.dir, WAVE_SIZE, WAVE_FILL * Color{1, 1, 1, fade},
                  WAVE_EDGE.with_alpha(fade));
    }
    Pic pic = IDLE;
    if (state == S::TELEGRAPH) pic = TELE;
    if (state == S::SLAM) pic = SLAM;
    if (state == S::STUNNED) pic = STUNNED;
    if (state == S::DEAD) pic = DESTROYED;
    const std::shared_ptr<Texture>& tex = pics_[pic];
    // The pictures look left; the wreck lies as it fell.
    bool flip = dir == 1 && pic != DESTROYED;
    // The negated absolute sine only lifts the picture, by up to 3 px, and never sinks it below
    // its footing.
    float bob = state == S::WALK ? -std::abs(std::sin(t * BOB_RATE)) * BOB : 0.0f;
    Rect2 dst = standing(tex, SCALE, FOOT + bob);
    Color tint{1, 1, 1};
    if (state == S::SLEEP) tint = ASLEEP;
    // The cast counts half blinks, 28 a second, and the even ones are tinted, which makes 14
    // blinks a second.
    if (state == S::TELEGRAPH && static_cast<int>(t * BLINK_RATE * 2) % 2 == 0) tint = BLINK;
    p.picture(tex, dst, tint, flip);
    flash_picture(canvas, tex, dst, flash / HIT_FLASH, flip);
    if (state == S::STUNNED)
        for (int i = 0; i < 3; ++i) {
            // The three stars are a third of a turn apart, on a ring flattened to 0.35 of its
            // height so that it seems to circle the head.
            float a = t * STAR_RATE + static_cast<float>(i) * 2.0943951f;
            p.polygon(star({std::cos(a) * STAR_R, -HEAD_UP + std::sin(a) * STAR_R * 0.35f}, STAR_SIZE), STAR);
        }
    if (state != S::SLEEP && state != S::DEAD) draw_bars(p, {0, -HEAD_UP - BARS_ABOVE}, hp, BAR_PINK);
}

} // namespace pexo
