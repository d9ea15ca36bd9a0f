#pragma once
// The shadow clone as an actor: the runner that flees from waypoint to waypoint ahead of the party
// and is cornered at the last one, and the orb thrower of the lab arena. Neither has a body; both
// work by arithmetic against the party.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/signal.h"
#include "game/boss_kit.h"

namespace pexo {

class Game;
class Texture;

class ShadowPexo : public Node {
public:
    static constexpr float TRIGGER = 330.0f;
    static constexpr float SPEED = 520.0f;
    static constexpr float HEIGHT = 120.0f;

    ShadowPexo();

    Handle<Game> game;
    std::vector<Vec2> points;
    int idx = 0;
    bool moving = false;
    float trigger = TRIGGER;
    float t = 0.0f;
    bool active = false;
    int face = 1;

    // The active member caught up with it at the last waypoint (once).
    Signal<> cornered;

    void physics_process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    std::shared_ptr<Texture> tex_;
};

// The six pose pictures of the shadow clone, drawn so that "idle" is 118 px high.
class ShadowPoses {
public:
    static constexpr float IDLE_HEIGHT = 118.0f;
    static constexpr const char* NAMES[] = {"idle", "run0", "run1", "jump", "throw", "defeated"};
    void load();
    void draw(Canvas& canvas, const std::string& pose, int face, float lift, Color tint) const;

private:
    std::map<std::string, std::shared_ptr<Texture>> pics_;
    float scale_ = 1.0f;
};

class ShadowPexo4 : public Node {
public:
    static constexpr float ORB_SPEED = 430.0f;
    static constexpr float FIRST_THROW = 2.0f;
    static constexpr float THROW_EVERY = 2.3f;
    static constexpr float THROW_POSE = 0.4f;

    ShadowPexo4();

    Handle<Game> game;
    std::string pose = "idle";
    int face = -1;
    float t = 0.0f;
    bool throwing = false;
    float cd = FIRST_THROW;
    std::vector<Orb> orbs;

    void enter_tree() override;
    void physics_process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    ShadowPoses poses_;
    // Counts down the throw pose; it is the thrower's own, so a freed thrower leaves nothing behind.
    float pose_t_ = 0.0f;
};

} // namespace pexo
