#pragma once
// A soft, dimmed copy of a picture for full-screen backgrounds: the picture is shrunk to a quarter,
// blurred there in two one-dimensional passes and scaled back up when drawn. It looks like the 7 x 7
// box blur of BLUR_SHADER at a small fraction of its cost per screen pixel.

#include <memory>

#include "engine/gfx/material.h"
#include "engine/gfx/texture.h"
#include "engine/math.h"

namespace pexo {

class Canvas;
class RenderTarget;

class Blur {
public:
    static constexpr int SHRINK = 4;

    Blur();
    ~Blur();
    Blur(const Blur&) = delete;
    Blur& operator=(const Blur&) = delete;

    // Samples radius / 3 apart in texture coordinates, as BLUR_SHADER's uniform.
    float radius = 0.02f;
    float dim = 0.45f;
    // The source's texels never change (a picture from a file): it is blurred once and the result
    // drawn from then on, until the source, radius or dim change.
    bool still = false;

    // Draws src blurred into dst of the canvas, opaque under the canvas's modulate.
    void draw(Canvas& canvas, const std::shared_ptr<Texture>& src, Rect2 dst);
    // The blurred picture of the last draw (null before the first).
    std::shared_ptr<Texture> result() const;

private:
    bool _make(int w, int h);

    std::unique_ptr<Canvas> pass_;
    std::unique_ptr<RenderTarget> a_, b_;
    std::shared_ptr<Material> line_;
    std::weak_ptr<Texture> blurred_;
    float blurred_radius_ = 0, blurred_dim_ = 0;
};

} // namespace pexo
