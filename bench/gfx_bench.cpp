// Canvas speed, headless at 1280 x 720: sprites, text, polygons and a full-screen shader pass.
// Each iteration ends with a one-pixel read so the GPU work is inside the measured time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/camera_2d.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/effects.h"
#include "engine/gfx/font.h"
#include "engine/gfx/material.h"
#include "engine/gfx/offscreen_context.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"
#include "engine/random.h"

namespace pexo {
namespace {

// Times drawing through one shared Fixture, which holds the GL context, the target, the canvas and
// the test content and is built on the first call of fx(). A drawing benchmark fetches it, skips
// itself if the canvas is missing, then repeats begin, draw, end and the read that waits for the
// GPU. The layout benchmark only measures text and draws nothing. Two benchmarks use a second
// target, because the blur reads the first one's texture while it writes.
constexpr int W = 1280, H = 720;

struct Fixture {
    // Declared first so that the context exists before the members that hold GL objects.
    OffscreenContext ctx{W, H};
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<Canvas> canvas;
    std::shared_ptr<Texture> atlas;
    std::shared_ptr<Font> font;
    std::shared_ptr<Material> blur;
    std::vector<std::string> labels;
    std::vector<std::vector<Vec2>> polygons;

    Fixture() {
        // Without a context the pointers below stay null, which is what the benchmarks test before
        // they draw or measure.
        if (!ctx.ok()) return;
        target = std::make_unique<RenderTarget>(W, H);
        canvas = std::make_unique<Canvas>();
        std::vector<uint8_t> px(256 * 256 * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            // i counts bytes, four to a pixel, so red rises by 28 per pixel and wraps at 256, and
            // green is the row number (1024 bytes are one row of 256). Alpha is 0 at every fifth
            // pixel, so the sprites have holes to blend.
            px[i] = uint8_t(i * 7);
            px[i + 1] = uint8_t(i / 1024);
            px[i + 2] = 200;
            px[i + 3] = (i / 4) % 5 ? 255 : 0;
        }
        atlas = Texture::from_pixels(256, 256, px.data());
        font = Font::get("assets/fonts/DejaVuSans.ttf", 20);
        blur = std::make_shared<Material>(Shader::from_source(BLUR_SHADER, "blur"));
        for (int i = 0; i < 200; ++i)
            labels.push_back("Münzen " + std::to_string(i * 37) + " ★");
        // The fixed seed places the polygons at the same spots in each run, which keeps timings
        // comparable.
        Rng rng(1);
        for (int i = 0; i < 500; ++i) {
            std::vector<Vec2> p;
            Vec2 c{rng.randf_range(0, W), rng.randf_range(0, H)};
            int n = 5 + i % 6;
            for (int k = 0; k < n; ++k) {
                // Radii alternate between 26 and 12 over 5 to 10 corners, so most shapes are
                // concave. With n = 8 the line between two outer corners passes 26 * cos(45°),
                // about 18, from the centre, and the corner between them lies at 12.
                float r = k % 2 ? 12.0f : 26.0f, a = float(k) * 2 * PI / float(n);
                p.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
            }
            polygons.push_back(std::move(p));
        }
    }
    void sync() { (void)canvas->read_pixels(0, 0, 1, 1); }
};

Fixture& fx() {
    // Never deleted, so no GL object in it is released during program exit. The context is made
    // current on each call, since GL calls act on whichever context is current in the thread.
    static Fixture* f = new Fixture();
    f->ctx.make_current();
    return *f;
}

void draw_sprites(Canvas& cv, const std::shared_ptr<Texture>& atlas, int n, float t) {
    for (int i = 0; i < n; ++i) {
        float x = std::fmod(float(i) * 37.0f + t, float(W)), y = std::fmod(float(i) * 53.0f, float(H));
        // Picks one of 64 atlas cells of 32 pixels, row by row: i = 10 is column 2, row 1, at (64,
        // 32).
        Rect2 src(float(i % 8) * 32, float(i / 8 % 8) * 32, 32, 32);
        cv.set_transform(Transform2D::make({x, y}, float(i) * 0.01f, {1, 1}));
        cv.draw_texture_region(atlas, Rect2(-16, -16, 32, 32), src, Color{1, 1, 1, 0.9f}, i % 2 == 0);
    }
    // Back to the identity, or the labels and polygons that BM_MixedFrame draws next would take
    // the last sprite's position and rotation.
    cv.set_transform({});
}

void BM_Sprites5000(benchmark::State& state) {
    Fixture& f = fx();
    if (!f.canvas) return state.SkipWithError("no GL context");
    float t = 0;
    for (auto _ : state) {
        f.canvas->begin(*f.target);
        f.canvas->clear({0.1f, 0.1f, 0.2f, 1});
        draw_sprites(*f.canvas, f.atlas, 5000, t += 1);
        f.canvas->end();
        f.sync();
    }
    state.counters["draw_calls"] = f.canvas->draw_calls();
}
BENCHMARK(BM_Sprites5000)->Unit(benchmark::kMillisecond);

// A 200-glyph text: the laid-out run is cached, so this is the drawing alone.
void BM_Text200Glyphs(benchmark::State& state) {
    Fixture& f = fx();
    if (!f.canvas || !f.font) return state.SkipWithError("no GL context or font");
    std::string text;
    while (utf8_decode(text).size() < 200)
        text += "Grüße aus dem Hafen ★ ";
    text = text.substr(0, 200);
    for (auto _ : state) {
        f.canvas->begin(*f.target);
        f.canvas->draw_string(*f.font, {10, 10}, text, {1, 1, 1, 1});
        f.canvas->end();
        f.sync();
    }
    state.counters["draw_calls"] = f.canvas->draw_calls();
}
BENCHMARK(BM_Text200Glyphs)->Unit(benchmark::kMicrosecond);

// Laying out a fresh 200-glyph text each time (a counter that changes every frame).
void BM_Text200GlyphsLayout(benchmark::State& state) {
    Fixture& f = fx();
    if (!f.font) return state.SkipWithError("no font");
    std::string base(190, 'a');
    int i = 0;
    for (auto _ : state) {
        // 190 letters and a ten-digit number make 200 characters. The number changes each time, so
        // no earlier layout of the same text can be reused.
        std::string text = base + std::to_string(1000000000 + i++);
        benchmark::DoNotOptimize(f.font->measure(text));
    }
}
BENCHMARK(BM_Text200GlyphsLayout)->Unit(benchmark::kMicrosecond);

// A game-like frame: 2,000 sprites, 200 labels, 500 polygons, then the whole picture blurred through a
// full-screen shader pass.
void BM_MixedFrame(benchmark::State& state) {
    Fixture& f = fx();
    if (!f.canvas || !f.font) return state.SkipWithError("no GL context or font");
    // Built on the first pass through here, after fx() has made the context current, and kept for
    // later calls of this function.
    static RenderTarget screen(W, H);
    float t = 0;
    int calls = 0;
    for (auto _ : state) {
        f.canvas->begin(*f.target);
        f.canvas->clear({0.1f, 0.1f, 0.2f, 1});
        draw_sprites(*f.canvas, f.atlas, 2000, t += 1);
        for (int i = 0; i < 200; ++i)
            f.canvas->draw_string(*f.font, {float(i % 10) * 125, float(i / 10) * 35}, f.labels[size_t(i)],
                                  {1, 1, 0.8f, 1});
        for (const auto& p : f.polygons)
            f.canvas->draw_polygon(p, {0.9f, 0.4f, 0.3f, 0.8f});
        f.canvas->end();
        // Read between the passes and added to the second count below, so the counter covers the
        // scene and the blur.
        calls = f.canvas->draw_calls();
        f.canvas->begin(screen);
        f.canvas->set_material(f.blur.get());
        f.canvas->draw_texture_rect(f.target->texture(), Rect2(0, 0, W, H));
        f.canvas->end();
        calls += f.canvas->draw_calls();
        (void)f.canvas->read_pixels(0, 0, 1, 1);
    }
    state.counters["draw_calls"] = calls;
}
BENCHMARK(BM_MixedFrame)->Unit(benchmark::kMillisecond);

// Interface-like drawing: 200 panels, each a style box with a label on it, alternating shapes and text.
void BM_Panels200(benchmark::State& state) {
    Fixture& f = fx();
    if (!f.canvas || !f.font) return state.SkipWithError("no GL context or font");
    StyleBox box;
    box.bg = {0.1f, 0.1f, 0.2f, 0.9f};
    box.border = {1, 0.8f, 0.3f, 1};
    box.set_border_width_all(2);
    box.set_corner_radius_all(8);
    for (auto _ : state) {
        f.canvas->begin(*f.target);
        for (int i = 0; i < 200; ++i) {
            // Cells are 125 x 35 and boxes 120 x 32, so neighbouring panels do not overlap.
            Vec2 at{float(i % 10) * 125, float(i / 10) * 35};
            f.canvas->draw_style_box(box, Rect2(at, {120, 32}));
            f.canvas->draw_string(*f.font, at + Vec2{6, 4}, f.labels[size_t(i)], {1, 1, 1, 1});
        }
        f.canvas->end();
        f.sync();
    }
    state.counters["draw_calls"] = f.canvas->draw_calls();
}
BENCHMARK(BM_Panels200)->Unit(benchmark::kMillisecond);

// The same sprites as tree nodes, drawn by the renderer through a camera (walk, z sort, transforms).
void BM_TreeSprites2000(benchmark::State& state) {
    Fixture& f = fx();
    if (!f.canvas) return state.SkipWithError("no GL context");
    Node root;
    auto* cam = root.add<Camera2D>();
    cam->set_view_size({W, H});
    cam->position = {W / 2, H / 2};
    for (int i = 0; i < 2000; ++i) {
        // Each sprite gets its own parent, so the walk visits two nodes and combines two
        // transforms per sprite.
        auto* group = root.add<Node>();
        auto* s = group->add<Sprite>(f.atlas);
        s->region_enabled = true;
        s->region_rect = Rect2(float(i % 8) * 32, float(i / 8 % 8) * 32, 32, 32);
        s->position = {std::fmod(float(i) * 37.0f, float(W)), std::fmod(float(i) * 53.0f, float(H))};
        // Neighbours in the tree get z 0, 1, 2 in turn, so tree order differs from draw order and
        // the sort has real work.
        s->z_index = i % 3;
    }
    Renderer r;
    for (auto _ : state) {
        cam->position.x += 1;
        f.canvas->begin(*f.target);
        f.canvas->clear({0.1f, 0.1f, 0.2f, 1});
        r.draw_root(&root, *f.canvas, cam->view_transform());
        f.canvas->end();
        f.sync();
    }
    state.counters["draw_calls"] = f.canvas->draw_calls();
}
BENCHMARK(BM_TreeSprites2000)->Unit(benchmark::kMillisecond);

// The blur alone: 49 texture reads for each of the 921,600 pixels.
void BM_FullScreenBlur(benchmark::State& state) {
    Fixture& f = fx();
    if (!f.canvas) return state.SkipWithError("no GL context");
    static RenderTarget screen(W, H);
    for (auto _ : state) {
        f.canvas->begin(screen);
        f.canvas->set_material(f.blur.get());
        // The rectangle covers the whole target, so the shader runs for each pixel, about 45
        // million texture reads per pass.
        f.canvas->draw_texture_rect(f.target->texture(), Rect2(0, 0, W, H));
        f.canvas->end();
        (void)f.canvas->read_pixels(0, 0, 1, 1);
    }
}
BENCHMARK(BM_FullScreenBlur)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pexo
