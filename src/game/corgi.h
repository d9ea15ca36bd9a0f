#pragma once
// Keks, the harbour dog of a side quest: it rests where the story put it or trots 70 px behind the
// controlled member. The story decides when it follows and where it lives.

#include <memory>

#include "engine/handle.h"
#include "engine/node.h"

namespace pexo {

class Game;
class LookPainter;
class Texture;

class Corgi : public Node {
public:
    static constexpr const char* PICTURE = "assets/props/npc_corgi.png";
    static constexpr float SCALE = 0.42f;
    static constexpr float BEHIND = 70.0f;
    static constexpr float JUMP_BEYOND = 600.0f;
    static constexpr float TROT = 340.0f;
    static constexpr float EASE_Y = 10.0f;

    Corgi();

    Handle<Game> game;
    Vec2 home;
    bool following = false;
    float t = 0.0f;
    int face = -1;

    // The quest mark shows while the dog rests and its side quest is at stage 1.
    bool quest_mark_shown() const;
    void draw_look(LookPainter& p, bool mark) const;

    void process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    std::shared_ptr<Texture> tex_;
};

} // namespace pexo
