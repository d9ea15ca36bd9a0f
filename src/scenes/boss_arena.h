#pragma once
// The fixture arenas of "demo/boss": one small level per fight ("-- --boss KIND": boss, labboss,
// shadowboss or shadow), played with a stand-in for the chapter that will own the fight. It starts
// the fight, moves the factory boss's phases when its couplings, hatch and coolant are used, sets the
// orb thrower going beside the lab guardian and reports how the fight ended.

#include <string>

#include "core/json_read.h"
#include "engine/handle.h"
#include "engine/node.h"

namespace pexo {

class Game;
class Interactable;
class Pexo;

class BossArena : public Node {
public:
    static constexpr const char* SCENE = "demo/boss";
    static constexpr const char* ARG = "--boss";
    static constexpr float COOLANT_REARM = 7.0f;

    explicit BossArena(std::string kind);

    // The kind after "--boss" among the user arguments ("boss" without one).
    static std::string requested();
    // The arena's level and the game state it starts from; an unknown kind gets the factory's.
    static Json level(const std::string& kind);
    static Json state(const std::string& kind);
    static void register_scene();

    std::string kind;
    // How the fight ended: "won" once the boss is down or the runner cornered.
    std::string outcome;

    void process(float dt) override;
    void physics_process(float dt) override;

private:
    void _start(Game& g);
    bool _interact(Game& g, Pexo& m, Interactable& it);

    bool started_ = false;
    Handle<Interactable> hatch_;
    float rearm_ = 0.0f;
};

} // namespace pexo
