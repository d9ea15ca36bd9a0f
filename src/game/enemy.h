#pragma once
// What every enemy shares: its game link, the freeze during cut-scenes, the reset when the party
// goes back to a checkpoint, and the combat rules (stomp, dash attack, contact damage, the stun's
// feedback). Robots, drones, crabs, the turret and the bosses build on it; every enemy joins the
// group "enemy", where the scene finds them for resets and the dump.

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

class Game;
class Pexo;
namespace physics {
class World;
}

class Enemy : public Node {
public:
    // A stomp needs the member falling faster than this (px/s).
    static constexpr float STOMP_FALL = 40.0f;
    static constexpr float STUN_TIME = 3.0f;

    Enemy(std::string node_name, std::string kind);

    Handle<Game> game;
    // The level kind and id, as the dump shows them.
    const std::string kind;
    std::string id;

    // Back to where it started, when the party respawns; enemies that stay as they are keep this.
    virtual void reset() {}
    // The state as the dump names it.
    virtual std::string state_name() const = 0;

    // The scene when the enemy acts this step: none without one, or while a cut-scene holds the world.
    Game* acting() const;
    // The controlled member among the party bodies overlapping the area (enemies ignore followers).
    Pexo* controlled_in(physics::AreaId area) const;
    // Every controlled member overlapping an area of `space`; none for an area that is gone.
    static std::vector<Pexo*> controlled_in(physics::World& space, physics::AreaId area);
    // The member lands on the enemy from above: falling, with its feet above the enemy's y - line.
    static bool stomps(const Pexo& m, float enemy_y, float line);
    // Dashing with the ability "attack".
    static bool attacks(const Pexo& m);
    // Contact damage: the member is knocked away from the enemy's x.
    void hurt(Pexo& m) const;
    // The feel of a stun: sound, shake and a short hitstop.
    void stun_feedback() const;

    // The drawn rings of a stunned or dancing enemy: three dots circling above its head.
    static void draw_circling(Canvas& canvas, Vec2 centre, float t, const Color* colours, bool stars);
};

} // namespace pexo
