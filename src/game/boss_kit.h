#pragma once
// What the slam bosses and the shadow actors share: their shock-wave and orb records (plain values
// moved in the owner's physics step and never saved), the member rules of their hits, and the
// small pieces of their looks.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/physics/physics_types.h"
#include "engine/signal.h"

namespace pexo {

class Canvas;
class Game;
class LookPainter;
class Node;
class Pexo;
class Texture;
namespace physics {
class World;
}

// A wave along the ground: its x, its direction (-1 left, 1 right) and the life it has left in s.
struct ShockWave {
    float x = 0.0f;
    int dir = 1;
    float life = 0.0f;
};

// An energy orb in flight.
struct Orb {
    Vec2 pos;
    Vec2 vel;
    float life = 0.0f;
};

namespace boss_kit {

// The members the player steers (the controlled one; none during a switch).
std::vector<Pexo*> controlled(Game& g);
// A boss's trigger area masking the party; it follows the boss when asked for who is inside.
class PartyArea {
public:
    void build(physics::World& space, Vec2 at, Rect2 rect);
    // Moved to `at` first; empty before build.
    std::vector<Pexo*> controlled_at(Vec2 at);
    void free();

private:
    physics::World* space_ = nullptr;
    physics::AreaId id_;
};

// Thrown back against its facing at speed, its dash cut.
void push_back(Pexo& m, float speed);
// The member that landed a hit leaves it: a stomper bounces, a dasher is pushed back at `push`.
void knock_off(Pexo& m, bool stomped, float push);
// The feel of a landed hit: its sound, a 50 ms buzz, shake 10 and a poof `poof_up` above the feet.
void hit_feedback(Game* g, Vec2 feet, float poof_up, std::string_view sound_id);
// Announces a hit: hurt(hp), then defeated at 0, unless a hurt handler freed the boss.
void report_hit(Node& boss, Signal<int>& hurt, Signal<>& defeated, int hp);
void sound(std::string_view id, float pitch_var = 0.05f);
void vibrate(int ms);
// -1 or 1 toward x from `from`; `keep` when within `level` px.
int face_toward(float from, float x, int keep, float level = 0.0f);

// Moves and ages the waves by speed; drops the spent ones.
void step_waves(std::vector<ShockWave>& waves, float speed, float dt);

// One orb from `from` toward `to`, at speed, with its full life.
Orb throw_orb(Vec2 from, Vec2 to, float speed);
// Flies, ages and tests the orbs: a raised shield near one stops it, the controlled member in its
// path takes a hit, a solid cell ends it; spent ones are dropped.
void step_orbs(std::vector<Orb>& orbs, Game* g, float dt);
void draw_orbs(LookPainter& p, const std::vector<Orb>& orbs, Vec2 origin);

// A wave's triangle on the ground at local x, pointing its way.
void draw_wave(LookPainter& p, float x, int dir, Vec2 size, Color fill, Color edge);
// Three bars above a boss: `lit` of them in `on`, the rest dark.
void draw_bars(LookPainter& p, Vec2 centre, int lit, Color on);
// Where a picture drawn at `scale` stands with its bottom at (0, foot).
Rect2 standing(const std::shared_ptr<Texture>& tex, float scale, float foot);
// The same picture once more, brightened by `amount` (0..1) through additive blending.
void flash_picture(Canvas& c, const std::shared_ptr<Texture>& tex, Rect2 dst, float amount, bool flip);

} // namespace boss_kit

} // namespace pexo
