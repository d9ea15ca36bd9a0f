#pragma once
// A party member: a kinematic character body that runs and jumps by the input actions while it is
// controlled, and follows (or waits for) the controlled member otherwise.

#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

class Game;
class Sprite;

class Pexo : public Node {
public:
    Pexo();
    ~Pexo() override;

    // Takes the kind's numbers and builds the body and the look; call before entering the tree.
    void setup(const std::string& kind, Game& game);
    // Dresses the member in an outfit (the look recolours; unknown ids keep the current look).
    void apply_outfit(const std::string& id);
    // Moves the member and its body at once, with no sweep.
    void teleport(Vec2 p);

    std::string kind;
    std::string display_name;
    Handle<Game> game;
    bool controlled = false;
    // "follow" or "wait": what the member does while another one is controlled.
    std::string mode = "follow";
    float run_speed = 310.0f;
    float jump_mul = 1.0f;
    int facing = 1;
    Vec2 velocity;
    bool on_floor = false;
    float coyote_t = 0.0f;
    float buffer_t = 0.0f;
    Vec2 last_safe;
    std::string outfit = "klassisch";
    float ai_move = 0.0f;
    bool ai_jump = false;
    bool ai_jump_held = false;

    physics::BodyId body;

    void physics_process(float dt) override;
    void exit_tree() override;

private:
    void _read_input(float& move, bool& jump_pressed, bool& jump_held);
    void _companion_inputs();

    Sprite* sprite_ = nullptr;
    float anim_t_ = 0.0f;
};

} // namespace pexo
