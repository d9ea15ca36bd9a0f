#pragma once
// The opening montage and the trail clue. Its missions come with their own work; until then it claims nothing
// and does nothing.

#include <vector>

#include "engine/math.h"
#include "game/chapter_base.h"
#include "game/cutscene_player.h"
#include "game/dialogue_system.h"

namespace pexo {

class Interactable;
class Pexo;

class StoryCh2 : public ChapterBase {
public:
    StoryCh2() : ChapterBase("StoryCh2") {}

    // Restores the freshly built area from the game state; never plays a dialogue.
    void apply_state();
    // The arrival triggers of the area.
    void on_area_enter();
    // True when this chapter owns the interactable (also when it refuses).
    bool interact(Pexo& member, Interactable& it);

    static std::vector<DlgLine> sport_lines();
    static std::vector<CsLine> boss_lines(Vec2 p);
};

} // namespace pexo
