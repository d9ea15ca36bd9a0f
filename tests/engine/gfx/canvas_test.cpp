// Pixel probes of the canvas: blending, pictures, shapes and render targets.
#include "engine/gfx/canvas.h"

#include "gl_fixture.h"

namespace pexo::test {
namespace {

class CanvasTest : public GlTest {};

struct BlendCase {
    const char* name;
    Color bg, top;
    BlendMode mode;
    Rgba expect;
};

class BlendTest : public GlTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, ComposesPremultiplied) {
    const BlendCase& c = GetParam();
    Canvas& cv = begin(4, 4, c.bg);
    cv.set_blend(c.mode);
    cv.draw_rect(Rect2(0, 0, 4, 4), c.top);
    finish();
    Rgba px = at(2, 2);
    EXPECT_NEAR(px.r, c.expect.r, 2);
    EXPECT_NEAR(px.g, c.expect.g, 2);
    EXPECT_NEAR(px.b, c.expect.b, 2);
    EXPECT_NEAR(px.a, c.expect.a, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlendTest,
    ::testing::Values(
        BlendCase{"half_red_over_blue", {0, 0, 1, 1}, {1, 0, 0, 0.5f}, BlendMode::Mix, {128, 0, 128, 255}},
        BlendCase{"opaque_replaces", {0, 0, 1, 1}, {0, 1, 0, 1}, BlendMode::Mix, {0, 255, 0, 255}},
        BlendCase{"clear_stays_clear", {0, 0, 1, 1}, {1, 1, 1, 0}, BlendMode::Mix, {0, 0, 255, 255}},
        // Over a transparent target the result keeps the colour premultiplied, not darkened twice.
        BlendCase{
            "half_white_over_nothing", {0, 0, 0, 0}, {1, 1, 1, 0.5f}, BlendMode::Mix, {128, 128, 128, 128}},
        BlendCase{
            "add_brightens", {0.2f, 0.2f, 0.2f, 1}, {1, 0.5f, 0, 0.5f}, BlendMode::Add, {179, 115, 51, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, HalfTransparentPictureEdgesDoNotDarken) {
    // A picture that is white but half transparent: premultiplied in the texture, so linear filtering
    // between it and its transparent neighbours never pulls the colour toward black.
    std::vector<uint8_t> px = {255, 255, 255, 128, 0, 0, 0, 0};
    auto tex = Texture::from_pixels(2, 1, px.data());
    Canvas& cv = begin(8, 1, {0, 0, 0, 0});
    cv.draw_texture_rect(tex, Rect2(0, 0, 8, 1));
    finish();
    for (int x = 0; x < 8; ++x) {
        Rgba p = at(x, 0);
        if (p.a < 8) continue;
        // Premultiplied white: every colour channel equals alpha.
        EXPECT_NEAR(p.r, p.a, 2) << "x " << x;
    }
}

// Opaque pictures and fills draw without blending; one see-through quad in the same batch must
// bring blending back for all of it.
TEST_F(CanvasTest, OpaqueBatchesSkipBlendingOnlyWhenEveryQuadIsOpaque) {
    auto red = flat_texture(2, 2, {1, 0, 0, 1});
    EXPECT_TRUE(red->opaque());
    EXPECT_FALSE(flat_texture(2, 2, {1, 0, 0, 0.5f})->opaque());
    Canvas& cv = begin(12, 4, {0, 0, 1, 1});
    cv.draw_texture_rect(red, Rect2(0, 0, 4, 4));
    cv.draw_texture_rect(red, Rect2(4, 0, 4, 4), {1, 1, 1, 0.5f});
    cv.draw_rect(Rect2(8, 0, 4, 4), {0, 1, 0, 1});
    finish();
    Rgba solid = at(1, 1), mixed = at(5, 1), fill = at(9, 1);
    EXPECT_EQ(solid.r, 255);
    EXPECT_EQ(solid.b, 0);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 128, 2) << "the translucent quad kept what was beneath";
    EXPECT_EQ(mixed.a, 255);
    EXPECT_EQ(fill.g, 255);

    // An all-opaque batch over a see-through target replaces its pixels outright.
    Canvas& cv2 = begin(4, 4, {0, 0, 1, 0.5f});
    cv2.draw_texture_rect(red, Rect2(0, 0, 4, 4));
    finish();
    EXPECT_EQ(at(2, 2).r, 255);
    EXPECT_EQ(at(2, 2).b, 0);
    EXPECT_EQ(at(2, 2).a, 255);
}

TEST_F(CanvasTest, PicturesLoadFromContentAndMissingOnesAreNull) {
    EXPECT_TRUE(Texture::exists("assets/chars/orig/idle0.png"));
    EXPECT_FALSE(Texture::exists("assets/chars/orig/nope.png"));
    auto t = Texture::load("assets/chars/orig/idle0.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->size(), (Vec2{240, 200}));
    EXPECT_EQ(Texture::load("assets/chars/orig/idle0.png"), t); // cached
    EXPECT_FALSE(Texture::load("assets/chars/orig/nope.png"));
    // The picture's corner is transparent, its middle is not.
    Canvas& cv = begin(240, 200);
    cv.draw_texture(t, {0, 0});
    finish();
    EXPECT_EQ(at(0, 0).a, 0);
    EXPECT_EQ(at(120, 100).a, 255);
}

TEST_F(CanvasTest, PictureDroppedAfterItsDrawStillShows) {
    Canvas& cv = begin(4, 4);
    cv.draw_texture_rect(flat_texture(2, 2, {0, 1, 0, 1}), Rect2(0, 0, 4, 4));
    finish();
    EXPECT_EQ(at(1, 1).g, 255);
    EXPECT_EQ(at(1, 1).a, 255);
}

TEST_F(CanvasTest, RegionFlipAndModulate) {
    // Left half red, right half blue.
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 255};
    auto tex = Texture::from_pixels(2, 1, px.data());
    Canvas& cv = begin(8, 4);
    cv.draw_texture_region(tex, Rect2(0, 0, 4, 4), Rect2(1, 0, 1, 1));     // the blue texel only
    cv.draw_texture_rect(tex, Rect2(4, 0, 4, 4), Color{1, 1, 1, 1}, true); // mirrored: blue on the left
    cv.set_modulate({0.5f, 0.5f, 0.5f, 1});
    cv.draw_texture_region(tex, Rect2(0, 2, 2, 2), Rect2(0, 0, 1, 1));
    finish();
    // Away from the region's edge, where linear filtering reaches the neighbouring texel.
    EXPECT_EQ(at(3, 0).b, 255);
    EXPECT_EQ(at(3, 0).r, 0);
    EXPECT_GT(at(4, 0).b, 200);
    EXPECT_GT(at(7, 0).r, 200);
    EXPECT_NEAR(at(0, 3).r, 128, 2);
}

TEST_F(CanvasTest, ConcavePolygonLeavesItsNotchEmpty) {
    // An L: the notch at the top right stays clear, the arms are filled.
    std::vector<Vec2> l = {{0, 0}, {10, 0}, {10, 20}, {30, 20}, {30, 30}, {0, 30}};
    Canvas& cv = begin(32, 32);
    cv.draw_polygon(l, {1, 1, 1, 1}, false);
    finish();
    EXPECT_EQ(at(20, 10).a, 0);
    EXPECT_EQ(at(5, 10).a, 255);
    EXPECT_EQ(at(25, 25).a, 255);
    EXPECT_EQ(at(5, 25).a, 255);
}

TEST_F(CanvasTest, WideLineCoversItsWidthOnly) {
    Canvas& cv = begin(40, 40);
    cv.draw_line({0, 20}, {40, 20}, {1, 0, 0, 1}, 10);
    finish();
    EXPECT_EQ(at(20, 20).r, 255);
    EXPECT_GT(at(20, 16).r, 200);
    EXPECT_EQ(at(20, 10).a, 0);
    EXPECT_EQ(at(20, 30).a, 0);
}

TEST_F(CanvasTest, CircleAndStyleBox) {
    Canvas& cv = begin(64, 64);
    cv.draw_circle({16, 16}, 10, {0, 0, 1, 1});
    StyleBox box;
    box.bg = {1, 0, 0, 1};
    box.border = {0, 1, 0, 1};
    box.set_border_width_all(4);
    box.set_corner_radius_all(8);
    cv.draw_style_box(box, Rect2(30, 30, 30, 30));
    finish();
    EXPECT_EQ(at(16, 16).b, 255);
    EXPECT_EQ(at(16, 3).a, 0); // outside the radius
    // Smooth edge: the pixel straddling the rim is partly covered.
    EXPECT_GT(at(26, 16).a, 40);
    EXPECT_LT(at(26, 16).a, 215);
    EXPECT_EQ(at(45, 45).r, 255); // centre fill
    EXPECT_EQ(at(45, 31).g, 255); // top border
    EXPECT_EQ(at(30, 30).a, 0);   // cut corner
}

TEST_F(CanvasTest, RenderTargetReadsBackUprightAndDrawsAsAPicture) {
    RenderTarget inner(8, 8);
    ASSERT_TRUE(inner.ok());
    {
        Canvas c2;
        c2.begin(inner);
        c2.clear({0, 0, 1, 1});
        c2.draw_rect(Rect2(0, 0, 4, 4), {1, 0, 0, 1}); // top-left quarter
        c2.end();
        std::vector<uint8_t> px = c2.read_pixels(0, 0, 8, 8);
        EXPECT_EQ(px[0], 255); // row 0 is the top
        EXPECT_EQ(px[(7 * 8 + 7) * 4 + 2], 255);
    }
    Canvas& cv = begin(16, 16);
    cv.draw_texture_rect(inner.texture(), Rect2(0, 0, 16, 16));
    finish();
    EXPECT_EQ(at(2, 2).r, 255);
    EXPECT_EQ(at(13, 13).b, 255);
    EXPECT_EQ(at(13, 2).b, 255);
}

TEST_F(CanvasTest, WindowDrawsInLogicalUnitsAndReadsBackTopFirst) {
    // The context's own window (320 x 180 pixels) is 1280 x 720 logical units.
    Canvas cv;
    cv.begin(context().width(), context().height());
    EXPECT_EQ(cv.view_size(), (Vec2{1280, 720}));
    cv.clear({0, 0, 0, 1});
    cv.draw_rect(Rect2(0, 0, 640, 360), {1, 0, 0, 1}); // the top-left quarter
    cv.push_clip_rect(Rect2(640, 360, 640, 360));
    cv.draw_rect(Rect2(0, 0, 1280, 720), {0, 0, 1, 1}); // clipped to the bottom-right quarter
    cv.pop_clip_rect();
    cv.end();
    int w = context().width(), h = context().height();
    std::vector<uint8_t> px = cv.read_pixels(0, 0, w, h);
    auto red = [&](int x, int y) { return px[(size_t(y) * w + x) * 4]; };
    auto blue = [&](int x, int y) { return px[(size_t(y) * w + x) * 4 + 2]; };
    EXPECT_EQ(red(10, 10), 255);
    EXPECT_EQ(red(170, 10), 0);
    EXPECT_EQ(red(10, 100), 0);
    EXPECT_EQ(blue(300, 170), 255);
    EXPECT_EQ(blue(300, 10), 0);
    EXPECT_EQ(blue(10, 170), 0);
}

TEST(TriangulateTest, EveryTriangleLiesInsideTheOutline) {
    // A comb with three teeth, clockwise and counter-clockwise.
    std::vector<Vec2> comb = {{0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 0}, {3, 0},
                              {3, 2}, {4, 2}, {4, 0}, {5, 0}, {5, 3}, {0, 3}};
    for (bool reversed : {false, true}) {
        std::vector<Vec2> pts = comb;
        if (reversed) std::reverse(pts.begin(), pts.end());
        std::vector<uint32_t> tri = triangulate_polygon(pts);
        ASSERT_EQ(tri.size(), (pts.size() - 2) * 3);
        float area = 0;
        for (size_t i = 0; i < tri.size(); i += 3) {
            Vec2 a = pts[tri[i]], b = pts[tri[i + 1]], c = pts[tri[i + 2]];
            area += std::abs((b - a).cross(c - a)) * 0.5f;
            Vec2 centroid = (a + b + c) / 3.0f;
            // Centroids never fall into a gap between the teeth.
            bool in_gap =
                centroid.y < 2 && ((centroid.x > 1 && centroid.x < 2) || (centroid.x > 3 && centroid.x < 4));
            EXPECT_FALSE(in_gap);
        }
        EXPECT_NEAR(area, 15 - 4, 1e-4);
    }
    EXPECT_TRUE(triangulate_polygon({{0, 0}, {1, 1}}).empty());
}

TEST_F(CanvasTest, ClipRectsNestAndPopBack) {
    Canvas& cv = begin(16, 16);
    cv.set_transform(Transform2D::make({2, 2}, 0, {1, 1}));
    cv.push_clip_rect(Rect2(0, 0, 8, 8));   // 2..10 on the target
    cv.push_clip_rect(Rect2(4, 4, 20, 20)); // inside the first: 6..10
    cv.draw_rect(Rect2(-2, -2, 16, 16), {1, 0, 0, 1});
    cv.pop_clip_rect();
    cv.draw_rect(Rect2(-2, -2, 16, 16), {0, 1, 0, 0.5f});
    cv.pop_clip_rect();
    cv.draw_rect(Rect2(12, 12, 2, 2), {0, 0, 1, 1}); // unclipped again
    finish();
    EXPECT_NEAR(at(8, 8).r, 128, 2); // both clips, then half green over it
    EXPECT_EQ(at(3, 3).r, 0);        // outer clip only
    EXPECT_NEAR(at(3, 3).g, 128, 2);
    EXPECT_EQ(at(11, 11).a, 0); // outside both
    EXPECT_EQ(at(0, 0).a, 0);
    EXPECT_EQ(at(14, 14).b, 255);
}

} // namespace
} // namespace pexo::test
