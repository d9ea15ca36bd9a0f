/*
 * Builds the screen as a stack: the blurred cover, then the holder `art` with the sharp picture,
 * the hotspots and any version label. setup() must run before hotspot(), set_art() and
 * live_version(), which use the nodes it makes without checking them. The children of `art` stay
 * in picture pixels; fit() alone turns these into screen size by scaling and placing the holder.
 * process() calls fit() when the control's size differs from the last fitted one.
 */
#include "ui/art_screen.h"

#include "core/app_version.h"
#include "core/audio_manager.h"
#include "core/loc.h"
#include "core/text_format.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <cmath>

namespace pexo {

namespace {

// At 1.08 the cover hangs over by at least 4 % of the screen on each side; setup() turns on
// clipping, which cuts that off.
constexpr float COVER_ENLARGE = 1.08f;
constexpr float GLOW_RADIUS_SHARE = 0.22f, GLOW_SIZE = 22, GLOW_ALPHA = 0.75f, GLOW_BORDER_W = 3;
constexpr Color GLOW_BORDER{1, 0.85f, 0.97f, 0.9f};
// Target scale of a hotspot's holder and target opacity of its glow for one pointer event.
struct PointerState {
    float scale, glow;
};
constexpr PointerState ENTER{1.03f, 0.6f}, LEAVE{1.0f, 0}, DOWN{0.96f, 1.0f}, UP{1.0f, 0};
constexpr float POINTER_TIME = 0.12f;
constexpr Color PATCH_FILL{36 / 255.0f, 4 / 255.0f, 21 / 255.0f};
constexpr int VERSION_SIZE = 17;

// A region of a picture (or all of it), optionally through a material, stretched to the rectangle.
class PictureRegion : public Control {
public:
    PictureRegion(std::shared_ptr<Texture> t, Rect2 region)
        : Control("Picture"), tex(std::move(t)), region(region) {
        mouse_filter = MouseFilter::Ignore;
    }
    std::shared_ptr<Texture> tex;
    Rect2 region; // negative size: the whole picture

protected:
    void _draw(Canvas& c) override {
        if (tex) c.draw_texture_region(tex, {{}, get_size()}, region);
    }
};

// The glow around a hotspot: a rounded frame with a soft pink shadow and no fill.
class GlowFrame : public Control {
public:
    GlowFrame() : Control("Glow") { mouse_filter = MouseFilter::Ignore; }

protected:
    void _draw(Canvas& c) override {
        UiStyleBox box;
        box.bg_color = {0, 0, 0, 0};
        // The rounding follows the height: a hotspot 100 pixels high gets a radius of 22.
        box.corner_radius = std::round(GLOW_RADIUS_SHARE * get_size().y);
        box.shadow_color = {ArtScreen::GLOW.r, ArtScreen::GLOW.g, ArtScreen::GLOW.b, GLOW_ALPHA};
        box.shadow_size = GLOW_SIZE;
        box.border_color = GLOW_BORDER;
        box.border_width = GLOW_BORDER_W;
        box.draw(c, {{}, get_size()});
    }
};

// The dark rounded plate that live_version() lays under its text.
class Patch : public Control {
public:
    Patch() : Control("VersionPatch") { mouse_filter = MouseFilter::Ignore; }

protected:
    void _draw(Canvas& c) override {
        UiStyleBox box;
        box.bg_color = PATCH_FILL;
        box.corner_radius = 6;
        box.draw(c, {{}, get_size()});
    }
};

// Without a texture the size is 1 x 1, so that fit() never divides by zero for want of a picture.
Vec2 size_of(const std::shared_ptr<Texture>& t) {
    return t ? Vec2{static_cast<float>(t->width()), static_cast<float>(t->height())} : Vec2{1, 1};
}

} // namespace

ArtScreen::ArtScreen() : Control("ArtScreen") {
    set_anchors_preset(LayoutPreset::FullRect);
    mouse_filter = MouseFilter::Ignore;
}

ArtScreen::~ArtScreen() = default;

ArtScreen* ArtScreen::setup(std::shared_ptr<Texture> t) {
    tex = std::move(t);
    clip_contents = true;
    cover_ = add<BlurredPicture>(tex);
    cover_->set_name("Cover");
    art = add<Control>("Art");
    art->mouse_filter = MouseFilter::Ignore;
    sharp_ = art->add<PictureRegion>(tex, Rect2{{0, 0}, {-1, -1}});
    hotspots_ = art->add<Control>("Hotspots");
    hotspots_->mouse_filter = MouseFilter::Ignore;
    // Forgets the last fitted size, as fit() may have recorded one while there was no picture yet;
    // the next process() then fits the new nodes.
    fitted_ = {};
    return this;
}

void ArtScreen::process(float dt) {
    Control::process(dt);
    if (get_size() != fitted_) fit();
}

void ArtScreen::fit() {
    const Vec2 view = get_size().x > 0 ? get_size() : viewport_size();
    // Records the control's own size, not the viewport size used in its place while the width is
    // zero. Once a real size arrives it differs, and process() fits again.
    fitted_ = get_size();
    if (!art) return;
    const Vec2 p = size_of(tex);
    // The smaller ratio contains the picture, the larger one below covers the screen. For a view
    // of 1600 x 900 and a picture of 800 x 600, k = min(2, 1.5) = 1.5, so the picture is 1200 x
    // 900 at x = 200. The cover is scaled by 1.08 * 2 = 2.16 to 1728 x 1296 and starts at (-64,
    // -198).
    const float k = std::min(view.x / p.x, view.y / p.y);
    art->set_rect({(view - p * k) * 0.5f, p});
    art->scale = {k, k};
    sharp_->set_rect({{}, p});
    hotspots_->set_rect({{}, p});
    const Vec2 cover = p * (COVER_ENLARGE * std::max(view.x / p.x, view.y / p.y));
    cover_->set_rect({(view - cover) * 0.5f, cover});
    update_layout({{}, view});
    // The scale turns around the top-left corner, where the holder was placed.
    art->pivot_offset = {};
    art->update_layout({{}, view});
}

Button* ArtScreen::hotspot(Rect2 r, std::function<void()> cb, const std::string& label) {
    auto* holder = hotspots_->add<Control>("Hotspot");
    holder->mouse_filter = MouseFilter::Ignore;
    holder->set_rect(r);
    // Scaling turns around the middle of the region, so the hotspot grows and shrinks evenly on
    // all sides.
    holder->pivot_offset = r.size * 0.5f;
    auto* glow = holder->add<GlowFrame>();
    glow->set_rect({{}, r.size});
    glow->modulate.a = 0.0f;
    // A second copy of the same pixels, lying exactly over the picture at rest. It scales with the
    // holder, which makes the region seem to lift off.
    auto* face = holder->add<PictureRegion>(tex, r);
    face->set_name("Face");
    face->set_rect({{}, r.size});
    // Kept so that set_art() can change the picture here too; otherwise the hotspots would go on
    // showing the old one.
    faces_.push_back(face->handle_as<Control>());
    auto* b = holder->add<Button>(label);
    b->set_name(label.empty() ? "hotspot" : label);
    b->set_rect({{}, r.size});
    b->focus_mode = FocusMode::None;
    // The button only takes the input: its text and its boxes are made invisible, as the picture
    // already shows what there is to click.
    for (const char* n : {"font_color", "font_hover_color", "font_pressed_color", "font_focus_color",
                          "font_hover_pressed_color", "font_outline_color"})
        b->add_color_override(n, {0, 0, 0, 0});
    auto empty = std::make_shared<UiStyleBox>();
    empty->draw_center = false;
    for (const char* n : {"normal", "hover", "pressed", "hover_pressed", "focus"})
        b->add_stylebox_override(n, empty);
    auto to = [holder, glow](PointerState s) {
        // Both the scale and the glow run in one tween of the holder, so this stops them together
        // and a quick enter and leave cannot pull in two directions.
        holder->kill_tweens();
        Tween& tw = holder->create_tween();
        tw.tween_scale(holder, {s.scale, s.scale}, POINTER_TIME).set_trans(Trans::Quad).set_ease(Ease::Out);
        tw.parallel().tween_opacity(glow, s.glow, POINTER_TIME).set_trans(Trans::Quad).set_ease(Ease::Out);
    };
    b->mouse_entered.connect(b->handle(), [to] { to(ENTER); });
    b->mouse_exited.connect(b->handle(), [to] { to(LEAVE); });
    b->button_down.connect(b->handle(), [to] { to(DOWN); });
    b->button_up.connect(b->handle(), [to] { to(UP); });
    b->pressed.connect(b->handle(), [cb = std::move(cb)] {
        if (AudioManager* a = AudioManager::get()) a->play("menu");
        if (cb) cb();
    });
    // Laid out against the picture's size, since the holder's rectangle is in picture pixels and
    // not in screen pixels.
    holder->update_layout({{}, size_of(tex)});
    return b;
}

void ArtScreen::set_art(std::shared_ptr<Texture> t) {
    // A missing picture keeps the current one, and the same picture again costs no new fit.
    if (!t || t == tex) return;
    tex = std::move(t);
    cover_->texture = tex;
    static_cast<PictureRegion*>(sharp_)->tex = tex;
    // A face that no longer exists yields null from its handle and is skipped.
    for (const auto& h : faces_)
        if (auto* f = dynamic_cast<PictureRegion*>(h.get())) f->tex = tex;
    // The new picture may have another size, which changes the scale and the margins.
    fit();
}

Label* ArtScreen::live_version(Rect2 r) {
    // Added before the label, so it lies under the text.
    auto* patch = art->add<Patch>();
    patch->set_rect(r);
    const char* v = APP_VERSION;
    // The format is translated first and filled afterwards, so the lookup does not depend on the
    // version. An empty version shows as "?".
    auto l = UITheme::label(TextFormat::fill(Loc::t(VERSION_FORMAT), {std::string(*v ? v : "?")}),
                            VERSION_SIZE, {1, 1, 1, 0.95f}, 0);
    l->set_name("version");
    // The text is already translated and filled in.
    l->auto_translate = false;
    l->mouse_filter = MouseFilter::Ignore;
    l->horizontal_alignment = HAlign::Center;
    l->vertical_alignment = VAlign::Center;
    l->set_rect(r);
    auto* label = static_cast<Label*>(art->add_child(std::move(l)));
    art->update_layout({{}, size_of(tex)});
    return label;
}

} // namespace pexo
