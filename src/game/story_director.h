#pragma once
// The story hub: decides what using an interactable does and moves the story. For now it knows the
// warps and the harbour dog; the chapters' own handlers come with the story.

#include <functional>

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
    // Asked before the hub's own handlers: a fixture arena's stand-in for the chapter that owns it.
    std::function<bool(Pexo&, Interactable&)> first;

    // The member used the interactable in reach; true when a handler took it.
    bool interact(Pexo& member, Interactable& it);
    // The action button near the resting harbour dog.
    void corgi_found();
    void apply_state() {}
    void on_area_enter() {}
    void progress(float /*dt*/) {}
};

} // namespace pexo
