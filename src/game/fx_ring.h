#pragma once
// A short expanding ring that marks a party switch, a pickup or a lost heart; frees itself after its life.

#include "engine/math.h"
#include "engine/node.h"

namespace pexo {

class Canvas;

class FxRing : public Node {
public:
    FxRing() : Node("FxRing") { z_index = 7; }

    float r0 = 10.0f;
    float r1 = 70.0f;
    Color col;
    float width = 6.0f;
    float life = 0.35f;
    float t = 0.0f;

    // A new ring at p under parent, growing to `radius` over `dur` seconds.
    static FxRing* spawn(Node* parent, Vec2 p, Color c, float radius = 70.0f, float w = 6.0f,
                         float dur = 0.35f);

    // Radius of the outer ring now (ease-out cubic from r0 to r1).
    float radius_now() const;

    void process(float dt) override;
    void draw(Canvas& canvas) override;
};

} // namespace pexo
