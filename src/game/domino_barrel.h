#pragma once
// One barrel of the roof's domino chain: toppled by a confetti pop, it falls over and knocks the
// next one down; the last one reports its story target.

#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/node.h"

namespace pexo {

class Game;
class Texture;

class DominoBarrel : public Node {
public:
    static constexpr float FALL_TIME = 0.35f;

    DominoBarrel();

    Handle<Game> game;
    Handle<DominoBarrel> next;
    std::string target;
    bool down = false;
    float ang = 0.0f;

    // Joins the barrel group; call once placed.
    void setup();
    // Falls over, then topples the next one; nothing when already down.
    void topple();

    void draw(Canvas& canvas) override;

private:
    void _fallen();

    std::shared_ptr<Texture> tex_;
};

} // namespace pexo
