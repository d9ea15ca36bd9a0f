#pragma once
// The story hub: decides what using an interactable does and moves the story.

#include "engine/handle.h"
#include "engine/node.h"

namespace pexo {

class Game;
class Interactable;
class Pexo;

class StoryDirector : public Node {
public:
    StoryDirector() : Node("Story") {}

    Handle<Game> game;

    // The director's own handlers (warps); true when it handled the use.
    bool interact(Pexo& member, Interactable& it);
    void apply_state() {}
    void on_area_enter() {}
    void progress(float /*dt*/) {}
};

} // namespace pexo
