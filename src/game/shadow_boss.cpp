/*
 * Runs the shadow boss as a timed state machine: idle, a volley of orbs, an announced dash, a stun
 * at the arena's edge, a recovery and idle again. Each step moves the orbs, counts down the state
 * timer, advances the state and then tests the members against the new positions. Only the stun
 * lets a member's hit through to damage(), which leads to recovery or death. setup() has to give
 * the arena's edges before the first dash, and wake() starts the cycle.
 */
#include "game/shadow_boss.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/canvas.h"
#include "game/enemy.h"
#include "game/game.h"
#include "game/look_painter.h"
#include "game/pexo.h"

namespace pexo {

namespace {
using namespace boss_kit;

constexpr float WAKE_ST = 1.0f;
constexpr int VOLLEY = 2;
constexpr float VOLLEY_FIRST = 0.3f, VOLLEY_GAP = 0.55f;
constexpr float THROW_PITCH = 0.3f;
constexpr Vec2 THROW_FROM{40, -80};
constexpr Vec2 AIM_AT{0, -50};
constexpr float DASH_FULL = 720.0f, DASH_HURT = 820.0f;
constexpr float RUN_FRAME = 0.08f;
constexpr float ECHO_SPEED = 0.9f;
constexpr float WALL_SHAKE = 10.0f;
constexpr int WALL_DUST = 12;
constexpr float WALL_DUST_AHEAD = 40.0f;
constexpr float RECOVER_T = 0.5f, PAUSE_FULL = 1.2f, PAUSE_LAST = 0.8f, HIT_RECOVER = 0.7f;
// A member meets the boss within 56 px in x with its feet from 150 px above the base to 20 below.
constexpr float REACH_X = 56.0f, REACH_TOP = 150.0f, REACH_LOW = 20.0f;
constexpr float STOMP_ABOVE = 70.0f;
constexpr float DASH_HITS_BELOW = 110.0f;
constexpr float ECHO_X = 44.0f, ECHO_TOP = 105.0f;
constexpr float DASH_PUSH = 400.0f;
constexpr float HIT_FLASH = 0.4f, HIT_POOF_UP = 70.0f;

// Look.
constexpr float LANE_LEN = 1400.0f, LANE_H = 110.0f;
constexpr Color LANE{1.0f, 0.1f, 0.15f, 0.18f};
constexpr Color LANE_LINE{1.0f, 0.15f, 0.2f, 0.85f};
constexpr int ARROWS = 6;
constexpr float ARROW_SPEED = 400.0f, ARROW_GAP = 200.0f, ARROW_FROM = 120.0f;
constexpr Color ARROW{1.0f, 0.9f, 0.2f, 0.9f};
constexpr float RING_FROM = 70.0f, RING_TO = 40.0f;
constexpr float HEAD_UP = 140.0f;
constexpr Color ECHO_TINT{0.65f, 0.35f, 1.0f, 0.5f};
constexpr Color HIT_TINT{1.0f, 0.55f, 0.8f};
constexpr Color BAR_RED{0.95f, 0.2f, 0.25f};
} // namespace

// The state's number is the index, so the names must stay in the order of the enum's values.
const char* ShadowBoss::state_name(S s) {
    constexpr const char* NAMES[] = {"SLEEP", "IDLE",    "VOLLEY",  "TELEGRAPH",
                                     "DASH",  "STUNNED", "RECOVER", "DEAD"};
    return NAMES[static_cast<int>(s)];
}

ShadowBoss::ShadowBoss() : Node("ShadowBoss") {}

void ShadowBoss::enter_tree() {
    poses_.load();
}

void ShadowBoss::setup(float l, float r) {
    left = std::min(l, r);
    right = std::max(l, r);
}

void ShadowBoss::wake() {
    if (state != S::SLEEP) return;
    state = S::IDLE;
    st = WAKE_ST;
}

float ShadowBoss::dash_speed() const {
    return hp >= HITS ? DASH_FULL : DASH_HURT;
}

void ShadowBoss::physics_process(float dt) {
    t += dt;
    flash = Pexo::countdown(flash, dt);
    Game* g = game.get();
    // Stepped ahead of the early return, so the orbs get their step during cutscenes too, with the
    // boss itself on hold.
    step_orbs(orbs, g, dt);
    if (!g || g->cutscene || state == S::SLEEP || state == S::DEAD) return;
    st -= dt;
    _step_state(*g, dt);
    // Comes last because a hit can run a handler that frees the boss; nothing may touch its
    // members afterwards.
    _hits(*g);
}

void ShadowBoss::_step_state(Game& g, float dt) {
    Pexo* m = g.active_pexo();
    auto face_member = [&](float level = 0.0f) {
        if (m) face = face_toward(position.x, m->position.x, face, level);
    };
    switch (state) {
    case S::IDLE:
        pose = "idle";
        face_member();
        if (st <= 0.0f) {
            state = S::VOLLEY;
            to_throw = VOLLEY;
            st = VOLLEY_FIRST;
        }
        break;
    case S::VOLLEY:
        // With no active member the volley waits here and goes on as soon as there is one.
        if (st > 0.0f || !m) break;
        // The first orb leaves 0.3 s into the volley and the second 0.55 s later; after another
        // 0.55 s nothing is left to throw and the warning begins.
        if (to_throw > 0) {
            --to_throw;
            st = VOLLEY_GAP;
            pose = "throw";
            face_member();
            Vec2 from = position + Vec2{static_cast<float>(face) * THROW_FROM.x, THROW_FROM.y};
            orbs.push_back(throw_orb(from, m->position + AIM_AT, ORB_SPEED));
            sound("robot", THROW_PITCH);
        } else {
            state = S::TELEGRAPH;
            st = TELE_T;
            pose = "jump";
            sound("robot", 0.0f);
            // The last turn before the dash. Neither the warning nor the dash changes the facing,
            // so the boss runs along the lane it has shown.
            face_member(1.0f);
        }
        break;
    case S::TELEGRAPH:
        if (st > 0.0f) break;
        state = S::DASH;
        pose = "run0";
        dash_t_ = 0.0f;
        // With one hit left an echo starts behind the boss and runs the same way at 0.9 of its
        // speed: 738 px/s against 820, so it falls back a little further all the time.
        if (hp == 1) echoes.push_back({position.x - static_cast<float>(face) * ECHO_BEHIND, face});
        break;
    case S::DASH: {
        dash_t_ += dt;
        // The two running frames swap every 0.08 s: run0 up to 0.08, run1 up to 0.16, then run0
        // again.
        pose = static_cast<int>(dash_t_ / RUN_FRAME) % 2 ? "run1" : "run0";
        float speed = dash_speed();
        position.x += static_cast<float>(face) * speed * dt;
        for (Echo& e : echoes)
            e.x += static_cast<float>(e.dir) * ECHO_SPEED * speed * dt;
        // Tested after the move, because a stunned boss rests exactly on an edge. Dashing inward
        // has already carried it off that edge, while dashing outward ends at once in another
        // stun.
        if (position.x <= left || position.x >= right) {
            position.x = std::clamp(position.x, left, right);
            state = S::STUNNED;
            st = STUN;
            pose = "defeated";
            // Echoes move only during the dash but are tested against members in each step, so one
            // left over would stand there and go on hurting.
            echoes.clear();
            g.shake(WALL_SHAKE);
            sound("stomp");
            g.spawn_dust(position + Vec2{static_cast<float>(face) * WALL_DUST_AHEAD, 0}, WALL_DUST);
        }
        break;
    }
    case S::STUNNED:
        pose = "defeated";
        if (st <= 0.0f) {
            state = S::RECOVER;
            st = RECOVER_T;
        }
        break;
    case S::RECOVER:
        pose = "idle";
        if (st <= 0.0f) {
            state = S::IDLE;
            st = hp >= 2 ? PAUSE_FULL : PAUSE_LAST;
        }
        break;
    default:
        break;
    }
}

void ShadowBoss::_hits(Game& g) {
    float base = position.y;
    for (Pexo* m : controlled(g)) {
        float feet = m->position.y;
        if (std::abs(m->position.x - position.x) <= REACH_X && feet >= base - REACH_TOP &&
            feet <= base + REACH_LOW) {
            // Worked out for members in reach whatever the state, since a stomp hurts a stunned
            // boss but merely bounces off otherwise.
            bool stomp = Enemy::stomps(*m, base, STOMP_ABOVE);
            if (state == S::STUNNED && (stomp || m->is_attacking())) {
                knock_off(*m, stomp, DASH_PUSH);
                // One hit per step, however many members land it.
                damage();
                // Leaving at once is also needed because damage() may have emptied the echoes and
                // its handlers may have freed the boss.
                return;
            }
            if (stomp) {
                m->bounce();
                // A member that bounces off skips the echo test below for this step.
                continue;
            }
            // The dash hurts only members whose feet are less than 110 px above the base, so a
            // high enough jump clears the boss although the reach box goes up to 150.
            if (state == S::DASH && feet > base - DASH_HITS_BELOW) g.damage(*m, position.x, false);
        }
        for (const Echo& e : echoes)
            if (std::abs(m->position.x - e.x) <= ECHO_X && feet >= base - ECHO_TOP &&
                feet <= base + REACH_LOW) {
                g.damage(*m, e.x, false);
                // Overlapping echoes hurt a member once per step, not once each.
                break;
            }
    }
}

void ShadowBoss::damage() {
    if (state == S::DEAD) return;
    hp -= 1;
    flash = HIT_FLASH;
    hit_feedback(game.get(), position, HIT_POOF_UP, "stomp");
    if (hp <= 0) {
        hp = 0;
        state = S::DEAD;
        orbs.clear();
        echoes.clear();
        pose = "defeated";
    } else {
        // Leaving the stun at once means each stun can cost only one hit. Recovery then takes 0.7
        // s instead of the 0.5 s after a stun that ran out.
        state = S::RECOVER;
        st = HIT_RECOVER;
    }
    // Last: a handler may free the boss.
    report_hit(*this, hurt, defeated, hp);
}

void ShadowBoss::draw(Canvas& canvas) {
    CanvasPainter p(canvas);
    float f = static_cast<float>(face);
    bool blink = static_cast<int>(t * 16.0f) % 2 == 0;
    if (state == S::TELEGRAPH) {
        float a = blink ? 1.0f : 0.55f;
        Rect2 lane =
            f > 0 ? Rect2{0, -LANE_H, LANE_LEN, LANE_H} : Rect2{-LANE_LEN, -LANE_H, LANE_LEN, LANE_H};
        p.rect(lane, LANE * Color{1, 1, 1, a});
        p.line({0, -2}, {f * LANE_LEN, -2}, LANE_LINE * Color{1, 1, 1, a}, 4);
        for (int i = 0; i < ARROWS; ++i) {
            // The arrows run outwards 200 px apart and wrap after 1200, so their distance stays
            // between 120 and 1320, inside the lane's 1400.
            float d = ARROW_FROM + std::fmod(t * ARROW_SPEED + static_cast<float>(i) * ARROW_GAP,
                                             static_cast<float>(ARROWS) * ARROW_GAP);
            float x = f * d, y = -LANE_H / 2;
            p.polygon({{x - f * 14, y - 18}, {x + f * 14, y}, {x - f * 14, y + 18}}, ARROW);
        }
        // Falls from 1 to 0 as the warning runs out, closing the ring from a radius of 70 to 40
        // px.
        float k = std::clamp(st / TELE_T, 0.0f, 1.0f);
        p.ring({0, -60}, RING_TO + (RING_FROM - RING_TO) * k, 4, LANE_LINE);
        p.circle({0, -HEAD_UP - 10}, 16, {0.95f, 0.15f, 0.2f});
        float tw = p.text_width("!", 22);
        p.text("!", {-tw / 2, -HEAD_UP - 2}, 22, {1, 1, 1});
    }
    for (const Echo& e : echoes) {
        Transform2D base = canvas.transform();
        // Echoes hold world positions while the canvas is centred on the boss, so each is shifted
        // by the difference and the transform is put back afterwards.
        canvas.set_transform(base * Transform2D::make({e.x - position.x, 0}, 0, {1, 1}));
        poses_.draw(canvas, pose, e.dir, 0, ECHO_TINT);
        canvas.set_transform(base);
    }
    Color tint{1, 1, 1};
    // The hit tint flickers, switching 40 times a second while flash lasts.
    if (flash > 0.0f && static_cast<int>(t * 40.0f) % 2 == 0) tint = HIT_TINT;
    poses_.draw(canvas, pose, face, 0, tint);
    if (state != S::SLEEP && state != S::DEAD) {
        if (blink) p.circle({f * 8, -92}, 4, {1, 0.1f, 0.15f});
        draw_bars(p, {0, -HEAD_UP + 14}, hp, BAR_RED);
    }
    draw_orbs(p, orbs, position);
}

} // namespace pexo
