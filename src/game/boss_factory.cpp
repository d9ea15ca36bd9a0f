/*
 * Drives a boss as a state machine held in a string: walk, telegraph, recover and back to walk,
 * with st as the time left in the current step. Each active physics tick counts the timers down,
 * advances the state, moves the waves and then checks for hits, so a slam's new waves can strike
 * in the same tick. The phase sets the walking speed, the pause between slams and what touching
 * the boss does, while an open core suspends walking and new attacks. The boss loses hp only in
 * _core_hit(), reached in phase 3 with the core open.
 */
#include "game/boss_factory.h"

#include <algorithm>
#include <cmath>

#include "core/loc.h"
#include "core/text_format.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/look_painter.h"
#include "game/pexo.h"

namespace pexo {

namespace {
using namespace boss_kit;

constexpr const char* COOLED = "Der Kern ist noch gekühlt! Technik-Pexo muss die Kühlung sabotieren.";
constexpr const char* HIT_LEFT = "Treffer! Noch %d.";

constexpr Vec2 CONTACT{170, 230};
constexpr float CONTACT_UP = 120.0f;
// Both tables are indexed by phase - 1. With telegraph and recovery added to the pause, an
// undisturbed cycle lasts 4.9, 5.9 and 4.3 s.
constexpr float WALK_SPEED[] = {60.0f, 0.0f, 45.0f};
constexpr float PERIOD[] = {3.2f, 4.2f, 2.6f};
constexpr float FLASH_FALL = 3.0f;
constexpr float OPEN_CORE_HOLD = 3.0f;
// Waves catch a member this close in x whose feet are low: under 40 px above the base, and either
// on the floor or under 30 px.
constexpr float WAVE_HIT_X = 26.0f;
constexpr float WAVE_LOW = 40.0f;
constexpr float WAVE_FLOOR_LOW = 30.0f;
constexpr float WAVE_FROM_BACK = 10.0f;
// In phase 2 the riser above the shield is out of reach.
constexpr float SHIELD_SAFE = 150.0f;
constexpr float COOLED_PUSH = 420.0f;
constexpr Vec2 CORE_BOUNCE{380, -380};
constexpr float HIT_CD = 1.0f;
constexpr float HIT_HITSTOP = 0.09f;
constexpr float HIT_POOF_UP = 140.0f;
constexpr int SLAM_VIBRATE = 30;
constexpr float SLAM_SHAKE = 12, DOWN_SHAKE = 16;
constexpr int SLAM_DUST = 12;
constexpr float SLAM_DUST_DX = 100.0f;

// Look.
constexpr const char* PIC_IDLE = "assets/props/boss_idle.png";
constexpr const char* PIC_SLAM = "assets/props/boss_slam.png";
constexpr const char* PIC_CORE = "assets/props/boss_core.png";
constexpr float PIC_SCALE = 0.95f;
constexpr float PIC_FOOT = 6.0f;
constexpr float TILT_MAX = 0.25f, TILT_RATE = 0.3f;
constexpr float BOB = 2.0f, BOB_RATE = 4.0f;
constexpr float BLINK_RATE = 10.0f;
constexpr Color BLINK{1.0f, 0.55f, 0.5f};
constexpr Color GREY{0.55f, 0.55f, 0.58f};
// The radius equals SLAM_REACH, so the patch on the floor shows how far the slam hits; change the
// two together.
constexpr float ZONE_R = 150.0f, ZONE_SQUASH = 0.18f;
constexpr Color ZONE{1.0f, 0.15f, 0.1f, 0.3f};
constexpr Vec2 WAVE_SIZE{52, 38};
constexpr Color WAVE_FILL{1.0f, 0.55f, 0.1f, 0.9f};
constexpr Color WAVE_EDGE{1.0f, 0.85f, 0.4f};
constexpr float SHIELD_R = 165.0f, SHIELD_UP = 120.0f;
constexpr Color SHIELD{0.55f, 0.85f, 1.0f};
constexpr float CORE_R = 26.0f, CORE_UP = 250.0f;
constexpr Color CORE_COOL{0.7f, 0.88f, 1.0f};
constexpr Color CORE_HOT{1.0f, 0.55f, 0.1f};
// Above the hatch and the core.
constexpr float BARS_UP = 320.0f;
constexpr Color BAR_RED{0.95f, 0.2f, 0.2f};

std::shared_ptr<Texture> picture(const char* path) {
    return Texture::exists(path) ? Texture::load(path) : nullptr;
}
} // namespace

float Boss::period(int p) {
    // A phase out of range takes the nearest one: 0 gives 3.2 s and 7 gives 2.6 s.
    return PERIOD[std::clamp(p, 1, 3) - 1];
}

Boss::Boss() : Node("Boss") {
    idle_ = picture(PIC_IDLE);
    slam_ = picture(PIC_SLAM);
    core_ = picture(PIC_CORE);
}

Rect2 Boss::contact_rect() {
    // The boss's base is y 0, so the box runs from x -85 to 85 and from y -235 to -5.
    return {-CONTACT.x / 2, -CONTACT_UP - CONTACT.y / 2, CONTACT.x, CONTACT.y};
}

void Boss::build(physics::World& space) {
    area_.build(space, position, contact_rect());
}

void Boss::setup(float xmin, float xmax) {
    // The ends may come in either order; the std::clamp on the walk needs x_min not to exceed
    // x_max.
    x_min = std::min(xmin, xmax);
    x_max = std::max(xmin, xmax);
}

// Drops a slam in progress and leaves 2 s before the next telegraph. Phase 2 moves to the arena's
// middle, so setup() must have set the limits first.
void Boss::set_phase(int p) {
    phase = std::clamp(p, 1, 3);
    state = "walk";
    st = FIRST_SLAM;
    if (phase == 2) position.x = (x_min + x_max) / 2;
}

// Cancels a telegraph under way. st runs down while the core is open but cannot start an attack:
// after the full 7 s the 3 s are used up and the telegraph begins as the core closes, whereas a
// hit after 1 s leaves about 2 s of walking.
void Boss::open_core() {
    core_open = CORE_TIME;
    state = "walk";
    st = OPEN_CORE_HOLD;
}

void Boss::physics_process(float dt) {
    t += dt;
    // The last hit's flash fades on the fallen boss too, leaving it grey.
    flash = std::max(0.0f, flash - FLASH_FALL * dt);
    Game* g = game.get();
    // While the boss is inactive or dead, or a cutscene runs, everything below stands still, so
    // timers and waves resume where they stopped.
    if (!active || !g || g->cutscene || state == "dead") return;
    st = Pexo::countdown(st, dt);
    hit_cd = Pexo::countdown(hit_cd, dt);
    core_open = Pexo::countdown(core_open, dt);
    if (state == "walk") {
        Pexo* m = g->active_pexo();
        if (m && phase != 2 && core_open <= 0.0f)
            position.x =
                std::clamp(move_toward(position.x, m->position.x, WALK_SPEED[phase - 1] * dt), x_min, x_max);
        if (st <= 0.0f && core_open <= 0.0f) {
            state = "telegraph";
            st = TELEGRAPH;
            sound("robot");
        }
    } else if (state == "telegraph") {
        if (st <= 0.0f) {
            _slam(*g);
            state = "recover";
            st = RECOVER;
        }
    } else if (state == "recover") {
        if (st <= 0.0f) {
            state = "walk";
            st = period(phase);
        }
    }
    step_waves(waves, WAVE_SPEED, dt);
    _hits(*g);
}

void Boss::_slam(Game& g) {
    sound("stomp");
    vibrate(SLAM_VIBRATE);
    g.shake(SLAM_SHAKE);
    g.spawn_dust(position + Vec2{-SLAM_DUST_DX, 0}, SLAM_DUST);
    g.spawn_dust(position + Vec2{SLAM_DUST_DX, 0}, SLAM_DUST);
    waves.push_back({position.x - WAVE_START, -1, WAVE_LIFE});
    waves.push_back({position.x + WAVE_START, 1, WAVE_LIFE});
    // Leaving the floor is enough to avoid the slam itself, at any distance.
    for (Pexo* m : controlled(g))
        if (m->on_floor && std::abs(m->position.x - position.x) <= SLAM_REACH)
            g.damage(*m, position.x, false);
}

void Boss::_hits(Game& g) {
    float base = position.y;
    for (Pexo* m : controlled(g)) {
        for (const ShockWave& w : waves) {
            float feet = m->position.y;
            // y grows downward. With the base at 600, feet at 565 are hit when standing on
            // something but not in the air, where they must be below 570; feet at 560 or higher
            // escape either way.
            bool low = feet > base - WAVE_LOW && (m->on_floor || feet > base - WAVE_FLOOR_LOW);
            if (std::abs(m->position.x - w.x) <= WAVE_HIT_X && low) {
                // The damage is given a source 10 px behind the wave: a wave at x 500 moving right
                // passes 490. The break limits a member to one wave per tick.
                g.damage(*m, w.x - static_cast<float>(w.dir) * WAVE_FROM_BACK, false);
                break;
            }
        }
    }
    std::vector<Pexo*> inside = area_.controlled_at(global_position());
    // Once the bounced member has left the area it is forgotten, and its next touch counts again.
    if (std::find(inside.begin(), inside.end(), bounced_.get()) == inside.end()) bounced_ = {};
    for (Pexo* m : inside) {
        // An attacker in phase 3 takes no contact damage. An open core is hit if the cooldown is
        // over, a closed one pushes the attacker back with a hint, and an open core during the
        // cooldown does nothing. Since a hit closes the core, a second attacker in the same tick
        // already meets a closed one.
        if (phase == 3 && m->is_attacking()) {
            if (core_open > 0.0f && hit_cd <= 0.0f) {
                _core_hit(g, *m);
                if (state == "dead") return;
            } else if (core_open <= 0.0f) {
                g.toast(COOLED, true);
                push_back(*m, COOLED_PUSH);
            }
            continue;
        }
        if (phase == 2 && m->position.y < base - SHIELD_SAFE) continue;
        // The member bounced off the core is still inside for a moment (the hitstop slows its way
        // out); a landed hit must not cost it a heart.
        if (m == bounced_.get()) continue;
        g.damage(*m, position.x, false);
    }
}

void Boss::_core_hit(Game& g, Pexo& m) {
    hp -= 1;
    hit_cd = HIT_CD;
    flash = 1.0f;
    bounced_ = m.handle_as<Pexo>();
    // Ends the dash and throws the member up and back against its facing: facing 1 gives the
    // velocity (-380, -380).
    m.dash_t = 0.0f;
    m.velocity = {-static_cast<float>(m.facing) * CORE_BOUNCE.x, CORE_BOUNCE.y};
    hit_feedback(&g, position, HIT_POOF_UP, "boss_hit");
    g.hitstop(HIT_HITSTOP);
    // Each hit needs its own sabotage.
    core_open = 0.0f;
    if (hp <= 0) {
        hp = 0;
        state = "dead";
        // Nothing moves once it is down, so no wave is left hanging in the air.
        waves.clear();
        sound("boss_down");
        g.shake(DOWN_SHAKE);
        return;
    }
    g.toast(TextFormat::fill(Loc::t(HIT_LEFT), {hp}));
}

void Boss::process(float dt) {
    // The lean reaches its full 0.25 rad after about 0.83 s.
    if (state == "dead") tilt = std::min(TILT_MAX, tilt + TILT_RATE * dt);
}

void Boss::exit_tree() {
    area_.free();
}

void Boss::draw(Canvas& canvas) {
    CanvasPainter p(canvas);
    bool dead = state == "dead";
    bool telegraph = state == "telegraph" && !dead;
    if (telegraph) {
        std::vector<Vec2> zone;
        for (int i = 0; i < 32; ++i) {
            float a = static_cast<float>(i) / 32.0f * 6.2831853f;
            zone.push_back({std::cos(a) * ZONE_R, std::sin(a) * ZONE_R * ZONE_SQUASH});
        }
        p.polygon(zone, ZONE);
    }
    // Drawing happens in the boss's own space while waves hold world x, so the boss's x is
    // subtracted.
    for (const ShockWave& w : waves)
        draw_wave(p, w.x - position.x, w.dir, WAVE_SIZE, WAVE_FILL, WAVE_EDGE);
    // The pictures look left; they turn toward the member.
    Game* g = game.get();
    Pexo* m = g ? g->active_pexo() : nullptr;
    bool flip = m && m->position.x > position.x;
    // Phase 3 keeps the core picture even during a telegraph, so the blinking and the floor patch
    // give the warning there.
    const std::shared_ptr<Texture>& tex = dead || phase == 3 ? core_ : (telegraph ? slam_ : idle_);
    float bob = state == "walk" && active && !dead ? std::sin(t * BOB_RATE) * BOB : 0.0f;
    Rect2 dst = standing(tex, PIC_SCALE, PIC_FOOT + bob);
    Color tint{1, 1, 1};
    if (dead) tint = GREY;
    // The whole number changes 20 times a second and its even values tint, which makes ten flashes
    // a second.
    if (telegraph && static_cast<int>(t * BLINK_RATE * 2) % 2 == 0) tint = BLINK;
    Transform2D base = canvas.transform();
    // Leans the picture about the boss's base; the old transform is put back before the shield,
    // core and bars are drawn.
    if (tilt > 0.0f) canvas.set_transform(base * Transform2D::make({}, tilt, {1, 1}));
    p.picture(tex, dst, tint, flip);
    flash_picture(canvas, tex, dst, flash, flip);
    canvas.set_transform(base);
    if (dead) return;
    if (phase == 2) {
        float pulse = 0.5f + 0.25f * std::sin(t * 4.0f);
        p.ring({0, -SHIELD_UP}, SHIELD_R, 6, SHIELD.with_alpha(pulse));
        p.circle({0, -SHIELD_UP}, SHIELD_R, SHIELD.with_alpha(0.08f));
    }
    if (phase == 3) {
        Vec2 c{0, -CORE_UP};
        if (core_open > 0.0f) {
            float pulse = 0.75f + 0.25f * std::sin(t * 10.0f);
            p.circle(c, CORE_R + 6, CORE_HOT.with_alpha(0.35f));
            p.circle(c, CORE_R, CORE_HOT * Color{pulse, pulse, pulse, 1});
            // The arc starts at the top and shrinks with the time left: at 3.5 of 7 s it is a half
            // circle.
            float frac = core_open / CORE_TIME;
            canvas.draw_arc(c, CORE_R + 10, -1.5707963f, -1.5707963f + frac * 6.2831853f, 40, {1, 0.9f, 0.5f},
                            4);
        } else {
            p.circle(c, CORE_R, CORE_COOL);
        }
        p.ring(c, CORE_R, 3, {0.15f, 0.16f, 0.2f});
    }
    // Before phase 3 the boss cannot be hurt, so the bar is shown full.
    if (active) draw_bars(p, {0, -BARS_UP}, phase < 3 ? 3 : hp, BAR_RED);
}

} // namespace pexo
