#pragma once
// The staged scenes of chapter 3 and the harbour race. Its missions come with their own work; until then it
// claims nothing and does nothing.

#include "engine/math.h"
#include "game/chapter_base.h"

namespace pexo {

class Interactable;
class Pexo;

class StoryCh3 : public ChapterBase {
public:
    StoryCh3() : ChapterBase("StoryCh3") {}

    // Restores the freshly built area from the game state; never plays a dialogue.
    void apply_state();
    // The arrival triggers of the area.
    void on_area_enter();
    // Checks of the physics step; called during sequences too.
    void progress(float dt);
    // True when this chapter owns the interactable (also when it refuses).
    bool interact(Pexo& member, Interactable& it);

    // The harbour crane used at the warehouses: the drone takes the chip and the story moves on to
    // the park.
    void crane();
};

} // namespace pexo
