/*
 * Dresses an area by its theme name: ready() looks the theme up in constant tables, builds the
 * particle emitters and puts two shader passes on screen layers, the tinted vignette and the iris.
 * process() keeps the node at the camera's centre, so that the emitters follow the view, and
 * advances a running iris sweep. iris_open() and iris_close() record a start, an end and a
 * duration, and the radius reaches the shader through _apply_iris(). The layer and material
 * pointers are null until ready() has run, which _apply_iris() tolerates.
 */
#include "game/atmosphere.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/json_read.h"
#include "core/save_manager.h"
#include "core/services.h"
#include "engine/gfx/camera_2d.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/effects.h"
#include "engine/gfx/gradient.h"
#include "engine/gfx/material.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/screen_layer.h"
#include "engine/gfx/shader.h"
#include "engine/tree.h"
#include "engine/tween.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {

using L = Atmosphere::Look;

struct AmbientRow {
    std::string_view theme;
    Atmosphere::Ambient a;
};

// Several rows for one theme build one emitter each; "" is every theme without a row.
constexpr std::array<AmbientRow, 17> AMBIENT{{
    {"wohn", {{1, 0.75f, 0.85f}, 26, 10, {-30, 60}, 5.0f, 7, L::Petal}},
    {"night", {{0.7f, 0.8f, 1.0f, 0.55f}, 120, 40, {-80, 900}, 0.9f, 2, L::Rain}},
    {"night", {{1, 0.35f, 0.8f}, 20, 6, {0, -20}, 4.0f, 4, L::Dust}},
    {"strand", {{1, 1, 0.9f, 0.8f}, 30, 10, {40, -10}, 3.0f, 4, L::Sparkle}},
    {"labor", {{0.6f, 0.4f, 1.0f, 0.8f}, 34, 12, {0, -50}, 5.0f, 4, L::Bubble}},
    {"labor", {{0.3f, 0.9f, 1.0f, 0.6f}, 14, 4, {0, -30}, 3.0f, 3, L::Dust}},
    {"snow", {{1, 1, 1, 0.85f}, 90, 30, {-30, 110}, 7.0f, 3, L::Petal}},
    {"falls", {{0.85f, 0.95f, 1.0f, 0.45f}, 40, 12, {10, -25}, 5.0f, 6, L::Dust}},
    {"palace", {{1, 0.9f, 0.5f, 0.8f}, 26, 8, {0, -15}, 4.0f, 3, L::Sparkle}},
    {"plaza", {{1, 0.8f, 0.9f, 0.8f}, 18, 6, {-20, 40}, 6.0f, 6, L::Petal}},
    {"control", {{0.3f, 0.9f, 1.0f, 0.7f}, 40, 12, {0, -40}, 4.0f, 3, L::Dust}},
    {"control", {{1, 0.3f, 0.3f, 0.6f}, 10, 4, {0, -20}, 3.0f, 3, L::Sparkle}},
    {"city", {{1, 0.95f, 0.8f, 0.6f}, 14, 0, {20, -8}, 6.0f, 3, L::Dust}},
    {"harbor", {{1, 0.95f, 0.8f, 0.6f}, 14, 0, {20, -8}, 6.0f, 3, L::Dust}},
    {"park", {{1, 0.95f, 0.8f, 0.6f}, 14, 0, {20, -8}, 6.0f, 3, L::Dust}},
    {"roof", {{1, 0.95f, 0.8f, 0.6f}, 14, 0, {20, -8}, 6.0f, 3, L::Dust}},
    {"", {{1, 0.8f, 0.4f, 0.7f}, 12, 0, {0, -30}, 3.0f, 2.5f, L::Dust}},
}};

struct GradeRow {
    std::string_view theme;
    Color tint;
};

// A theme missing here gets alpha 0 from grade_tint(), which also makes VignetteRing skip its
// inner fill.
constexpr std::array<GradeRow, 9> GRADES{{
    {"night", {0.15f, 0.05f, 0.3f, 0.12f}},
    {"labor", {0.2f, 0.05f, 0.35f, 0.1f}},
    {"strand", {1, 0.8f, 0.4f, 0.05f}},
    {"wohn", {1, 0.6f, 0.3f, 0.06f}},
    {"snow", {0.6f, 0.8f, 1.0f, 0.06f}},
    {"falls", {0.3f, 0.8f, 0.6f, 0.04f}},
    {"palace", {1, 0.8f, 0.5f, 0.05f}},
    {"control", {0.05f, 0.15f, 0.4f, 0.28f}},
    {"plaza", {1, 0.85f, 0.6f, 0.03f}},
}};

constexpr std::array<std::string_view, 3> DARK_THEMES{"night", "labor", "control"};
constexpr float VIGNETTE_DARK = 0.5f;
constexpr float VIGNETTE_LIGHT = 0.32f;

constexpr int Z = 20;
constexpr int GRADE_LAYER = 5;
constexpr int IRIS_LAYER = 30;
// How far past the radius the iris still draws its ring, in the shader's units.
constexpr float IRIS_RING_REACH = 0.03f;
// Particles appear this far around the view's centre.
constexpr Vec2 EMIT_EXTENTS{900, 480};
constexpr float SPREAD = 25.0f;
constexpr float SPEED_MIN = 0.6f, SPEED_MAX = 1.2f;
constexpr float SIZE_LO = 0.6f, SIZE_HI = 1.3f;
constexpr float FADE = 0.2f;
// The emitters' default point sprite is this wide.
constexpr float DOT_PX = 16.0f;
constexpr float MEMBER_EYE = 50.0f;

// A full-screen rectangle drawn through a material; takes no input.
class ScreenRect : public Node {
public:
    explicit ScreenRect(std::shared_ptr<Material> m) : Node("ScreenRect"), mat_(std::move(m)) {}
    void draw(Canvas& canvas) override {
        if (!mat_ || !mat_->shader()) return;
        // The previous material is put back after the rectangle, or whatever is drawn next would
        // go through this shader too.
        const Material* before = canvas.material();
        canvas.set_material(mat_.get());
        Vec2 v = canvas.view_size();
        canvas.draw_texture_rect(Texture::white(), Rect2(0, 0, v.x, v.y));
        canvas.set_material(before);
    }

private:
    std::shared_ptr<Material> mat_;
};

// The colour grade: clear of the vignette inside an ellipse around the centre (the shader's inner
// radius, 0.35 across and 0.35 / 0.8 down in screen fractions), where it is only the flat tint. The
// shader runs on the ring outside it; the inside is a plain fill, or nothing without a tint.
class VignetteRing : public Node {
public:
    static constexpr float INNER = 0.35f, SQUASH = 0.8f;
    static constexpr int SIDES = 48;

    VignetteRing(std::shared_ptr<Material> m, Color tint)
        : Node("Vignette"), mat_(std::move(m)), tint_(tint) {
        _build();
    }
    void draw(Canvas& canvas) override {
        if (!mat_ || !mat_->shader()) return;
        Vec2 v = canvas.view_size();
        // The mesh is stored in screen fractions and scaled on each draw, so a changed view size
        // needs no rebuild. In a 1280 x 720 view the point (0.85, 0.5) lands at (1088, 360).
        pos_.resize(uv_.size());
        for (size_t i = 0; i < uv_.size(); ++i)
            pos_[i] = {uv_[i].x * v.x, uv_[i].y * v.y};
        // The first inner_count_ points run round the ellipse in order of angle, so they serve
        // directly as the polygon's outline. The fill comes before the material is set, because it
        // must not pass through the shader.
        if (tint_.a > 0) {
            std::vector<Vec2> inner(pos_.begin(), pos_.begin() + ptrdiff_t(inner_count_));
            canvas.draw_polygon(inner, tint_, false);
        }
        const Material* before = canvas.material();
        canvas.set_material(mat_.get());
        canvas.draw_triangles(Texture::white(), pos_.data(), uv_.data(), nullptr, int(uv_.size()),
                              idx_.data(), int(idx_.size()));
        canvas.set_material(before);
    }

private:
    // Points on the ellipse (first inner_count_), then the same rays out to the screen's edge, with
    // the four corners among them so the ring covers the whole rest of the screen.
    void _build() {
        const Vec2 r{INNER, INNER / SQUASH};
        std::vector<float> angles;
        for (int i = 0; i < SIDES; ++i)
            angles.push_back(2 * PI * float(i) / float(SIDES));
        // The angles are the ellipse's parameter, not plain directions, so each corner is divided
        // by the radii before atan2. The corner (0.5, 0.5) gives atan2(1.143, 1.429), about 0.675
        // rad, whose ellipse point is offset by (0.273, 0.273) and so lies on the diagonal.
        for (Vec2 c : {Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}, Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}}) {
            float a = std::atan2(c.y / r.y, c.x / r.x);
            angles.push_back(a < 0 ? a + 2 * PI : a);
        }
        // Sorting makes neighbours in the list neighbours on the ring, which the triangles below
        // rely on. Negative corner angles were moved up a full turn to fit among the others; 48 +
        // 4 gives 52 rays.
        std::sort(angles.begin(), angles.end());
        size_t n = angles.size();
        inner_count_ = n;
        for (float a : angles)
            uv_.push_back(Vec2{0.5f, 0.5f} + Vec2{r.x * std::cos(a), r.y * std::sin(a)});
        for (size_t i = 0; i < n; ++i) {
            Vec2 d = uv_[i] - Vec2{0.5f, 0.5f};
            // Stretches the ray until its first coordinate reaches 0.5, the screen's edge. The
            // diagonal offset (0.273, 0.273) gives a t of about 1.83 and lands on the corner. The
            // 1e9 avoids a division by zero and drops out of the minimum.
            float t =
                std::min(d.x != 0 ? 0.5f / std::abs(d.x) : 1e9f, d.y != 0 ? 0.5f / std::abs(d.y) : 1e9f);
            uv_.push_back(Vec2{0.5f, 0.5f} + d * t);
        }
        for (size_t i = 0; i < n; ++i) {
            // Outer point i sits at index n + i. Each step joins two inner and two outer points
            // with two triangles, and the modulo links the last ray back to the first.
            auto a = uint32_t(i), b = uint32_t((i + 1) % n);
            idx_.insert(idx_.end(), {a, b, uint32_t(n) + b, a, uint32_t(n) + b, uint32_t(n) + a});
        }
    }

    std::shared_ptr<Material> mat_;
    Color tint_;
    size_t inner_count_ = 0;
    std::vector<Vec2> uv_, pos_;
    std::vector<uint32_t> idx_;
};

// Without a tree or a current camera the size is taken as 1280 x 720, so that the iris still gets
// a usable aspect.
Vec2 screen_size(const Tree* tree) {
    if (tree)
        if (Camera2D* c = Camera2D::current(*tree)) return c->view_size();
    return {1280, 720};
}

} // namespace

Atmosphere::Atmosphere() : Node("Atmosphere") {
    z_index = Z;
}

Atmosphere::~Atmosphere() = default;

std::vector<Atmosphere::Ambient> Atmosphere::ambient_for(std::string_view theme) {
    std::vector<Ambient> out;
    for (const AmbientRow& r : AMBIENT)
        if (r.theme == theme) out.push_back(r.a);
    // The fallback is the table's last row, so the "" row has to stay at the end.
    if (out.empty()) out.push_back(AMBIENT.back().a);
    return out;
}

Color Atmosphere::grade_tint(std::string_view theme) {
    for (const GradeRow& g : GRADES)
        if (g.theme == theme) return g.tint;
    return {0, 0, 0, 0};
}

float Atmosphere::vignette_strength(std::string_view theme) {
    for (std::string_view d : DARK_THEMES)
        if (d == theme) return VIGNETTE_DARK;
    return VIGNETTE_LIGHT;
}

void Atmosphere::ready() {
    std::string theme = "factory";
    // Without a game the theme stays "factory"; without services or a saved setting the quality is
    // 2.
    if (Game* g = game.get()) theme = g->builder.theme;
    int quality = 2;
    if (Services* sv = Services::get()) quality = json_int(sv->saves.settings, "quality", quality);
    _build_particles(theme, quality);

    grade = add<ScreenLayer>(GRADE_LAYER, "Grade");
    grade_mat = std::make_shared<Material>(Shader::from_source(VIGNETTE_SHADER, "vignette"));
    grade_mat->set_param("tint", grade_tint(theme));
    grade_mat->set_param("strength", vignette_strength(theme));
    grade->add<VignetteRing>(grade_mat, grade_tint(theme));

    iris = add<ScreenLayer>(IRIS_LAYER, "Iris");
    iris_mat = std::make_shared<Material>(Shader::from_source(IRIS_SHADER, "iris"));
    iris->add<ScreenRect>(iris_mat);
    Vec2 v = screen_size(tree());
    // A height of 0 keeps the former aspect instead of dividing by zero.
    iris_aspect_ = v.y > 0 ? v.x / v.y : iris_aspect_;
    iris_r_ = 0.0f;
    _apply_iris();
    iris_open();
}

void Atmosphere::_build_particles(std::string_view theme, int quality) {
    for (const Ambient& a : ambient_for(theme)) {
        int count = quality >= 1 ? a.count : a.count_low;
        // A low count of 0 means no emitter at all at quality 0, as for "city" and the fallback
        // row.
        if (count <= 0) continue;
        auto* p = add<Particles>("Ambient");
        p->amount = count;
        p->lifetime = a.life;
        p->preprocess = a.life;
        p->emission_rect_extents = EMIT_EXTENTS;
        p->local_coords = false;
        // The row's velocity is split into a direction and a speed range. Night rain at (-80, 900)
        // is about 904 px/s long, which gives speeds from 542 to 1084. A zero velocity has no
        // direction, so it takes straight up.
        float speed = a.vel.length();
        p->direction = speed > 0 ? a.vel / speed : Vec2{0, -1};
        p->spread = SPREAD;
        p->initial_velocity_min = SPEED_MIN * speed;
        p->initial_velocity_max = SPEED_MAX * speed;
        p->gravity = {0, 0};
        // Row sizes are pixels, while the scale is relative to the 16 px dot: a petal of size 7
        // gets 0.26 to 0.57, drawn 4.2 to 9.1 px wide.
        p->scale_amount_min = SIZE_LO * a.size / DOT_PX;
        p->scale_amount_max = SIZE_HI * a.size / DOT_PX;
        p->color = a.col;
        // The ramp is white and varies only in alpha, leaving the colour to the row. A particle
        // that lives 5 s fades in over its first second and out over its last.
        p->color_ramp = Gradient(
            {{0.0f, {1, 1, 1, 0}}, {FADE, {1, 1, 1, 1}}, {1.0f - FADE, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}});
        switch (a.look) {
        case Look::Rain:
            // Rain replaces the scale worked out from the row's size: its drops are 1 to 2 px wide
            // and hardly stray from their direction.
            p->scale_amount_min = 1.0f / DOT_PX;
            p->scale_amount_max = 2.0f / DOT_PX;
            p->spread = 2.0f;
            p->additive = true;
            break;
        case Look::Petal:
            p->angular_velocity_min = -90.0f;
            p->angular_velocity_max = 90.0f;
            p->spread = 60.0f;
            break;
        case Look::Bubble:
        case Look::Dust:
            p->additive = true;
            p->spread = 40.0f;
            break;
        case Look::Sparkle:
            p->additive = true;
            p->spread = 180.0f;
            break;
        }
        fx.push_back(p);
    }
}

// Restarts from radius 0 even during another sweep, and keeps the centre that the last
// iris_close() chose.
void Atmosphere::iris_open() {
    iris_from_ = 0.0f;
    iris_to_ = IRIS_OPEN_R;
    iris_dur_ = IRIS_OPEN_TIME;
    iris_time_ = 0.0f;
    iris_closing_ = false;
    iris_r_ = iris_from_;
    _apply_iris();
}

// Without an active member, or with an empty view, the centre and aspect keep their last values
// and the sweep runs all the same. It starts at the full radius even if an opening was still under
// way.
void Atmosphere::iris_close(float t) {
    Game* g = game.get();
    Pexo* m = g ? g->active_pexo() : nullptr;
    Vec2 v = screen_size(tree());
    if (m && v.x > 0 && v.y > 0) {
        Vec2 at = m->global_position() + Vec2{0, -MEMBER_EYE};
        // Without a camera the world position is used as the screen position. Dividing by the view
        // size turns it into fractions: (320, 540) in a 1280 x 720 view becomes (0.25, 0.75).
        Camera2D* cam = tree() ? Camera2D::current(*tree()) : nullptr;
        Vec2 s = cam ? cam->world_to_screen(at) : at;
        iris_center_ = {s.x / v.x, s.y / v.y};
        iris_aspect_ = v.x / v.y;
    }
    iris_from_ = IRIS_OPEN_R;
    iris_to_ = 0.0f;
    iris_dur_ = t;
    iris_time_ = 0.0f;
    iris_closing_ = true;
    // With a duration of 0 or less the iris must shut here, because process() sees no time left
    // and would not apply the end radius. The same test there keeps it from dividing by zero.
    iris_r_ = iris_dur_ > 0 ? iris_from_ : iris_to_;
    _apply_iris();
}

void Atmosphere::process(float dt) {
    if (Tree* t = tree())
        if (Camera2D* c = Camera2D::current(*t)) position = c->screen_center();
    if (iris_time_ < iris_dur_) {
        // Time is capped at the duration, so the last step lands on the end radius and the block
        // then stops running. Half-way through the opening k is 0.25, half-way through the closing
        // 0.75; the radius is 0.375 both times.
        iris_time_ = std::min(iris_time_ + dt, iris_dur_);
        float k = ease_value(Trans::Quad, iris_closing_ ? Ease::Out : Ease::In, iris_time_ / iris_dur_);
        iris_r_ = iris_from_ + (iris_to_ - iris_from_) * k;
        _apply_iris();
    }
}

void Atmosphere::_apply_iris() {
    // Open past every corner (with its bright ring), the pass would shade the whole screen for nothing.
    if (iris) {
        // Finds the farthest corner in units of the screen's height, which is why x is multiplied
        // by the aspect. For a centred iris at 1.777 that is about 1.02, so the layer hides once
        // the radius passes 1.05. With the centre near a corner the distance can exceed 2, and the
        // layer then stays visible even at radius 1.5.
        float far = 0.0f;
        for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
            Vec2 p = corner - iris_center_;
            far = std::max(far, std::sqrt(p.x * p.x * iris_aspect_ * iris_aspect_ + p.y * p.y));
        }
        iris->visible = !(iris_r_ > far + IRIS_RING_REACH);
    }
    if (!iris_mat) return;
    // Set even while the layer is hidden, so that it has the current hole when it is shown again.
    iris_mat->set_param("r", iris_r_);
    iris_mat->set_param("center", iris_center_);
    iris_mat->set_param("aspect", iris_aspect_);
}

} // namespace pexo
