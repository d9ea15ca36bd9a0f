// Drawing the tree: layer order, z order, layer and camera transforms, parallax, tile maps, sprites,
// and the screenshot file.
#include "engine/gfx/renderer.h"

#include <SDL_image.h>

#include <cstdio>

#include "engine/gfx/animated_sprite.h"
#include "engine/gfx/cached_group.h"
#include "engine/gfx/camera_2d.h"
#include "engine/gfx/parallax_layer.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/screen_layer.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/tile_map_layer.h"
#include "gl_fixture.h"

namespace pexo::test {
namespace {

class Box : public Node {
public:
    Box(Rect2 r, Color c) : r(r), c(c) {}
    void draw(Canvas& cv) override { cv.draw_rect(r, c); }
    Rect2 r;
    Color c;
};

Transform2D shift(Vec2 v) {
    Transform2D t;
    t.origin = v;
    return t;
}

class RendererTest : public GlTest {
protected:
    void draw(Node& root, const Transform2D& view = {}) {
        Renderer r;
        r.draw_root(&root, *canvas, view);
    }
};

TEST_F(RendererTest, LayersDrawByNumberAroundTheWorldWhateverTheirTreeOrder) {
    Node root;
    auto* front = root.add<ScreenLayer>(2);
    front->add<Box>(Rect2(0, 0, 4, 4), Color{0, 1, 0, 1});
    root.add<Box>(Rect2(0, 0, 8, 4), Color{0, 0, 1, 1}); // the world
    auto* back = root.add<ScreenLayer>(-1);
    back->add<Box>(Rect2(0, 0, 12, 4), Color{1, 0, 0, 1});
    begin(16, 4);
    draw(root);
    finish();
    EXPECT_EQ(at(1, 1).g, 255);  // front over all
    EXPECT_EQ(at(6, 1).b, 255);  // world over the back layer
    EXPECT_EQ(at(10, 1).r, 255); // back layer where nothing covers it
    EXPECT_EQ(at(14, 1).a, 0);
}

// A node that limits its descendants to its own rectangle, as a scrolling list does.
class ClipBox : public Box {
public:
    using Box::Box;
    bool clip_rect(Rect2& local) const override {
        local = r;
        return true;
    }
};

TEST_F(RendererTest, DescendantsOfAClippingNodeDrawOnlyInsideIt) {
    Node root;
    auto* clip = root.add<ClipBox>(Rect2(0, 0, 8, 4), Color{0, 0, 1, 1});
    clip->position = {4, 0};
    // Reaches past the clip on both sides, and one level further down it is still held in.
    auto* child = clip->add<Box>(Rect2(-4, 0, 16, 4), Color{1, 0, 0, 1});
    child->add<Box>(Rect2(6, 0, 8, 4), Color{0, 1, 0, 1});
    root.add<Box>(Rect2(14, 0, 2, 4), Color{1, 1, 1, 1}); // a sibling outside is not clipped
    begin(16, 4);
    draw(root);
    finish();
    EXPECT_EQ(at(1, 1).a, 0);
    EXPECT_EQ(at(5, 1).r, 255);
    EXPECT_EQ(at(11, 1).g, 255);
    EXPECT_EQ(at(13, 1).a, 0);
    EXPECT_EQ(at(15, 1).b, 255);
}

// Counts its draws; with `opaque`, says it paints its rectangle fully opaque.
class Counted : public Box {
public:
    Counted(Rect2 r, Color c, bool opaque = false) : Box(r, c), opaque(opaque) {}
    void draw(Canvas& cv) override {
        ++draws;
        Box::draw(cv);
    }
    bool opaque_rect(Rect2& local) const override {
        local = r;
        return opaque;
    }
    bool opaque;
    int draws = 0;
};

// What lies beneath an opaque picture of the whole view is left out; a picture that falls short of the
// view, is see-through or clipped leaves it drawn.
TEST_F(RendererTest, NothingBeneathAnOpaquePictureOfTheWholeViewIsDrawn) {
    struct Case {
        const char* what;
        Rect2 rect;
        float alpha;
        bool clipped;
        bool covers;
    };
    for (const Case& c : {Case{"the whole view", {-2, 0, 20, 4}, 1, false, true},
                          Case{"one pixel short", {0, 0, 15, 4}, 1, false, false},
                          Case{"see-through", {0, 0, 16, 4}, 0.5f, false, false},
                          Case{"clipped", {0, 0, 16, 4}, 1, true, false}}) {
        SCOPED_TRACE(c.what);
        Node root;
        auto* world = root.add<Counted>(Rect2(0, 0, 16, 4), Color{1, 0, 0, 1});
        auto* layer = root.add<ScreenLayer>(1);
        auto* under = layer->add<Counted>(Rect2(0, 0, 16, 4), Color{0, 0, 1, 1});
        Node* parent = c.clipped ? static_cast<Node*>(layer->add<ClipBox>(Rect2(0, 0, 16, 4), Color{}))
                                 : static_cast<Node*>(layer);
        auto* cover = parent->add<Counted>(c.rect, Color{0, 1, 0, 1}, true);
        cover->modulate.a = c.alpha;
        auto* top = root.add<ScreenLayer>(2)->add<Counted>(Rect2(12, 0, 4, 4), Color{1, 1, 1, 1});
        begin(16, 4);
        draw(root);
        finish();
        EXPECT_EQ(world->draws, c.covers ? 0 : 1);
        EXPECT_EQ(under->draws, c.covers ? 0 : 1);
        EXPECT_EQ(cover->draws, 1);
        EXPECT_EQ(top->draws, 1);
        if (c.covers) EXPECT_EQ(at(1, 1).g, 255);
        EXPECT_EQ(at(14, 1).r, 255);
    }
}

TEST_F(RendererTest, ZIndexOrdersAcrossTheWholeLayer) {
    Node root;
    auto* a = root.add<Node>();
    auto* top = a->add<Box>(Rect2(0, 0, 4, 4), Color{1, 0, 0, 1});
    top->z_index = 5;
    root.add<Box>(Rect2(0, 0, 4, 4), Color{0, 0, 1, 1}); // later in the tree, lower z
    auto* hidden = root.add<Box>(Rect2(0, 0, 4, 4), Color{0, 1, 0, 1});
    hidden->z_index = 10;
    hidden->visible = false;
    begin(4, 4);
    draw(root);
    finish();
    EXPECT_EQ(at(2, 2).r, 255);
    EXPECT_EQ(at(2, 2).g, 0);
}

TEST_F(RendererTest, WorldFollowsTheViewScreenLayersUseTheirOwnTransform) {
    Node root;
    auto* parent = root.add<Node>();
    parent->position = {100, 0};
    parent->add<Box>(Rect2(0, 0, 2, 2), Color{1, 0, 0, 1});
    auto* layer = root.add<ScreenLayer>(1);
    layer->position = {8, 8};
    layer->add<Box>(Rect2(0, 0, 2, 2), Color{0, 1, 0, 1});
    auto* follow = root.add<ScreenLayer>(1);
    follow->follow_camera = true;
    follow->add<Box>(Rect2(100, 8, 2, 2), Color{0, 0, 1, 1});
    begin(16, 16);
    draw(root, shift({-100, 0})); // a camera looking at x 100
    finish();
    EXPECT_EQ(at(0, 0).r, 255);
    EXPECT_EQ(at(9, 9).g, 255);
    EXPECT_EQ(at(1, 9).b, 255);
}

TEST_F(RendererTest, CameraViewPutsItsCentreMidScreen) {
    Node root;
    auto* cam = root.add<Camera2D>();
    cam->set_view_size({16, 16});
    cam->position = {500, 300};
    root.add<Box>(Rect2(499, 299, 2, 2), Color{1, 1, 0, 1});
    begin(16, 16);
    draw(root, cam->view_transform());
    finish();
    EXPECT_EQ(at(8, 8).r, 255);
    EXPECT_EQ(at(7, 7).g, 255);
    EXPECT_EQ(at(2, 2).a, 0);
}

TEST_F(RendererTest, ModulateIsInheritedSelfModulateIsNot) {
    Node root;
    auto* group = root.add<Box>(Rect2(0, 0, 2, 2), Color{1, 1, 1, 1});
    group->modulate = {1, 0, 0, 1};
    group->self_modulate = {0.5f, 1, 1, 1};
    group->add<Box>(Rect2(2, 0, 2, 2), Color{1, 1, 1, 1});
    begin(4, 2);
    draw(root);
    finish();
    EXPECT_NEAR(at(0, 0).r, 128, 2);
    EXPECT_EQ(at(0, 0).g, 0);
    EXPECT_EQ(at(3, 0).r, 255);
    EXPECT_EQ(at(3, 0).g, 0);
}

// The children of a cached group show as they would drawn directly: at their place, cut to the
// area, under the group's modulate once (not once in the picture and again when it is shown).
TEST_F(RendererTest, CachedGroupShowsItsChildrenAsDrawnDirectly) {
    Node root;
    auto* fade = root.add<Node>();
    fade->modulate = {1, 1, 1, 0.5f};
    auto* group = fade->add<CachedGroup>();
    group->position = {2, 0};
    group->set_area(Rect2(1, 0, 6, 4));
    auto* red = group->add<Box>(Rect2(0, 0, 4, 4), Color{1, 0, 0, 1});
    red->modulate = {1, 1, 1, 1};
    auto* green = group->add<Box>(Rect2(4, 0, 4, 4), Color{0, 1, 0, 1});
    green->self_modulate = {1, 1, 1, 0.5f};
    begin(12, 4);
    draw(root);
    finish();
    EXPECT_EQ(at(2, 1).a, 0);        // left of the area: cut off
    EXPECT_NEAR(at(3, 1).r, 128, 3); // red at half, premultiplied
    EXPECT_NEAR(at(3, 1).a, 128, 3);
    EXPECT_NEAR(at(7, 1).g, 64, 3); // green at a quarter
    EXPECT_NEAR(at(7, 1).a, 64, 3);
    EXPECT_EQ(at(9, 1).a, 0); // past the area
    EXPECT_EQ(group->redraws(), 1);
}

TEST_F(RendererTest, CachedGroupRedrawsOnlyWhenItsLookOrAreaChanges) {
    Node root;
    auto* group = root.add<CachedGroup>();
    group->set_area(Rect2(0, 0, 4, 4));
    auto* box = group->add<Box>(Rect2(0, 0, 4, 4), Color{1, 0, 0, 1});
    auto frame = [&] {
        begin(4, 4);
        draw(root);
        finish();
        return at(1, 1);
    };
    group->set_look(1);
    EXPECT_EQ(frame().r, 255);
    box->c = {0, 0, 1, 1};
    EXPECT_EQ(frame().r, 255); // the look key did not change: the kept picture shows
    EXPECT_EQ(group->redraws(), 1);
    group->set_look(2);
    EXPECT_EQ(frame().b, 255);
    group->set_area(Rect2(0, 0, 4, 4));
    frame();
    EXPECT_EQ(group->redraws(), 2);
    group->set_area(Rect2(0, 0, 3, 4));
    frame();
    EXPECT_EQ(group->redraws(), 3);
}

struct ParallaxCase {
    const char* name;
    Vec2 scroll;
    Vec2 mirroring;
    float camera_x;
    float expect_first_x; // the first copy's offset inside the visible range
};

class ParallaxTest : public ::testing::TestWithParam<ParallaxCase> {};

TEST_P(ParallaxTest, LagsAndRepeatsToCoverTheScreen) {
    const ParallaxCase& c = GetParam();
    ParallaxLayer p;
    p.scroll_scale = c.scroll;
    p.mirroring = c.mirroring;
    Rect2 visible(c.camera_x - 640, 0, 1280, 720);
    std::vector<Vec2> offs = p.repeat_offsets(visible.center(), visible);
    ASSERT_FALSE(offs.empty());
    float base = c.camera_x * (1 - c.scroll.x);
    // Every copy sits at the lag plus whole periods.
    for (Vec2 o : offs) {
        float k = c.mirroring.x > 0 ? (o.x - base) / c.mirroring.x : 0;
        EXPECT_NEAR(k, std::round(k), 1e-3);
    }
    if (c.mirroring.x > 0) {
        // Copies reach across the whole screen.
        EXPECT_LE(offs.front().x, visible.pos.x);
        EXPECT_GE(offs.back().x + c.mirroring.x, visible.end().x);
    } else {
        ASSERT_EQ(offs.size(), 1u);
        EXPECT_NEAR(offs[0].x, c.expect_first_x, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ParallaxTest,
                         ::testing::Values(ParallaxCase{"moves_with_world", {1, 1}, {0, 0}, 5000, 0},
                                           ParallaxCase{"fixed_on_screen", {0, 1}, {0, 0}, 5000, 5000},
                                           ParallaxCase{"half_speed", {0.5f, 1}, {0, 0}, 5000, 2500},
                                           ParallaxCase{"repeats", {0.2f, 1}, {1280, 0}, 7000, 0},
                                           ParallaxCase{"short_period", {0.5f, 1}, {300, 0}, -900, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, ParallaxLayerDrawsItsChildrenAtEveryRepeat) {
    Node root;
    auto* p = root.add<ParallaxLayer>();
    p->scroll_scale = {0, 1}; // fixed on screen
    p->mirroring = {8, 0};
    p->add<Box>(Rect2(0, 0, 2, 2), Color{1, 0, 0, 1});
    begin(32, 4);
    draw(root, shift({-1000, 0})); // camera far away: the layer still shows, repeated every 8
    finish();
    for (int x : {1, 9, 17, 25})
        EXPECT_EQ(at(x, 1).r, 255) << x;
    for (int x : {4, 12, 20, 28})
        EXPECT_EQ(at(x, 1).a, 0) << x;
}

TEST_F(RendererTest, TileMapDrawsAtlasCellsAtTheirGridPlace) {
    // A 2-tile atlas of 4 px cells: red, blue.
    std::vector<uint8_t> px(8 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = px.data() + (y * 8 + x) * 4;
            p[0] = x < 4 ? 255 : 0;
            p[2] = x < 4 ? 0 : 255;
            p[3] = 255;
        }
    Node root;
    auto* map = root.add<TileMapLayer>(Texture::from_pixels(8, 4, px.data()));
    map->tile_size = 4;
    map->set_cell({0, 0}, {1, 0});
    map->set_cell({2, 1}, {0, 0});
    map->set_cell({-1, 0}, {0, 0}); // off screen, culled
    EXPECT_EQ(map->get_cell({2, 1}), (Cell{0, 0}));
    EXPECT_EQ(map->get_cell({5, 5}).x, TileMapLayer::NO_TILE);
    EXPECT_EQ(map->local_to_map({-0.5f, 7.9f}), (Cell{-1, 1}));
    begin(16, 8);
    draw(root);
    finish();
    EXPECT_EQ(at(2, 2).b, 255);
    EXPECT_EQ(at(9, 5).r, 255);
    EXPECT_EQ(at(5, 2).a, 0);
    // Cell edges stay pure: no bleeding from the neighbouring atlas tile.
    EXPECT_EQ(at(3, 2).r, 0);
    EXPECT_EQ(at(8, 4).b, 0);
}

TEST_F(RendererTest, SpriteCentredFlippedAndCutFromASheet) {
    // A 2x1 sheet: red frame, green frame.
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255};
    Node root;
    auto* s = root.add<Sprite>(Texture::from_pixels(2, 1, px.data()));
    s->hframes = 2;
    s->frame = 1;
    s->position = {4, 4};
    s->scale = {4, 4};
    EXPECT_EQ(s->rect(), Rect2(-0.5f, -0.5f, 1, 1));
    begin(8, 8);
    draw(root);
    finish();
    EXPECT_EQ(at(4, 4).g, 255);
    EXPECT_EQ(at(4, 4).r, 0);
    EXPECT_EQ(at(0, 0).a, 0);
}

TEST_F(RendererTest, ParticlesDrawWhereTheyLiveInWorldOrLocalCoordinates) {
    for (bool local : {false, true}) {
        Node root;
        auto* p = root.add<Particles>();
        p->amount = 1;
        p->lifetime = 10;
        p->gravity = {};
        p->local_coords = local;
        p->texture = flat_texture(2, 2, {1, 0, 0, 1});
        p->position = {100, 4};
        p->restart();
        p->advance(0.01f);
        p->position = {108, 4}; // the emitter moves after the particle was born
        begin(16, 8);
        draw(root, shift({-96, 0}));
        finish();
        int x = local ? 12 : 4;
        EXPECT_EQ(at(x, 4).r, 255) << (local ? "local" : "world");
        EXPECT_EQ(at(local ? 4 : 12, 4).a, 0) << (local ? "local" : "world");
    }
}

TEST(AnimatedSpriteTest, AdvancesBySpeedLoopsOrStopsAtTheEnd) {
    auto frames = std::make_shared<SpriteFrames>();
    frames->add("walk", std::vector<std::shared_ptr<Texture>>(4), 10.0f, true);
    frames->add("hurt", std::vector<std::shared_ptr<Texture>>(3), 10.0f, false);
    AnimatedSprite a(frames);
    int done = 0;
    a.animation_finished.connect(Handle<Node>(), [&] { ++done; });
    a.play("walk");
    a.process(0.25f); // 2.5 frames at 10 per second
    EXPECT_EQ(a.frame(), 2);
    a.process(0.2f);
    EXPECT_EQ(a.frame(), 0); // wrapped
    a.speed_scale = 2;
    a.process(0.05f);
    EXPECT_EQ(a.frame(), 1);
    a.play("walk"); // the same name keeps going
    EXPECT_EQ(a.frame(), 1);
    a.play("nope"); // unknown: ignored
    EXPECT_EQ(a.animation(), "walk");
    a.speed_scale = 1;
    a.play("hurt");
    EXPECT_EQ(a.frame(), 0);
    a.process(1.0f);
    EXPECT_EQ(a.frame(), 2);
    EXPECT_FALSE(a.is_playing());
    EXPECT_EQ(done, 1);
}

TEST_F(RendererTest, ScreenshotWritesAnOpaquePng) {
    Canvas& cv = begin(6, 4, {0, 0, 0, 0});
    cv.draw_rect(Rect2(0, 0, 3, 4), {1, 0, 0, 0.5f});
    finish();
    std::string file = ::testing::TempDir() + "pexo_shot.png";
    ASSERT_TRUE(Renderer::save_png(file, pixels, 6, 4));
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_TRUE(raw);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 6);
    EXPECT_EQ(s->h, 4);
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels);
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_EQ(p[3], 255);
    SDL_FreeSurface(s);
    std::remove(file.c_str());
    EXPECT_FALSE(Renderer::save_png("/nonexistent-dir/x.png", pixels, 6, 4));
}

} // namespace
} // namespace pexo::test
