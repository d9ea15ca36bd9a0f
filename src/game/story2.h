#pragma once
// Steps 18 to 37: the warehouses, the park and the roofs. It lifts the carry crates; its missions
// come with their own work.

#include <string>

#include "engine/math.h"
#include "game/chapter_base.h"

namespace pexo {

class Interactable;
class Pexo;

class Story2 : public ChapterBase {
public:
    Story2() : ChapterBase("Story2") {}

    // Restores the freshly built area from the game state; never plays a dialogue.
    void apply_state();
    // The arrival triggers of the area.
    void on_area_enter();
    // Checks of the physics step; called during sequences too.
    void progress(float dt);
    // True when this chapter owns the interactable (also when it refuses).
    bool interact(Pexo& member, Interactable& it);
    // The world point of the current objective; the zero point for none.
    Vec2 objective_pos();
    // A heavy plate was pressed for the first time; the flag is its id.
    void on_flag(const std::string& flag);
    // The roof lever while the armoured robot guards it.
    bool lever_blocked(const Interactable& it);
    // A lever the hub handled that is not one of the factory's.
    void on_lever(const std::string& id);
    // The harbour crane takes the chip: the end of chapter 2.
    void _crane();
};

} // namespace pexo
