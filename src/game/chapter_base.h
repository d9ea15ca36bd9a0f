#pragma once
// What the story hub and every chapter controller share: the game they belong to and the small
// conventions they read the story through. Everything that must outlast the area visit lives in the
// game state; a controller's own fields hold run-time values only.

#include <string>
#include <string_view>

#include "core/json_read.h"
#include "engine/handle.h"
#include "engine/node.h"

namespace pexo {

class Game;

class ChapterBase : public Node {
public:
    explicit ChapterBase(std::string name) : Node(std::move(name)) {}

    Handle<Game> game;

protected:
    // The game state (an empty record without a game).
    Json& st();
    // The story step.
    int q() const;
    // A side-quest stage, 0 when missing.
    int side(std::string_view id);
    // Writes a side-quest stage and refreshes the HUD.
    void set_side(std::string_view id, int v);
    // Moves the story step forward, then saves.
    void step(int s);
};

} // namespace pexo
