/*
 * Moves the fleeing runner between waypoints, loads and draws the clone's poses, and runs the orb
 * thrower. The runner waits at a point until the active member comes near, then dashes to the next
 * one, or reports being cornered at the last. The thrower counts down to each throw, aims at the
 * active member and keeps its orbs in its own list, stepping them even while it is not throwing.
 */
#include "game/shadow_actors.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "game/game.h"
#include "game/look_painter.h"
#include "game/pexo.h"

namespace pexo {

namespace {
using namespace boss_kit;

constexpr const char* TAUNT = "Schatten-Pexo: „Zu langsam, Original!“";
constexpr const char* RUNNER_PIC = "assets/props/shadow_pexo.png";
constexpr float ARRIVE = 2.0f;
constexpr float HOP = 8.0f, HOP_RATE = 12.0f;
constexpr float BREATH = 2.0f, BREATH_RATE = 3.0f;
constexpr float EYE_UP = 0.78f; // of the picture's height
constexpr Color EYE_GLOW{1.0f, 0.15f, 0.25f};
constexpr Vec2 THROW_FROM{40, -80};
constexpr Vec2 AIM_AT{0, -50};
constexpr float THROW_PITCH = 0.3f;

std::shared_ptr<Texture> picture(const std::string& path) {
    return Texture::exists(path) ? Texture::load(path) : nullptr;
}
} // namespace

// ---- the runner ----

ShadowPexo::ShadowPexo() : Node("ShadowPexo") {
    tex_ = picture(RUNNER_PIC);
}

void ShadowPexo::physics_process(float dt) {
    t += dt;
    Game* g = game.get();
    if (!active || !g || g->cutscene || points.empty()) return;
    if (moving) {
        Vec2 to = points[static_cast<size_t>(idx)];
        // Within 2 px sideways the old facing stays, so a nearly vertical leg does not make the
        // runner flip.
        if (std::abs(to.x - position.x) > ARRIVE) face = to.x > position.x ? 1 : -1;
        Vec2 d = to - position;
        float step = SPEED * dt;
        // Snapping to the point when one step would reach it prevents overshooting: at 60 steps a
        // second a step is about 8.7 px. It also keeps the division below away from a zero length.
        if (d.length() <= std::max(step, ARRIVE)) {
            position = to;
            moving = false;
        } else {
            position += d * (step / d.length());
        }
        return;
    }
    Pexo* m = g->active_pexo();
    if (!m || m->position.distance_to(position) >= trigger) return;
    if (static_cast<size_t>(idx) + 1 < points.size()) {
        ++idx;
        moving = true;
        g->toast(TAUNT);
        return;
    }
    // Switched off before the signal, so the next step returns early and cornered is not emitted
    // again.
    active = false;
    cornered.emit();
}

void ShadowPexo::draw(Canvas& canvas) {
    if (!tex_) return;
    CanvasPainter p(canvas);
    float k = HEIGHT / static_cast<float>(tex_->height());
    float lift = moving ? std::abs(std::sin(t * HOP_RATE)) * HOP : 0.0f;
    float breath = moving ? 0.0f : (std::sin(t * BREATH_RATE) * 0.5f + 0.5f) * BREATH;
    float w = static_cast<float>(tex_->width()) * k, h = HEIGHT + breath;
    float glow = 0.25f + 0.15f * std::sin(t * 5.0f);
    p.circle({0, -lift - HEIGHT * EYE_UP}, 26, EYE_GLOW.with_alpha(glow));
    // The picture looks right.
    p.picture(tex_, {{-w / 2, -lift - h}, {w, h}}, {1, 1, 1}, face == -1);
}

// ---- the poses ----

void ShadowPoses::load() {
    for (const char* n : NAMES)
        if (!pics_.count(n)) pics_[n] = picture(std::string("assets/chars/shadow/") + n + ".png");
    // The one scale comes from the idle picture, so the other poses keep their size relative to
    // it.
    if (const auto& idle = pics_["idle"]; idle && idle->height() > 0)
        scale_ = IDLE_HEIGHT / static_cast<float>(idle->height());
}

void ShadowPoses::draw(Canvas& canvas, const std::string& pose, int face, float lift, Color tint) const {
    auto it = pics_.find(pose);
    if (it == pics_.end() || !it->second) return;
    Rect2 dst = standing(it->second, scale_, -lift);
    // The frames look right.
    canvas.draw_texture_rect(it->second, dst, tint, face == -1);
}

// ---- the orb thrower ----

ShadowPexo4::ShadowPexo4() : Node("ShadowPexo4") {}

void ShadowPexo4::enter_tree() {
    poses_.load();
}

void ShadowPexo4::physics_process(float dt) {
    t += dt;
    Game* g = game.get();
    // Counted outside the throwing check, so the throw pose also ends during a cutscene or after
    // throwing is switched off.
    pose_t_ = Pexo::countdown(pose_t_, dt);
    if (pose_t_ <= 0.0f && pose == "throw") pose = "idle";
    if (throwing && g && !g->cutscene) {
        cd -= dt;
        Pexo* m = g->active_pexo();
        // Turned before the throw, because the orb's start point is mirrored by the facing.
        if (m) face = face_toward(position.x, m->position.x, face);
        // Without an active member the countdown runs on below zero, and the throw follows on the
        // first step that has one.
        if (cd <= 0.0f && m) {
            cd = THROW_EVERY;
            pose = "throw";
            pose_t_ = THROW_POSE;
            Vec2 from = position + Vec2{static_cast<float>(face) * THROW_FROM.x, THROW_FROM.y};
            orbs.push_back(throw_orb(from, m->position + AIM_AT, ORB_SPEED));
            sound("robot", THROW_PITCH);
        }
    }
    step_orbs(orbs, g, dt);
}

void ShadowPexo4::draw(Canvas& canvas) {
    float breath = pose == "idle" ? (std::sin(t * 3.0f) * 0.5f + 0.5f) * 2.0f : 0.0f;
    poses_.draw(canvas, pose, face, breath, {1, 1, 1});
    CanvasPainter p(canvas);
    draw_orbs(p, orbs, position);
}

} // namespace pexo
