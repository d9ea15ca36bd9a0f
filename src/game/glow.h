#pragma once
// A soft additive light in the world that pulses gently; every glow shares one gradient picture.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/node.h"

namespace pexo {

class Canvas;
class Texture;

class Glow : public Node {
public:
    static constexpr int PICTURE_SIZE = 128;

    Glow() : Node("Glow") { z_index = 4; }

    Color col{1.0f, 0.8f, 0.5f};
    float radius = 220.0f;
    float t = 0.0f;
    float flicker = 0.03f;
    // What the light sprite is drawn with: its scale and its alpha this frame.
    float sprite_scale = 2.0f * 220.0f / PICTURE_SIZE;
    float sprite_alpha = 0.5f;

    // Colour of a light name; unknown names give a warm white.
    static Color color_named(std::string_view name);
    // The shared light picture, built on first use (null without a GL context).
    static std::shared_ptr<Texture> picture();

    void setup(const std::string& c, float r = 220.0f);

    void process(float dt) override;
    void draw(Canvas& canvas) override;
};

} // namespace pexo
