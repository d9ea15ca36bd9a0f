#pragma once
// The brain of a party member that the player does not steer: it fills the member's companion
// inputs so it follows the controlled member across floors, gaps and walls, stops where it cannot
// follow, and is put back behind the leader when it falls far behind or gets stuck.

#include <string>

#include "engine/handle.h"
#include "engine/node.h"

namespace pexo {

class Pexo;

class CompanionAI : public Node {
public:
    CompanionAI() : Node("CompanionAI") {}

    Handle<Pexo> pexo;
    // "follow" or "wait".
    std::string mode = "follow";
    float stuck_t = 0.0f;
    float last_x = 0.0f;

    // Farthest landing, in tiles, looked for across a gap; highest wall, in cells, jumped at.
    static int gap_reach(const Pexo& p);
    static int climb_height(const Pexo& p);

    // Runs in the member's physics step while it is not controlled and no scripted sequence runs.
    void tick(float dt);
};

} // namespace pexo
