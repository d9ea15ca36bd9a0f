// The canvas demo scene ("demo/canvas"): every primitive, both fonts with the symbols the game shows, each
// shader, particles, a tile map under parallax layers and a walking camera, for a look at one screenshot.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/animated_sprite.h"
#include "engine/gfx/camera_2d.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/effects.h"
#include "engine/gfx/font.h"
#include "engine/gfx/gradient.h"
#include "engine/gfx/material.h"
#include "engine/gfx/parallax_layer.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/screen_layer.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/tile_map_layer.h"
#include "engine/node.h"
#include "engine/scenes.h"

namespace pexo {
namespace {

constexpr const char* SCENE_PATH = "demo/canvas";
constexpr const char* TITLE_FONT = "assets/fonts/LilitaOne-Regular.ttf";
constexpr const char* BODY_FONT = "assets/fonts/DejaVuSans.ttf";
constexpr const char* SYMBOLS = "★ ☆ ▶ » ● ⚙ ❄ ✉ ♪ 🔒";
constexpr int CELL = 64;
constexpr int GROUND_CELLS = 60;
constexpr float WALK_SPEED = 120.0f;

// Four 64 px tiles drawn in code: grass top, earth, stone, a crate.
std::shared_ptr<Texture> make_atlas() {
    const int w = CELL * 4, h = CELL;
    // Four bytes per pixel in the order red, green, blue, alpha, row by row from the top. The
    // atlas is 256 by 64 pixels, one row of four tiles, so a tile's atlas coordinate is its column
    // and 0.
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Splits the atlas column into the tile and the place inside it: x = 130 gives tile 2
            // and lx = 2.
            int tile = x / CELL, lx = x % CELL;
            // Marks a border two pixels wide on all four sides: 0 and 1 at the start, 62 and 63 at
            // the end.
            bool edge = lx < 2 || lx > CELL - 3 || y < 2 || y > CELL - 3;
            Color c;
            if (tile == 0)
                c = y < 14 ? Color{0.35f, 0.75f, 0.3f} : Color{0.55f, 0.38f, 0.22f};
            else if (tile == 1)
                c = Color{0.5f, 0.34f, 0.2f};
            else if (tile == 2)
                c = ((lx / 16 + y / 16) % 2) ? Color{0.55f, 0.56f, 0.6f} : Color{0.45f, 0.46f, 0.5f};
            else
                c = (lx % 16 < 3) ? Color{0.5f, 0.3f, 0.12f} : Color{0.78f, 0.55f, 0.28f};
            // Darkening comes after the colour is picked, so one rule outlines all four tiles and
            // the grid stays visible on the ground.
            if (edge) c = c.darkened(0.35f);
            uint8_t* p = px.data() + (size_t(y) * w + x) * 4;
            // The conversion cuts off the fraction, so 0.5 becomes 127. The channels must stay
            // within 0 to 1, because a larger value would not fit into the byte.
            p[0] = uint8_t(c.r * 255);
            p[1] = uint8_t(c.g * 255);
            p[2] = uint8_t(c.b * 255);
            p[3] = 255;
        }
    return Texture::from_pixels(w, h, px.data());
}

// A repeating band of hills for a parallax layer.
class Hills : public Node {
public:
    Hills(float width, float base, float height, Color c) : _w(width), _base(base), _h(height), _c(c) {}
    void draw(Canvas& cv) override {
        // The outline starts at the bottom left, 400 units below the base line, follows the crest
        // from left to right and ends at the bottom right. Keeping that order stops the polygon
        // from crossing itself.
        std::vector<Vec2> pts{{0, _base + 400}};
        for (int i = 0; i <= 32; ++i) {
            float x = _w * float(i) / 32.0f;
            // t runs from 0 to 2 PI over the width, and the two sines make 2 and 5 whole turns in
            // it. The crest therefore ends at the height where it began, and repeated copies join
            // without a step. A factor that is not a whole number would break the seam. The crest
            // stays between 0.2 and 1.0 times `_h` above the base.
            float t = x / _w * 2.0f * PI;
            pts.push_back(
                {x, _base - _h * (0.6f + 0.25f * std::sin(t * 2.0f) + 0.15f * std::sin(t * 5.0f + 1.0f))});
        }
        pts.push_back({_w, _base + 400});
        cv.draw_polygon(pts, _c);
    }

private:
    float _w, _base, _h;
    Color _c;
};

// Moves right; the camera rides on it.
class Walker : public Node {
public:
    // Only x changes, with no look at the tiles and no stop at the end of the map. From x = 900
    // the walker passes the ground's right end at 3840 after about 24.5 seconds.
    void process(float dt) override { position.x += WALK_SPEED * dt; }
};

// Every shape primitive, in HUD units.
class Shapes : public Node {
public:
    void draw(Canvas& cv) override {
        StyleBox box;
        box.bg = {0.12f, 0.1f, 0.22f, 0.92f};
        box.border = {1.0f, 0.8f, 0.35f, 1.0f};
        box.set_border_width_all(3);
        box.set_corner_radius_all(18);
        box.shadow = {0, 0, 0, 0.5f};
        box.shadow_size = 10;
        box.shadow_offset = {4, 6};
        cv.draw_style_box(box, Rect2(700, 20, 560, 250));

        cv.draw_rect(Rect2(725, 45, 90, 60), {0.9f, 0.3f, 0.35f});
        cv.draw_rect(Rect2(835, 45, 90, 60), {0.3f, 0.8f, 1.0f}, false, 4);
        cv.draw_circle({1000, 75}, 32, {1.0f, 0.85f, 0.2f});
        cv.draw_circle({1000, 75}, 16, {0.2f, 0.5f, 1.0f, 0.6f});
        cv.draw_arc({1110, 80}, 34, -PI * 0.9f, PI * 0.4f, 24, {0.6f, 1.0f, 0.5f}, 8);
        cv.draw_arc({1200, 80}, 30, 0, 2 * PI, 32, {1, 1, 1, 0.9f}, 2);

        for (int i = 0; i < 5; ++i) {
            // The widths go 0.5, 3, 5.5, 8 and 10.5, so the first line shows how a stroke thinner
            // than one unit is drawn.
            float w = 0.5f + float(i) * 2.5f;
            cv.draw_line({725, 130 + float(i) * 14}, {905, 160 + float(i) * 14}, {1, 1, 1, 0.9f}, w);
        }
        std::vector<Vec2> hex;
        // Six corners, 60 degrees apart, on a circle of radius 45 around (975, 175).
        for (int i = 0; i < 6; ++i)
            hex.push_back(Vec2{975, 175} + Vec2{std::cos(i * PI / 3), std::sin(i * PI / 3)} * 45);
        cv.draw_polygon(hex, {0.55f, 0.35f, 0.95f});
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            // Even points lie on the outer radius 48 and odd ones on the inner radius 20, 36
            // degrees apart. Starting at -PI / 2 turns the first tip straight up, as y grows
            // downwards.
            float r = i % 2 ? 20.0f : 48.0f, a = -PI / 2 + float(i) * PI / 5;
            star.push_back(Vec2{1150, 190} + Vec2{std::cos(a), std::sin(a)} * r);
        }
        cv.draw_polygon(star, {1.0f, 0.55f, 0.2f});
        cv.draw_polyline(star, {0.3f, 0.1f, 0.0f}, 3, true);
        // Two overlapping half-transparent squares: premultiplied blending keeps the overlap clean.
        cv.draw_rect(Rect2(1040, 125, 40, 40), {1, 0, 0, 0.5f});
        cv.draw_rect(Rect2(1060, 145, 40, 40), {0, 0, 1, 0.5f});
    }
};

// Text in both fonts, with outline, fallbacks, wrapping and its measured box.
class Texts : public Node {
public:
    void draw(Canvas& cv) override {
        auto title = Font::get(TITLE_FONT, 44), title_ol = Font::get(TITLE_FONT, 44, 4);
        auto body = Font::get(BODY_FONT, 24), lilita = Font::get(TITLE_FONT, 28),
             small = Font::get(BODY_FONT, 17);
        // One font that fails to load leaves out the whole node, panel included, because the
        // pointers are dereferenced below without another check.
        if (!title || !title_ol || !body || !lilita || !small) return;
        StyleBox panel;
        panel.bg = {0.05f, 0.05f, 0.1f, 0.75f};
        panel.set_corner_radius_all(12);
        cv.draw_style_box(panel, Rect2(20, 20, 640, 222));
        cv.draw_string_outlined(*title, *title_ol, {40, 28}, "Pexo Leinwand ★", {1.0f, 0.85f, 0.3f},
                                {0.25f, 0.05f, 0.3f});
        std::string line = std::string("„Grüße“ – 12 € ") + SYMBOLS;
        cv.draw_string(*body, {40, 92}, line, {1, 1, 1});
        // Measured with the same font and text and framed from the same origin as the string
        // above, so a mismatch between measuring and drawing shows as text leaving its frame.
        Vec2 m = body->measure(line);
        cv.draw_rect(Rect2({40, 92}, m), {0.4f, 1.0f, 0.6f, 0.8f}, false, 1);
        cv.draw_string(*lilita, {40, 134}, std::string("Lilita: Äpfel, Öl, Süß ") + SYMBOLS,
                       {0.7f, 0.9f, 1.0f});
        std::vector<std::string> lines =
            small->wrap("Ein langer Satz, der auf 600 Einheiten umbricht, damit die Messung der Zeilen für "
                        "die Oberfläche sichtbar wird: Straße, Übermut, Größe.",
                        600);
        // Each line sits one line spacing below the previous one, starting at y = 182. The wrap
        // width of 600 from x = 40 ends at 640, which leaves 20 units to the panel's right edge at
        // 660.
        for (size_t i = 0; i < lines.size(); ++i)
            cv.draw_string(*small, {40, 182 + float(i) * small->line_spacing()}, lines[i],
                           {0.85f, 0.85f, 0.9f});
    }
};

// A full-rectangle pass through a material (vignette, iris).
class ShaderRect : public Node {
public:
    ShaderRect(std::shared_ptr<Material> m, Rect2 r) : _m(std::move(m)), _r(r) {}
    void draw(Canvas& cv) override {
        // The canvas gets a bare pointer, while the node's shared pointer keeps the material
        // alive.
        cv.set_material(_m.get());
        cv.draw_rect(_r, Color{});
    }

private:
    std::shared_ptr<Material> _m;
    Rect2 _r;
};

// A picture drawn through a material into a rectangle (round portrait, blur).
class Picture : public Node {
public:
    Picture(std::shared_ptr<Texture> t, std::shared_ptr<Material> m, Rect2 r)
        : _t(std::move(t)), _m(std::move(m)), _r(r) {}
    void draw(Canvas& cv) override {
        // The material may be null: build_demo() passes nullptr for the pictures it wants drawn
        // plainly.
        cv.set_material(_m.get());
        cv.draw_texture_rect(_t, _r);
    }

private:
    std::shared_ptr<Texture> _t;
    std::shared_ptr<Material> _m;
    Rect2 _r;
};

// Makes a new material on each call, so the three sprites can carry different values at the same
// time. The band that selects the clothing is the same for all of them, and only the target and
// the two multipliers vary.
std::shared_ptr<Material> outfit_material(float target, float sat, float val) {
    auto m = std::make_shared<Material>(Shader::load("assets/shaders/outfit"));
    // The orig kind's clothing band.
    m->set_param("center", 0.93f);
    m->set_param("width", 0.07f);
    m->set_param("min_sat", 0.3f);
    m->set_param("target", target);
    m->set_param("sat_mul", sat);
    m->set_param("val_mul", val);
    return m;
}

// Draws a background and a picture into a square render target; its texture is the result.
std::shared_ptr<Texture> compose_portrait(const std::shared_ptr<Texture>& bg,
                                          const std::shared_ptr<Texture>& pic) {
    // The texture outlives the target that drew it.
    RenderTarget target(200, 200);
    // Without a render target the bare picture is returned, so the portrait still appears, only
    // without its gradient.
    if (!target.ok()) return pic;
    Canvas cv;
    cv.begin(target);
    cv.clear({0, 0, 0, 0});
    cv.draw_texture_rect(bg, Rect2(0, 0, 200, 200));
    // The picture is drawn after the background so that it lies on top. It spans x from -20 to 220
    // and y from 20 to 220, so the 200 unit target cuts 20 units off the left, the right and the
    // bottom.
    cv.draw_texture_rect(pic, Rect2(-20, 20, 240, 200));
    cv.end();
    return target.texture();
}

std::unique_ptr<Node> build_demo() {
    auto root = std::make_unique<Node>("DemoCanvas");

    auto* sky = root->add<ScreenLayer>(-10, "Sky");
    auto sky_tex =
        Gradient({{0.0f, {0.25f, 0.45f, 0.85f}}, {0.7f, {0.95f, 0.7f, 0.55f}}, {1.0f, {1.0f, 0.85f, 0.6f}}})
            .linear_texture(4, 256, {0, 0}, {0, 1});
    auto* s = sky->add<Sprite>(sky_tex, "SkyGradient");
    s->centered = false;
    // Stretches the 4 by 256 texture to 2000 by 720. Four columns are enough because the colour
    // changes only from top to bottom, and the extra width covers windows wider than 1280.
    s->scale = {2000.0f / 4.0f, 720.0f / 256.0f};
    auto sun = Gradient({{0.0f, {1, 1, 0.8f, 1}}, {0.35f, {1, 0.9f, 0.5f, 0.9f}}, {1.0f, {1, 0.8f, 0.4f, 0}}})
                   .radial_texture(128, 128);
    auto* sun_s = sky->add<Sprite>(sun, "Sun");
    sun_s->position = {1050, 330};
    sun_s->scale = {2, 2};

    auto* far = root->add<ParallaxLayer>("FarHills");
    far->scroll_scale = {0.2f, 1.0f};
    // The repeat distance must equal the width given to Hills, or the copies would overlap or
    // leave gaps. The near hills follow the same rule with 900, and their larger scroll scale
    // makes them pass faster, which gives the depth.
    far->mirroring = {1280, 0};
    far->add<Hills>(1280.0f, 520.0f, 220.0f, Color{0.45f, 0.5f, 0.75f});
    auto* near = root->add<ParallaxLayer>("NearHills");
    near->scroll_scale = {0.5f, 1.0f};
    near->mirroring = {900, 0};
    near->add<Hills>(900.0f, 560.0f, 140.0f, Color{0.3f, 0.55f, 0.45f});

    auto* tiles = root->add<TileMapLayer>(make_atlas(), "Ground");
    for (int x = 0; x < GROUND_CELLS; ++x) {
        // Row 9 begins at y = 9 * 64 = 576. The walker, the dressed sprites and the fountain are
        // placed by that height, so moving this row means moving them as well.
        tiles->set_cell({x, 9}, {0, 0});
        // Columns 3, 10, 17 and so on get the stone tile, the others earth.
        tiles->set_cell({x, 10}, {x % 7 == 3 ? 2 : 1, 0});
        tiles->set_cell({x, 11}, {1, 0});
    }
    // Crates stand on the grass in row 8. The one set in row 7 below rests on the crate in column
    // 15.
    for (int x : {14, 15, 22})
        tiles->set_cell({x, 8}, {3, 0});
    tiles->set_cell({15, 7}, {3, 0});

    auto frames = std::make_shared<SpriteFrames>();
    std::vector<std::shared_ptr<Texture>> walk;
    for (int i = 0; i < 8; ++i)
        walk.push_back(Texture::load("assets/chars/orig/walk" + std::to_string(i) + ".png"));
    // Eight pictures at 10 per second give a walk cycle of 0.8 seconds.
    frames->add("walk", walk, 10.0f, true);
    auto* walker = root->add<Walker>();
    walker->position = {900, 576};
    auto* hero = walker->add<AnimatedSprite>(frames, "Hero");
    hero->offset = {0, -100};
    hero->scale = {0.8f, 0.8f};
    hero->play("walk");
    // As a child of the walker the camera moves along with it and needs no code of its own.
    auto* cam = walker->add<Camera2D>();
    cam->offset = {200, -200};
    // The limits are the map's size, 60 * 64 = 3840 by 12 * 64 = 768, so the view stops at the
    // edge of the tiles while the walker goes on.
    cam->set_limits(0, 0, float(GROUND_CELLS * CELL), float(12 * CELL));

    auto idle = Texture::load("assets/chars/orig/idle0.png");
    struct Dressed {
        float x, target, sat, val;
    };
    for (Dressed d :
         {Dressed{1200, -1.0f, 1, 1}, Dressed{1360, 0.7f, 1.0f, 0.75f}, Dressed{1520, 0.48f, 0.9f, 1.05f}}) {
        auto* sp = root->add<Sprite>(idle, "Dressed");
        sp->position = {d.x, 576 - 84};
        sp->scale = {0.7f, 0.7f};
        sp->material = outfit_material(d.target, d.sat, d.val);
    }

    auto* fountain = root->add<Particles>("Fountain");
    fountain->position = {1680, 570};
    // A fixed seed repeats the same random values, so screenshots from different runs can be
    // compared.
    fountain->set_seed(7);
    fountain->amount = 80;
    fountain->lifetime = 1.6f;
    // Simulates one full lifetime in advance, so the fountain is already complete in the first
    // picture.
    fountain->preprocess = 1.6f;
    fountain->direction = {0, -1};
    fountain->spread = 18;
    fountain->initial_velocity_min = 380;
    fountain->initial_velocity_max = 480;
    // Launch speed and gravity set the height: a drop going straight up at 480 rises 480 * 480 /
    // (2 * 520), about 221 units, and one at 380 about 139.
    fountain->gravity = {0, 520};
    fountain->scale_amount_min = 0.6f;
    fountain->scale_amount_max = 1.2f;
    fountain->scale_curve = {{0.0f, 0.5f}, {0.3f, 1.2f}, {1.0f, 0.4f}};
    // The ramp begins and ends with alpha 0, so drops fade in and out and do not pop.
    fountain->color_ramp = Gradient({{0.0f, {0.6f, 0.85f, 1.0f, 0.0f}},
                                     {0.15f, {0.6f, 0.85f, 1.0f, 1.0f}},
                                     {1.0f, {0.2f, 0.4f, 1.0f, 0.0f}}});
    auto* sparkles = root->add<Particles>("Sparkles");
    sparkles->position = {1150, 430};
    sparkles->set_seed(3);
    sparkles->amount = 40;
    sparkles->lifetime = 1.2f;
    sparkles->preprocess = 1.2f;
    sparkles->emission_rect_extents = {160, 60};
    sparkles->spread = 180;
    sparkles->initial_velocity_min = 10;
    sparkles->initial_velocity_max = 40;
    // Negative y points up, so the sparkles slowly drift upwards.
    sparkles->gravity = {0, -20};
    sparkles->additive = true;
    sparkles->color = {1.0f, 0.8f, 0.3f};
    sparkles->color_ramp =
        Gradient({{0.0f, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {0.8f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}});

    // Layer 5 lies between the world and the HUD on layer 10, so the vignette tints the scene and
    // leaves the text and shapes alone.
    auto* grade = root->add<ScreenLayer>(5, "Grade");
    auto vignette = std::make_shared<Material>(Shader::from_source(VIGNETTE_SHADER, "vignette"));
    vignette->set_param("tint", Color{0.15f, 0.05f, 0.3f, 0.1f});
    vignette->set_param("strength", 0.5f);
    grade->add<ShaderRect>(vignette, Rect2(0, 0, 1280, 720));

    auto* hud = root->add<ScreenLayer>(10, "Hud");
    hud->add<Texts>();
    hud->add<Shapes>();
    auto portrait = std::make_shared<Material>(Shader::load("assets/shaders/round_portrait"));
    portrait->set_param("ring", Color{1.0f, 0.85f, 0.3f});
    portrait->set_param("ring_w", 0.12f);
    // The portrait's picture over a gradient, composed once into a render target.
    auto disc = Gradient::two({0.3f, 0.2f, 0.5f}, {0.9f, 0.5f, 0.7f}).linear_texture(64, 64, {0, 0}, {1, 1});
    hud->add<Picture>(compose_portrait(disc, idle), portrait, Rect2(40, 256, 140, 140));
    auto blur = std::make_shared<Material>(Shader::from_source(BLUR_SHADER, "blur"));
    // The gradient goes in first as a backdrop for the plain picture added next. The blurred copy
    // beside it has the same size, so the two can be compared directly.
    hud->add<Picture>(sky_tex, nullptr, Rect2(210, 256, 168, 140));
    hud->add<Picture>(idle, nullptr, Rect2(210, 262, 168, 140));
    hud->add<Picture>(idle, blur, Rect2(408, 256, 168, 140));

    auto* iris_layer = root->add<ScreenLayer>(30, "Iris");
    auto iris = std::make_shared<Material>(Shader::from_source(IRIS_SHADER, "iris"));
    iris->set_param("r", 0.97f);
    iris->set_param("center", Vec2{0.5f, 0.5f});
    // Must match the proportions of the rectangle below for the iris to stay round.
    iris->set_param("aspect", 1280.0f / 720.0f);
    iris_layer->add<ShaderRect>(iris, Rect2(0, 0, 1280, 720));
    return root;
}

// The initializer runs at program start and stores only the builder, so no texture or shader is
// loaded until the scene is requested. The constant exists just to have that initializer run.
const bool registered = [] {
    Scenes::register_scene(SCENE_PATH, build_demo);
    return true;
}();

} // namespace
} // namespace pexo
