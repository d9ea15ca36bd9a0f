#pragma once
// The morning after the cloning accident: the montage of the escaped clones around the city, the oil
// trail at the workshop's back door that opens the way to the factory, and the lines of two factory
// moments the hub plays (the sport clone's arrival and the boss's defeat).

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

    // The sport clone's arrival at the clone machine.
    static std::vector<DlgLine> sport_lines();
    // After the factory boss falls at p; the first line points the game camera at it.
    static std::vector<CsLine> boss_lines(Vec2 p);
};

} // namespace pexo
