#pragma once
// Steps 38 to 50: the residential quarter, the night district and the lab. Its missions come with their own
// work; until then it claims nothing and does nothing.

#include "engine/math.h"
#include "game/chapter_base.h"

namespace pexo {

class Interactable;
class Pexo;

class Story3 : public ChapterBase {
public:
    Story3() : ChapterBase("Story3") {}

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
    // The data core is used: the end of chapter 3.
    void _core();
};

} // namespace pexo
