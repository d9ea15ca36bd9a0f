#pragma once
// Small drawn world pieces without behaviour or collision: the scrolling arrows of a conveyor belt,
// the steel girder that falls over to become a bridge, a bobbing seagull and a bridge deck.

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace pexo {

class Texture;

class Decor : public Node {
public:
    static constexpr float FALL_RATE = 1.6f; // of fall_t per second
    static constexpr float ARROW_STEP = 32.0f;

    explicit Decor(std::string kind = "conveyor", Vec2 size = {64.0f, 64.0f}, float speed = 0.0f);

    std::string kind; // "conveyor", "beam", "seagull" or "bridge"
    Vec2 size;
    float speed = 0.0f; // px/s, conveyor only
    float t = 0.0f;
    bool fallen = false; // beam only
    float fall_t = 0.0f; // beam only, 0 standing .. 1 lying flat

    // Left edges of the conveyor arrows along a belt of length `len`, in the node's own space.
    static std::vector<float> arrow_xs(float len, float t, float speed);
    // The girder's turn about its foot point, radians: -pi/2 upright, 0 lying flat to the right.
    static float beam_angle(float fall_t);
    // The seagull's vertical offset from its foot point.
    float bob() const;

    void process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    void draw_conveyor(Canvas& canvas);
    void draw_beam(Canvas& canvas);
    void draw_seagull(Canvas& canvas);
    void draw_bridge(Canvas& canvas);

    void _draw_arrows(Canvas& canvas);

    std::shared_ptr<Texture> tex_, arrow_;
    bool loaded_ = false;
};

} // namespace pexo
