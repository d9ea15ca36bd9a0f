#pragma once
// Steps 53 to 59: the falls, the snow peak and the palace. Its missions come with their own work; until then
// it claims nothing and does nothing.

#include <string>

#include "engine/math.h"
#include "game/chapter_base.h"

namespace pexo {

class Interactable;
class Pexo;

class Story5 : public ChapterBase {
public:
    Story5() : ChapterBase("Story5") {}

    // Restores the freshly built area from the game state; never plays a dialogue.
    void apply_state();
    // The arrival triggers of the area.
    void on_area_enter();
    // True when this chapter owns the interactable (also when it refuses).
    bool interact(Pexo& member, Interactable& it);
    // The world point of the current objective; the zero point for none.
    Vec2 objective_pos();
    // A heavy plate was pressed for the first time; the flag is its id.
    void on_flag(const std::string& flag);
};

} // namespace pexo
