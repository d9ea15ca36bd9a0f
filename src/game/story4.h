#pragma once
// Steps 50 to 52: the palace approach and the storm. Its missions come with their own work; until then it
// claims nothing and does nothing.

#include "engine/math.h"
#include "game/chapter_base.h"

namespace pexo {

class Interactable;
class Pexo;

class Story4 : public ChapterBase {
public:
    Story4() : ChapterBase("Story4") {}

    // Restores the freshly built area from the game state; never plays a dialogue.
    void apply_state();
    // The arrival triggers of the area.
    void on_area_enter();
    // Checks of the physics step; called during sequences too.
    void progress(float dt);
    // The world point of the current objective; the zero point for none.
    Vec2 objective_pos();
};

} // namespace pexo
