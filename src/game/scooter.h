#pragma once
// The scooter: a second way of moving for a party member. While the member rides, its physics
// step runs the scooter step here instead of walking: momentum, downhill push on slopes, launches
// off ramp tops, higher jumps uphill, and a rebound from walls hit fast. The node itself is the
// scooter picture, a child of its member made on the first mount.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/sprite.h"

namespace pexo {

class Game;
class Pexo;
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

    // Mounts or dismounts; nothing when the member already is in that state.
    static void set_riding(Pexo& p, bool v);
    // Empty when the member may ride here, else the refusal shown to the player.
    static std::string can_ride(const Game& g, const Pexo& p);
    // The "ride" button: dismounts a rider, else mounts when allowed, else refuses.
    static void toggle(Game& g);

    // One physics step of its riding member, in place of walking.
    void step(Pexo& p, float dt);

    // The picture key shown: "ride", "fast" or "jump".
    std::string look = "ride";

private:
    void _draw_look(Pexo& p, bool floor, float dt);
    void _trail(Pexo& p);

    std::shared_ptr<Texture> tex_ride_, tex_fast_, tex_jump_;
    bool against_wall_ = false;
    unsigned ticks_ = 0;
};

} // namespace pexo
