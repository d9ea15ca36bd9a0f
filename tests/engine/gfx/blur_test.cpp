// The quarter-size blur against the full-size blur shader, drawn in the middle of another canvas's frame.
#include "engine/gfx/blur.h"

#include <cstdlib>

#include "engine/gfx/effects.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "gl_fixture.h"

namespace pexo::test {
namespace {

using BlurTest = GlTest;

// Vertical bars of 16 px, bright and dark in turn: a blur must spread them sideways and leave them
// alone downwards.
std::shared_ptr<Texture> bars(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t v = (x / 16) % 2 ? 230 : 20;
            uint8_t* p = px.data() + (size_t(y) * w + x) * 4;
            p[0] = v, p[1] = uint8_t(255 - v), p[2] = 128, p[3] = 255;
        }
    return Texture::from_pixels(w, h, px.data());
}

TEST_F(BlurTest, LooksLikeTheFullSizeBlurAndLeavesTheFrameAroundItIntact) {
    auto src = bars(256, 128);
    Material full(Shader::from_source(BLUR_SHADER, "blur"));
    Canvas& ref = begin(256, 128);
    ref.set_material(&full);
    ref.draw_texture_rect(src, Rect2(0, 0, 256, 128));
    finish();
    std::vector<uint8_t> want = pixels;

    Blur blur;
    Canvas& cv = begin(256, 128, {0, 0, 1, 1});
    cv.draw_rect(Rect2(0, 0, 8, 8), {1, 0, 0, 1});
    // Under a clip, as the boot screen draws it: the passes must not leave it or the target changed.
    cv.push_clip_rect(Rect2(0, 16, 256, 112));
    blur.draw(cv, src, Rect2(0, 0, 256, 128));
    cv.pop_clip_rect();
    cv.draw_rect(Rect2(248, 0, 8, 8), {0, 1, 0, 1});
    finish();

    EXPECT_EQ(at(2, 2).r, 255);
    EXPECT_EQ(at(252, 2).g, 255);
    EXPECT_EQ(at(128, 10).b, 255); // above the clip the clear colour stays
    int worst = 0;
    for (int y = 24; y < 120; y += 7)
        for (int x = 24; x < 232; x += 3)
            for (int c = 0; c < 3; ++c) {
                size_t i = (size_t(y) * 256 + x) * 4 + c;
                worst = std::max(worst, std::abs(int(pixels[i]) - int(want[i])));
            }
    EXPECT_LE(worst, 24) << "the quarter-size blur strays from the full-size one";
    EXPECT_EQ(at(128, 64).a, 255);
    ASSERT_TRUE(blur.result());
    EXPECT_EQ(blur.result()->width(), 256 / Blur::SHRINK);
}

} // namespace
} // namespace pexo::test
