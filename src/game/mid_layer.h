#pragma once
// The middle background picture of the later themes, drawn inside its parallax layer. The beach picture is
// a sheet of pieces laid out from a fixed seed, with waves moving over them.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/node.h"

namespace pexo {

class Canvas;
class Texture;

class MidLayer : public Node {
public:
    MidLayer() : Node("MidLayer") {}

    std::string theme;
    float w = 2560.0f;
    float base = 0.0f;
    float t = 0.0f;
    uint64_t seed_v = 7;

    struct Look {
        const char* picture;
        Color tint;
    };
    // Picture and tint of a theme; themes without their own take the residential one.
    static Look look_for(std::string_view theme);

    void ready() override;
    void process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    void _draw_beach(Canvas& canvas) const;
    std::shared_ptr<Texture> tex_;
    Color tint_;
};

} // namespace pexo
