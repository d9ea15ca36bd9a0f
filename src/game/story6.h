#pragma once
// Steps 59 to 67: the city hub and the control centre. Its missions come with their own work; until then it
// claims nothing and does nothing.

#include "engine/math.h"
#include "game/chapter_base.h"

namespace pexo {

class Interactable;
class Pexo;

class Story6 : public ChapterBase {
public:
    Story6() : ChapterBase("Story6") {}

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
};

} // namespace pexo
