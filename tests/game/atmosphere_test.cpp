// Area mood on small fixture scenes: ambient particles and grade by theme, the iris on area start and
// area change, the lights of the catalogue, the mid layer of the late themes and the short rings.

#include "game/atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../engine/gfx/gl_fixture.h"
#include "engine/gfx/parallax_layer.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/screen_layer.h"
#include "engine/tree.h"
#include "game/fx_ring.h"
#include "game/game.h"
#include "game/glow.h"
#include "game/mid_layer.h"
#include "game/pexo.h"
#include "party_fixture.h"

using namespace pexo;

namespace {

// 20 x 8 cells (1280 x 512 px), floor top at y 384.
const std::vector<std::string> ROWS = {
    "....................", "....................", "....................", "....................",
    "....................", "....................", "####################", "####################",
};

// The party fixture's stepping on this file's grid, in a theme of the test's choice.
struct Scene {
    Input input;
    InputManager actions{input};
    Tree tree;
    Game* game = nullptr;

    explicit Scene(const std::string& theme, Json entities = Json::array(), Json state = Json::object()) {
        entities.push_back(test::spawn_at(100, 384));
        auto g = std::make_unique<Game>();
        g->make_hud = UIManager::attach;
        g->level_override =
            Json{{"w", 20}, {"h", 8}, {"rows", ROWS}, {"theme", theme}, {"entities", entities}}.dump();
        Json st = GameManager::new_state();
        // After the opening: no montage holds the world.
        st["flags"] = {{"ch2_montage", true}, {"ch2_trail", true}};
        for (auto& [k, v] : state.items())
            st[k] = v;
        g->state() = st;
        game = g.get();
        tree.set_root(std::move(g));
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            input.begin_physics_tick();
            tree.physics_tick(test::DT);
            input.end_physics_tick();
            tree.advance_real(test::DT);
            input.begin_frame();
            tree.frame(test::DT);
            input.end_frame();
            tree.end_of_frame();
        }
    }
    Pexo* active() { return game->active_pexo(); }
    Atmosphere& atm() { return *game->atmosphere; }
    template <class T> std::vector<T*> all(Node* under) {
        std::vector<T*> out;
        collect(under, out);
        return out;
    }
    template <class T> static void collect(Node* n, std::vector<T*>& out) {
        for (const auto& c : n->children()) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            collect(c.get(), out);
        }
    }
};

void expect_color(Color got, Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

} // namespace

TEST(AtmosphereTest, MoodByTheme) {
    struct Case {
        const char* theme;
        std::vector<int> counts; // quality 1-2 per emitter
        Color first;
        Color tint;
        float strength;
    };
    const Case cases[] = {
        {"night", {120, 20}, {0.7f, 0.8f, 1.0f, 0.55f}, {0.15f, 0.05f, 0.3f, 0.12f}, 0.5f},
        {"control", {40, 10}, {0.3f, 0.9f, 1.0f, 0.7f}, {0.05f, 0.15f, 0.4f, 0.28f}, 0.5f},
        {"wohn", {26}, {1, 0.75f, 0.85f, 1}, {1, 0.6f, 0.3f, 0.06f}, 0.32f},
        {"harbor", {14}, {1, 0.95f, 0.8f, 0.6f}, {0, 0, 0, 0}, 0.32f},
        {"factory", {12}, {1, 0.8f, 0.4f, 0.7f}, {0, 0, 0, 0}, 0.32f},
        {"", {12}, {1, 0.8f, 0.4f, 0.7f}, {0, 0, 0, 0}, 0.32f},
    };
    for (const Case& c : cases) {
        auto rows = Atmosphere::ambient_for(c.theme);
        ASSERT_EQ(rows.size(), c.counts.size()) << c.theme;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].count, c.counts[i]) << c.theme;
        expect_color(rows[0].col, c.first, c.theme);
        expect_color(Atmosphere::grade_tint(c.theme), c.tint, c.theme);
        EXPECT_FLOAT_EQ(Atmosphere::vignette_strength(c.theme), c.strength) << c.theme;
    }
    // The city themes and the default get nothing at the low quality.
    EXPECT_EQ(Atmosphere::ambient_for("park")[0].count_low, 0);
    EXPECT_EQ(Atmosphere::ambient_for("snow")[0].count_low, 30);
}

TEST(AtmosphereTest, SceneBuildsEmittersAroundTheViewAndTheMidLayer) {
    Scene s("night");
    s.step();
    Atmosphere& a = s.atm();
    ASSERT_EQ(a.fx.size(), 2u);
    const Particles& rain = *a.fx[0];
    EXPECT_EQ(rain.amount, 120);
    EXPECT_TRUE(rain.additive);
    EXPECT_FALSE(rain.local_coords);
    EXPECT_FLOAT_EQ(rain.preprocess, rain.lifetime);
    EXPECT_EQ(rain.emission_rect_extents, (Vec2{900, 480}));
    EXPECT_FLOAT_EQ(rain.gravity.length(), 0.0f);
    // Falling steeply, slightly to the left.
    EXPECT_GT(rain.direction.y, 0.99f);
    EXPECT_LT(rain.direction.x, 0.0f);
    // The node sits on the view's centre.
    EXPECT_NEAR(a.position.x, 640, 1.0f);

    auto mids = s.all<MidLayer>(s.game->world);
    ASSERT_EQ(mids.size(), 1u);
    EXPECT_EQ(mids[0]->theme, "night");
    EXPECT_FLOAT_EQ(mids[0]->base, 8 * 64 - 160);
    EXPECT_TRUE(dynamic_cast<ParallaxLayer*>(mids[0]->parent()));

    Scene early("factory");
    early.step();
    EXPECT_TRUE(early.all<MidLayer>(early.game->world).empty());
}

TEST(AtmosphereTest, MidLayerPictures) {
    EXPECT_STREQ(MidLayer::look_for("night").picture, "assets/props113/mid_night.png");
    EXPECT_STREQ(MidLayer::look_for("strand").picture, "assets/props113/mid_strand.png");
    // Late themes without their own picture borrow the residential one, tint included.
    MidLayer::Look snow = MidLayer::look_for("snow");
    EXPECT_STREQ(snow.picture, "assets/props113/mid_wohn.png");
    expect_color(snow.tint, {0.82f, 0.76f, 0.9f, 0.85f}, "snow");
}

TEST(AtmosphereTest, IrisOpensOnStartAndClosesOnTheActiveMemberForAnAreaChange) {
    Scene s("wohn", Json::array(), {{"unlocked", {"orig"}}});
    s.step();
    Atmosphere& a = s.atm();
    // Quadratic ease-in: a quarter of the way at half the time.
    s.step(20); // 21 frames = 0.35 s
    EXPECT_NEAR(a.iris_r(), 1.5f * 0.25f, 0.01f);
    EXPECT_TRUE(a.iris->visible);
    s.step(30);
    EXPECT_FLOAT_EQ(a.iris_r(), 1.5f);
    // Open past every corner, the iris pass is left out of the frame.
    EXPECT_FALSE(a.iris->visible);

    Pexo* m = s.active();
    ASSERT_TRUE(m);
    Vec2 feet = m->global_position();
    s.game->go_area("workshop", "start");
    // The level (512 px) is shorter than the view (720), so the camera centres it: 104 px above.
    EXPECT_NEAR(a.iris_center().x, feet.x / 1280.0f, 1e-3f);
    EXPECT_NEAR(a.iris_center().y, (feet.y - 50 + 104) / 720.0f, 1e-3f);
    EXPECT_NEAR(a.iris_aspect(), 1280.0f / 720.0f, 1e-4f);
    EXPECT_FLOAT_EQ(a.iris_r(), 1.5f);
    // Quadratic ease-out: three quarters closed at half the time, shut at 0.4 s.
    s.step(12);
    EXPECT_NEAR(a.iris_r(), 1.5f * 0.25f, 0.01f);
    EXPECT_TRUE(a.iris->visible);
    s.step(12);
    EXPECT_FLOAT_EQ(a.iris_r(), 0.0f);
}

// The grade draws the shader only on the ring outside its clear centre (and the flat tint inside):
// the picture must be the full-screen pass's, tinted theme or not.
TEST(AtmosphereTest, GradeLooksLikeTheFullScreenVignette) {
    if (!test::context().ok()) GTEST_SKIP() << "no GL context";
    for (const char* theme : {"factory", "night"}) {
        Scene s(theme);
        s.step();
        Atmosphere& a = s.atm();
        ASSERT_TRUE(a.grade_mat && a.grade_mat->shader());
        auto draw = [&](bool full) {
            RenderTarget out(160, 90);
            Canvas cv;
            cv.begin(out);
            cv.clear({0.9f, 0.8f, 0.7f, 1});
            if (full) {
                cv.set_material(a.grade_mat.get());
                cv.draw_rect(Rect2(0, 0, 160, 90), Color{});
            } else {
                a.grade->child(0)->draw(cv);
            }
            cv.end();
            return cv.read_pixels(0, 0, 160, 90);
        };
        std::vector<uint8_t> want = draw(true), got = draw(false);
        int worst = 0;
        for (size_t i = 0; i < want.size(); ++i)
            worst = std::max(worst, std::abs(int(want[i]) - int(got[i])));
        EXPECT_LE(worst, 2) << theme;
    }
}

TEST(AtmosphereTest, IrisWithoutMemberClosesOnTheScreenCentre) {
    Tree tree;
    auto* a = new Atmosphere();
    tree.root()->add_child(std::unique_ptr<Node>(a));
    for (int i = 0; i < 60; ++i)
        tree.frame(test::DT);
    EXPECT_FLOAT_EQ(a->iris_r(), 1.5f);
    a->iris_close(0.3f);
    EXPECT_EQ(a->iris_center(), (Vec2{0.5f, 0.5f}));
    for (int i = 0; i < 20; ++i)
        tree.frame(test::DT);
    EXPECT_FLOAT_EQ(a->iris_r(), 0.0f);
}

TEST(AtmosphereTest, GlowColoursAndCatalogueLights) {
    struct Case {
        const char* name;
        Color col;
        float flicker;
    };
    const Case cases[] = {
        {"warm", {1.0f, 0.72f, 0.35f}, 0.03f}, {"pink", {1.0f, 0.3f, 0.75f}, 0.08f},
        {"cyan", {0.3f, 0.9f, 1.0f}, 0.08f},   {"violet", {0.65f, 0.35f, 1.0f}, 0.08f},
        {"green", {0.4f, 1.0f, 0.6f}, 0.03f},  {"red", {1, 0.25f, 0.2f}, 0.03f},
        {"cool", {1, 0.8f, 0.5f}, 0.03f},      {"", {1, 0.8f, 0.5f}, 0.03f},
    };
    for (const Case& c : cases) {
        Glow g;
        g.setup(c.name, 64);
        expect_color(g.col, c.col, c.name);
        EXPECT_FLOAT_EQ(g.flicker, c.flicker) << c.name;
        EXPECT_FLOAT_EQ(g.sprite_scale, 1.0f) << c.name;
        EXPECT_GE(g.t, 0.0f);
        EXPECT_LE(g.t, 10.0f);
        expect_color(Glow::color_named(c.name), c.col, c.name);
    }
    // The pulse stays within its flicker around half alpha.
    Glow g;
    g.setup("pink", 100);
    for (int i = 0; i < 50; ++i) {
        g.process(0.037f);
        EXPECT_LE(std::abs(g.sprite_alpha - 0.5f), 0.5f * 0.08f * 1.6f + 1e-5f);
    }

    Scene s("factory", Json::array({
                           {{"kind", "glow"}, {"c", "cyan"}, {"r", 90}, {"pos", {300, 384}}},
                           {{"kind", "glow"}, {"pos", {500, 384}}},
                           {{"kind", "tank"}, {"pos", {700, 384}}},
                       }));
    s.step();
    auto glows = s.all<Glow>(s.game->world);
    ASSERT_EQ(glows.size(), 3u);
    EXPECT_EQ(glows[0]->position, (Vec2{300, 352}));
    EXPECT_FLOAT_EQ(glows[0]->radius, 90);
    expect_color(glows[0]->col, {0.3f, 0.9f, 1.0f}, "cyan entity");
    EXPECT_FLOAT_EQ(glows[1]->radius, 230);
    expect_color(glows[1]->col, {1.0f, 0.72f, 0.35f}, "default entity");
    EXPECT_EQ(glows[2]->position, (Vec2{700, 274}));
    EXPECT_FLOAT_EQ(glows[2]->radius, 150);
    expect_color(glows[2]->col, {0.65f, 0.35f, 1.0f}, "tank");
}

TEST(AtmosphereTest, RingGrowsEasedAndIsGoneAfterItsLife) {
    Scene s("factory");
    s.step();
    FxRing* r = FxRing::spawn(s.game->world, {50, 60}, {1, 0.3f, 0.4f}, 64, 6, 0.3f);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->position, (Vec2{50, 60}));
    EXPECT_FLOAT_EQ(r->radius_now(), 10);
    r->t = 0.15f;
    // Ease-out cubic: seven eighths of the way at half its life.
    EXPECT_NEAR(r->radius_now(), 10 + 54 * 0.875f, 1e-3f);
    r->t = 0;
    Handle<FxRing> h = r->handle_as<FxRing>();
    s.step(17); // 0.283 s
    EXPECT_TRUE(h.get());
    s.step(2); // 0.317 s
    EXPECT_FALSE(h.get());
    EXPECT_FALSE(FxRing::spawn(nullptr, {}, {}));
}

TEST(AtmosphereTest, SwitchPutsAPinkRingAboveTheNewMember) {
    Scene s("factory", Json::array(), {{"unlocked", {"orig", "tech"}}});
    s.step(30); // past any ring of the start
    ASSERT_EQ(s.game->pexos.size(), 2u);
    s.game->do_switch();
    Pexo* m = s.active();
    ASSERT_TRUE(m);
    auto rings = s.all<FxRing>(s.game->world);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0]->position, (m->position + Vec2{0, -60}));
    expect_color(rings[0]->col, {1, 0.45f, 0.85f}, "switch ring");
    EXPECT_FLOAT_EQ(rings[0]->r1, 84);
    EXPECT_FLOAT_EQ(rings[0]->width, 6);
    EXPECT_FLOAT_EQ(rings[0]->life, 0.38f);
}
