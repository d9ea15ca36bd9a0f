/*
 * Simulates a fixed pool of particle slots and draws the live ones as textured quads. advance()
 * cuts time into short steps; _step() fires the slots that are due through _spawn(), then ages and
 * moves every live particle. draw() only reads that state and derives colour and size from each
 * particle's age. Positions are in world or node space depending on local_coords, which _spawn()
 * and draw() must treat alike.
 */
#include "engine/gfx/particles.h"

#include <cmath>

#include "engine/gfx/canvas.h"

namespace pexo {

namespace {
// Long steps (preprocess, a stalled frame) are cut into these so gravity and damping stay smooth.
constexpr float MAX_STEP = 1.0f / 30.0f;
constexpr int DOT_SIZE = 16;

std::shared_ptr<Texture> default_dot() {
    // The cache owns nothing: the dot lives as long as somebody holds it, and the next call after
    // that builds a new one.
    static std::weak_ptr<Texture> cached;
    if (auto t = cached.lock()) return t;
    auto t = Gradient({{0.0f, Color{1, 1, 1, 1}}, {0.5f, Color{1, 1, 1, 0.8f}}, {1.0f, Color{1, 1, 1, 0}}})
                 .radial_texture(DOT_SIZE, DOT_SIZE);
    cached = t;
    return t;
}
} // namespace

Particles::Particles(std::string name) : Node(std::move(name)) {}

void Particles::set_seed(uint64_t seed) {
    _seed = seed;
    _rng.set_seed(seed);
}

// Reseeding makes the run repeat exactly. _preprocessed is left as it is, so a restart after
// ready() begins with an empty cycle.
void Particles::restart() {
    _rng.set_seed(_seed);
    _particles.assign(size_t(std::max(amount, 0)), Particle{});
    _time = 0;
    _cycle_done = false;
    emitting = true;
}

int Particles::alive_count() const {
    int n = 0;
    for (const Particle& p : _particles)
        n += p.alive ? 1 : 0;
    return n;
}

void Particles::ready() {
    if (_particles.size() != size_t(std::max(amount, 0))) _particles.resize(size_t(std::max(amount, 0)));
    // The flag keeps a second ready() from simulating the lead time again.
    if (!_preprocessed && preprocess > 0) advance(preprocess);
    _preprocessed = true;
}

void Particles::process(float dt) {
    advance(dt);
}

void Particles::advance(float dt) {
    if (_particles.size() != size_t(std::max(amount, 0))) _particles.resize(size_t(std::max(amount, 0)));
    while (dt > 0) {
        // For example, 0.05 s becomes one step of 1/30 s and one of 1/60 s.
        float s = std::min(dt, MAX_STEP);
        _step(s);
        dt -= s;
    }
}

// The order of the random draws is part of the seeded sequence: moving or adding one changes what
// a given seed produces.
void Particles::_spawn(Particle& p) {
    float spread_rad = spread * PI / 180.0f;
    float a = _rng.randf_range(-spread_rad, spread_rad);
    Vec2 dir = (direction.length_squared() > 0 ? direction.normalized() : Vec2{1, 0}).rotated(a);
    Vec2 local{_rng.randf_range(-emission_rect_extents.x, emission_rect_extents.x),
               _rng.randf_range(-emission_rect_extents.y, emission_rect_extents.y)};
    float speed = _rng.randf_range(initial_velocity_min, initial_velocity_max);
    p.vel = dir * speed;
    p.pos = local;
    if (!local_coords) {
        Transform2D g = global_transform();
        p.pos = g.xform(local);
        // The node's transform turns the direction, but normalizing drops its scale, so speed
        // stays in world units.
        Vec2 v = g.basis_xform(p.vel);
        p.vel = v.normalized() * speed;
    }
    p.spin = _rng.randf_range(angular_velocity_min, angular_velocity_max) * PI / 180.0f;
    p.rotation = 0;
    p.scale = _rng.randf_range(scale_amount_min, scale_amount_max);
    // Drawn only for emitters that pick, so the others' seeded sequences stay as they were.
    if (!color_pick.stops().empty()) p.pick = _rng.randf();
    p.age = 0;
    // Each particle keeps its own lifetime, so a later change affects new ones only. The floor
    // keeps age / life finite.
    p.life = std::max(lifetime, 1e-3f);
    p.alive = true;
}

void Particles::_step(float dt) {
    float life = std::max(lifetime, 1e-3f);
    int n = int(_particles.size());
    // Fire the slots whose phase falls into (prev, now] of this cycle.
    if (emitting && !_cycle_done && n > 0) {
        float prev = _time, now = _time + dt;
        float window = life * (1.0f - clampf(explosiveness, 0.0f, 1.0f));
        for (int i = 0; i < n; ++i) {
            // With life 1 and four slots the phases are 0, 0.25, 0.5 and 0.75; explosiveness 0.5
            // halves them, and 1 makes them all 0.
            float phase = window * float(i) / float(n);
            // The second test catches phases past the wrap: with life 1, a step from 0.9 to 1.1
            // reaches phase 0.05 as 1.05. A phase equal to now waits for the next step.
            bool fire = (phase >= prev && phase < now) || (phase + life >= prev && phase + life < now);
            if (fire) _spawn(_particles[size_t(i)]);
        }
        _time = now;
        if (_time >= life) {
            // Keeping the remainder stops the rhythm from drifting: 1.02 with life 1 continues at
            // 0.02.
            _time = std::fmod(_time, life);
            if (one_shot) _cycle_done = true;
        }
    }
    bool any = false;
    // Particles fired above are included, so they age and move by the full dt in their first step.
    for (Particle& p : _particles) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            continue;
        }
        any = true;
        p.vel += gravity * dt;
        float damp = damping_max > 0 ? (damping_min + damping_max) * 0.5f : 0.0f;
        if (damp > 0) {
            float sp = p.vel.length();
            // Damping shortens the velocity without turning it, and the floor at 0 stops a slow
            // particle instead of reversing it.
            p.vel = sp > 0 ? p.vel * (std::max(sp - damp * dt, 0.0f) / sp) : p.vel;
        }
        p.pos += p.vel * dt;
        p.rotation += p.spin * dt;
    }
    if (one_shot && _cycle_done && !any && emitting) {
        // Cleared before the signal, so a handler that calls restart() keeps its emitting = true.
        emitting = false;
        finished.emit();
    }
}

// Expects points in rising t, as nothing here sorts them. Points (0, 1) and (1, 0) give 0.75 at t
// = 0.25.
float Particles::_scale_at(float t) const {
    if (scale_curve.empty()) return 1.0f;
    if (t <= scale_curve.front().first) return scale_curve.front().second;
    for (size_t i = 1; i < scale_curve.size(); ++i) {
        const auto& [t1, v1] = scale_curve[i];
        if (t > t1) continue;
        const auto& [t0, v0] = scale_curve[i - 1];
        return t1 > t0 ? lerpf(v0, v1, (t - t0) / (t1 - t0)) : v1;
    }
    return scale_curve.back().second;
}

void Particles::draw(Canvas& canvas) {
    std::shared_ptr<Texture> tex = texture ? texture : default_dot();
    if (!tex) return;
    Transform2D base = canvas.transform();
    // World-space particles already contain the node's transform, so its inverse takes it back out
    // of the canvas transform.
    if (!local_coords) base = base * global_transform().affine_inverse();
    BlendMode before = canvas.blend();
    if (additive) canvas.set_blend(BlendMode::Add);
    Vec2 half = tex->size() * 0.5f;
    for (const Particle& p : _particles) {
        if (!p.alive) continue;
        float t = p.age / p.life;
        Color c = color * (color_ramp.stops().empty() ? Color{} : color_ramp.sample(t));
        if (!color_pick.stops().empty()) c = c * color_pick.sample(p.pick);
        float s = p.scale * _scale_at(t);
        canvas.set_transform(base * Transform2D::make(p.pos, p.rotation, {s, s}));
        // Starting at -half centres the picture on the particle, so it turns and scales about its
        // middle.
        canvas.draw_texture_rect(tex, Rect2(-half, tex->size()), c);
    }
    canvas.set_transform(base);
    if (additive) canvas.set_blend(before);
}

} // namespace pexo
