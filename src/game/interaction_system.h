#pragma once
// Picks, every physics step, the nearest usable interactable in reach of the controlled member and
// hands it to the story when the action button is pressed.

#include <string>

#include "engine/handle.h"
#include "engine/node.h"

namespace pexo {

class Game;
class Interactable;
class Pexo;

class InteractionSystem : public Node {
public:
    InteractionSystem() : Node("Interaction") {}

    Handle<Game> game;
    Handle<Interactable> current;

    // member null: nothing is in reach (a cut-scene runs).
    void update(Pexo* member);
    // True when a target was in reach (the story decided what happened).
    bool act(Pexo* member);
    // The German prompt text; "" without a target.
    std::string prompt() const;
};

} // namespace pexo
