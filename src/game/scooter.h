#pragma once
// The scooter: a second way of moving for a party member. While the member rides, its physics
// step runs the riding movement here instead of walking: momentum, downhill push on slopes,
// launches off ramp tops, higher jumps uphill, and a rebound from walls hit fast. The node itself
// is the scooter picture, a child of its member made on the first mount, and keeps the riding state.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/sprite.h"
#include "game/pexo.h"

namespace pexo {

class Game;
class Texture;

class Scooter : public Sprite {
public:
    static constexpr float SC_ACC = 620.0f;
    static constexpr float SC_MAX = 780.0f;
    static constexpr float SC_ROLL = 170.0f;
    static constexpr float SC_BRAKE = 1700.0f;
    static constexpr float SC_AIR = 260.0f;
    static constexpr float SC_JUMP = -850.0f;
    static constexpr float SC_SLOPE = 1300.0f;
    static constexpr std::array<std::string_view, 6> RIDE_AREAS{"city", "harbor", "park",
                                                                "wohn", "night",  "strand"};

    Scooter();

    // Empty when the member may ride here, else the refusal shown to the player.
    static std::string can_ride(const Game& g, const Pexo& p);
    // The "ride" button: dismounts a rider, else mounts when allowed, else refuses.
    static void toggle(Game& g);

    // The picture key shown: "ride", "fast" or "jump".
    std::string look = "ride";
    // The riding state, kept between steps.
    Vec2 last_n{0, -1};       // floor normal of the last step on the floor
    bool ride_jumped = false; // left the floor by a jump
    float crash_t = 0.0f;     // s until another crash can happen

private:
    friend class Pexo;
    // The riding mode of its member's step: shown or hidden with the mount.
    void mounted(const Pexo& p, bool on);
    // Momentum, slopes and the jump, before the member's body moves.
    void ride(Game& g, Pexo& p, const Pexo::Intent& in, float dt);
    // A launch off a ramp top and a crash into a wall, right after the move.
    void after_move(Game& g, Pexo& p, float dt);
    void land(Game& g, Pexo& p);
    void wheel_dust(Game& g, Pexo& p);
    void draw_look(Game& g, Pexo& p, float dt);
    void _trail(Game& g, Pexo& p);

    std::shared_ptr<Texture> tex_ride_, tex_fast_, tex_jump_;
    bool against_wall_ = false;
    bool floor_before_ = false; // on the floor before the move
    float pre_vx_ = 0.0f;       // horizontal speed going into the move
    float last_vy_ = 0.0f;      // vertical speed after the previous move, for the landing
    float landing_vy_ = 0.0f;
    unsigned ticks_ = 0;
};

} // namespace pexo
