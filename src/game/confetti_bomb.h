#pragma once
// The chaos member's thrown party bomb: it flies in an arc and pops on a wall, on ground it falls
// onto, beside a barrel or when its fuse runs out, showering confetti that distracts robots.

#include <memory>

#include "engine/handle.h"
#include "engine/node.h"

namespace pexo {

class Game;
class Texture;

class ConfettiBomb : public Node {
public:
    static constexpr float FUSE = 1.3f;

    ConfettiBomb();

    Handle<Game> game;
    Vec2 vel;
    float fuse = FUSE;
    bool done = false;
    float rot = 0.0f;

    // Once: the burst, the shake and the game's answer; then the bomb is freed.
    void pop();

    void physics_process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    std::shared_ptr<Texture> tex_;
};

} // namespace pexo
