#pragma once
// A CPU particle emitter. `amount` particle slots each fire once per `lifetime` cycle, spread evenly over
// it (explosiveness 1 fires them all at once); a seed makes every run repeat exactly.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/gradient.h"
#include "engine/gfx/texture.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/signal.h"

namespace pexo {

class Canvas;

struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1;
    float rotation = 0, spin = 0; // radians, radians per second
    float scale = 1;
    float pick = 0; // where along color_pick its colour lies
    bool alive = false;
};

class Particles : public Node {
public:
    explicit Particles(std::string name = "Particles");

    bool emitting = true;
    int amount = 8;
    float lifetime = 1.0f;
    bool one_shot = false;
    float explosiveness = 0.0f; // 0: evenly over the cycle, 1: all at its start
    // Simulated at the start, so the emitter looks as if it had been running that long.
    float preprocess = 0.0f;
    // Particles start anywhere in this rectangle (half extents, local units) around the node.
    Vec2 emission_rect_extents;
    Vec2 direction{1.0f, 0.0f};
    float spread = 45.0f; // degrees either side of the direction
    float initial_velocity_min = 0.0f, initial_velocity_max = 0.0f;
    Vec2 gravity{0.0f, 980.0f};
    float damping_min = 0.0f, damping_max = 0.0f;             // speed lost per second
    float angular_velocity_min = 0, angular_velocity_max = 0; // degrees per second
    float scale_amount_min = 1.0f, scale_amount_max = 1.0f;
    // Scale over life as (t, factor) points, linear between them; empty keeps 1.
    std::vector<std::pair<float, float>> scale_curve;
    Color color;
    // Colour over life, multiplied with `color`; no stops keeps white.
    Gradient color_ramp;
    // When it has stops, each particle is born with a colour picked at random along it (confetti).
    Gradient color_pick;
    // World coordinates (default): particles stay where they were born when the emitter moves.
    bool local_coords = false;
    bool additive = false;
    std::shared_ptr<Texture> texture; // default: a soft round dot of 16 px

    void set_seed(uint64_t seed);
    uint64_t seed() const { return _rng.seed(); }
    // Clears every particle and starts the cycle (and the seeded sequence) over.
    void restart();
    // Steps the simulation; process() calls it with the frame's dt.
    void advance(float dt);

    const std::vector<Particle>& particles() const { return _particles; }
    int alive_count() const;

    // A one-shot emitter's last particle died.
    Signal<> finished;

    void ready() override;
    void process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    void _step(float dt);
    void _spawn(Particle& p);
    float _scale_at(float t) const;

    Rng _rng;
    uint64_t _seed = 0;
    std::vector<Particle> _particles;
    float _time = 0;
    bool _cycle_done = false;
    bool _preprocessed = false;
};

} // namespace pexo
