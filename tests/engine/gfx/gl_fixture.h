#pragma once
// One hidden GL context for the whole test run, and a small render-target harness for pixel probes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/gfx/canvas.h"
#include "engine/gfx/offscreen_context.h"
#include "engine/gfx/render_target.h"

namespace pexo::test {

inline OffscreenContext& context() {
    // Kept until exit: tearing a context down between tests costs more than every test together.
    static OffscreenContext* ctx = new OffscreenContext(320, 180);
    return *ctx;
}

struct Rgba {
    int r, g, b, a;
};

class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!context().ok()) GTEST_SKIP() << "no GL context";
    }

    // Starts drawing into a fresh w x h target cleared to `bg`.
    Canvas& begin(int w, int h, Color bg = {0, 0, 0, 0}) {
        target = std::make_unique<RenderTarget>(w, h);
        if (!canvas) canvas = std::make_unique<Canvas>();
        canvas->begin(*target);
        canvas->clear(bg);
        return *canvas;
    }
    // Flushes and reads the whole target back.
    void finish() {
        canvas->end();
        pixels = canvas->read_pixels(0, 0, target->width(), target->height());
    }
    Rgba at(int x, int y) const {
        const uint8_t* p = pixels.data() + (size_t(y) * target->width() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<Canvas> canvas;
    std::vector<uint8_t> pixels;
};

// A texture of one straight-alpha colour.
inline std::shared_ptr<Texture> flat_texture(int w, int h, Color c) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(c.r * 255 + 0.5f);
        px[i + 1] = uint8_t(c.g * 255 + 0.5f);
        px[i + 2] = uint8_t(c.b * 255 + 0.5f);
        px[i + 3] = uint8_t(c.a * 255 + 0.5f);
    }
    return Texture::from_pixels(w, h, px.data());
}

} // namespace pexo::test
