/*
 * Draws one menu button by hand and fits its translated text to the width it is given. make() only
 * stores the kind, texts and icon; ready() turns them into child nodes, blanks the look inherited
 * from the button and connects the pointer signals. Those signals fade hover, a running tween
 * moves glow on the primary tile, and _draw() reads both to mix its colours. A resize or a
 * language change leads to _layout() in the next process() call, which picks the font sizes and
 * places the children.
 */
#include "ui/menu_tile.h"

#include "core/loc.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"
#include "engine/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace pexo {

namespace {

constexpr Color rgb8(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// One row of measures and colours per kind, used by ready(), _layout() and _draw(). The two text_x
// values are the title's left edge with and without an icon; right_margin is the room kept free on
// the right.
struct Look {
    const char* kind;
    float radius;
    Color top, bottom; // fill gradient (flat when equal)
    float gloss_alpha;
    float gloss_radius;
    float border_width;
    float text_x_icon, text_x_plain;
    float icon_size, icon_x;
    Color title_col;
    float right_margin;
};
// The order matters, because look_of() falls back to the second row. The primary row leaves its
// text and icon places at 0: its text start is worked out from the tile's height and it gets no
// icon node.
constexpr Look LOOKS[] = {
    {"primary", 30, rgb8(255, 214, 60), rgb8(255, 150, 30), 0.22f, 22, 5, 0, 0, 0, 0, MenuTile::INK, 54},
    {"tile", 22, rgb8(150, 40, 170), rgb8(98, 22, 128), 0.07f, 16, 3, 74, 24, 40, 20, {1, 1, 1, 1}, 16},
    {"soft",
     20,
     {0.1f, 0.03f, 0.16f},
     {0.1f, 0.03f, 0.16f},
     0,
     0,
     2,
     66,
     22,
     32,
     22,
     rgb8(240, 225, 250),
     16},
};
constexpr float LIFT = 0.08f;
constexpr Color SUB_COL = rgb8(80, 30, 60);
constexpr Color TILE_ICON_TINT{1.0f, 0.94f, 1.0f};
constexpr Color SOFT_ICON_TINT{1, 1, 1, 0.9f};
constexpr Color HALO{1, 0.75f, 0.2f};
constexpr Color TILE_BORDER = rgb8(255, 150, 230);
constexpr float HOVER_TIME = 0.12f, GLOW_TIME = 1.1f;
constexpr float FOCUS_GROW = 5, FOCUS_WIDTH = 3;

const Look& look_of(const std::string& kind) {
    for (const Look& l : LOOKS)
        if (kind == l.kind) return l;
    // An unknown kind takes the measures and colours of "tile".
    return LOOKS[1];
}

std::string upper(std::string s) {
    // The title font has German capitals; the few letters outside ASCII are mapped by hand.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // The byte goes through unsigned char because toupper() must not be given a negative
        // value.
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0xC3 && i + 1 < s.size()) {
            unsigned char d = static_cast<unsigned char>(s[i + 1]);
            // In UTF-8 the small umlauts are C3 A4, C3 B6 and C3 BC, and their capitals lie 0x20
            // lower: ä (C3 A4) becomes Ä (C3 84). Other letters led by C3, such as ß, pass
            // unchanged. Both bytes are consumed here so the second never reaches toupper() alone.
            if (d == 0xA4 || d == 0xB6 || d == 0xBC) d = static_cast<unsigned char>(d - 0x20);
            out += static_cast<char>(c);
            out += static_cast<char>(d);
            ++i;
            continue;
        }
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

// A rounded rectangle as a polygon: 8 points per corner, the radius at most half the shorter side.
std::vector<Vec2> rounded(Rect2 r, float radius) {
    radius = std::min(radius, 0.5f * std::min(r.size.x, r.size.y));
    std::vector<Vec2> pts;
    // The corner centres run top right, bottom right, bottom left, top left. This has to match the
    // angles below, where corner k starts at -90 + 90k degrees with y pointing down; in another
    // order the outline would cross itself.
    const Vec2 c[4] = {{r.end().x - radius, r.pos.y + radius},
                       {r.end().x - radius, r.end().y - radius},
                       {r.pos.x + radius, r.end().y - radius},
                       {r.pos.x + radius, r.pos.y + radius}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 8; ++i) {
            // Dividing by 7 makes the eight points cover the full quarter: for k = 0 they run from
            // -90 to 0 degrees, so each arc ends exactly where the straight edge begins.
            float a = (-90.0f + 90.0f * k + 90.0f * i / 7.0f) * 3.14159265f / 180.0f;
            pts.push_back(c[k] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    return pts;
}

// Fills a rounded rectangle whose colour blends from top to bottom by the height of each point.
void fill_gradient(Canvas& cv, Rect2 r, float radius, Color top, Color bottom) {
    auto pts = rounded(r, radius);
    // Vertex 0 is the centre, in the middle colour, and the outline points follow it. Every uv is
    // the same, since the texture is plain white and the colour comes from the vertices alone.
    std::vector<Vec2> pos{r.center()};
    std::vector<Vec2> uv{{0.5f, 0.5f}};
    std::vector<Color> col{top.lerp(bottom, 0.5f)};
    for (Vec2 p : pts) {
        pos.push_back(p);
        uv.push_back({0.5f, 0.5f});
        // The height is held to at least 1, so a flat rectangle causes no division by zero.
        col.push_back(top.lerp(bottom, std::clamp((p.y - r.pos.y) / std::max(1.0f, r.size.y), 0.0f, 1.0f)));
    }
    std::vector<uint32_t> idx;
    const auto n = static_cast<uint32_t>(pts.size());
    // A fan of triangles around the centre; the modulo joins the last point to the first. The 32
    // outline points give 32 triangles and 96 indices. A fan from the centre works because the
    // shape is convex.
    for (uint32_t i = 0; i < n; ++i) {
        idx.push_back(0);
        idx.push_back(1 + i);
        idx.push_back(1 + (i + 1) % n);
    }
    cv.draw_triangles(Texture::white(), pos.data(), uv.data(), col.data(), static_cast<int>(pos.size()),
                      idx.data(), static_cast<int>(idx.size()));
}

void outline(Canvas& cv, Rect2 r, float radius, Color c, float width) {
    cv.draw_polyline(rounded(r, radius), c, width, true);
}

} // namespace

// The fields must be set before the tile enters the tree, because ready() reads them once to
// decide which children exist. A subtitle or icon assigned later gets no node of its own.
std::unique_ptr<MenuTile> MenuTile::make(const std::string& kind, const std::string& title,
                                         const std::string& sub, std::shared_ptr<Texture> icon, int px) {
    auto t = std::make_unique<MenuTile>();
    t->kind = kind;
    t->title = title;
    t->sub = sub;
    t->icon_tex = std::move(icon);
    t->base_px = px;
    t->set_text(title);
    t->set_name(title);
    return t;
}

MenuTile::MenuTile() {
    set_name("MenuTile");
}

void MenuTile::ready() {
    TapButton::ready();
    const Look& lk = look_of(kind);
    // The tile draws itself; its own text stays invisible and never widens it.
    for (const char* n : {"font_color", "font_hover_color", "font_pressed_color", "font_focus_color",
                          "font_hover_pressed_color", "font_disabled_color", "font_outline_color"})
        add_color_override(n, {0, 0, 0, 0});
    add_constant_override("outline_size", 0);
    auto empty = std::make_shared<UiStyleBox>();
    empty->draw_center = false;
    for (const char* n : {"normal", "hover", "pressed", "hover_pressed", "disabled", "focus"})
        add_stylebox_override(n, empty);
    // Kept focusable: keyboard and pad players move through the tiles.
    focus_mode = FocusMode::All;

    auto font_theme = std::make_shared<Theme>();
    font_theme->font_path = TITLE_FONT;
    // The label starts empty and does not translate itself, because _layout() translates the
    // title, capitalises it for the primary tile and measures that very string.
    auto t = UITheme::label("", base_px, lk.title_col, 0);
    t->set_name("Title");
    t->theme = font_theme;
    t->auto_translate = false;
    t->vertical_alignment = VAlign::Center;
    t->mouse_filter = MouseFilter::Ignore;
    title_ = static_cast<Label*>(add_child(std::move(t)));
    if (!sub.empty()) {
        auto s = UITheme::label("", SUB_SIZE, SUB_COL, 0);
        s->set_name("Subtitle");
        s->auto_translate = false;
        s->mouse_filter = MouseFilter::Ignore;
        sub_ = static_cast<Label*>(add_child(std::move(s)));
    }
    // The primary tile ignores an icon, as _draw() paints the play disc in that place.
    if (icon_tex && kind != "primary") {
        icon_ = add<TextureRect>();
        icon_->set_name("Icon");
        icon_->texture = icon_tex;
        icon_->stretch_mode = TextureRect::Stretch::KeepAspectCentered;
        icon_->expand = true;
        icon_->self_modulate = kind == "tile" ? TILE_ICON_TINT : SOFT_ICON_TINT;
    }
    if (kind == "primary") {
        auto ch = UITheme::label("\u203A", 64, INK, 0);
        ch->set_name("Chevron");
        ch->theme = font_theme;
        ch->auto_translate = false;
        ch->mouse_filter = MouseFilter::Ignore;
        chevron_ = static_cast<Label*>(add_child(std::move(ch)));
        Tween& g = create_tween();
        g.set_loops(0);
        // glow goes from 0 to 1 and back, GLOW_TIME each way. _draw() turns it into the halo's
        // strength and its size, from 12 to 22.
        g.tween_method<float>([this](float v) { glow = v; }, 0.0f, 1.0f, GLOW_TIME)
            .set_trans(Trans::Sine)
            .set_ease(Ease::InOut);
        g.tween_method<float>([this](float v) { glow = v; }, 1.0f, 0.0f, GLOW_TIME)
            .set_trans(Trans::Sine)
            .set_ease(Ease::InOut);
    }
    Handle<Node> me = handle();
    mouse_entered.connect(me, [this] { _hover_to(1); });
    // A press lights the tile as well, so it also reacts when no pointer entered first. On release
    // it stays lit only if the pointer is still over it.
    button_down.connect(me, [this] { _hover_to(1); });
    mouse_exited.connect(me, [this] { _hover_to(0); });
    button_up.connect(me, [this] { _hover_to(is_hovered() ? 1.0f : 0.0f); });
    _layout();
}

// Fades hover from its present value, so a fade that is turned round halfway does not jump. The
// running tween is killed first, otherwise two tweens would write hover at once. Outside the tree
// nothing happens.
void MenuTile::_hover_to(float to) {
    if (!is_inside_tree()) return;
    if (Tween* t = hover_tween_.get()) t->kill();
    Tween& tw = create_tween();
    tw.tween_method<float>([this](float v) { hover = v; }, hover, to, HOVER_TIME);
    hover_tween_ = tw.handle();
}

void MenuTile::process(float dt) {
    TapButton::process(dt);
    // A language change re-fits the titles at the end of that frame, here the next step.
    const std::string lang = Loc::get() ? Loc::get()->active() : "";
    if (lang != laid_lang_ || relayout_) _layout();
}

void MenuTile::_resized() {
    TapButton::_resized();
    // Only marks the tile; process() does the fitting, so several resizes before the next step
    // cost one layout.
    relayout_ = true;
}

float MenuTile::_text_width(const std::string& text, int px) const {
    auto f = Font::get(TITLE_FONT, px);
    // Without the font the width counts as 0, so the title keeps its base size.
    return f ? f->line_width(text) : 0.0f;
}

// Safe to call before ready(), when there is no title label yet: it returns at once. It clears the
// resize mark and notes the language it worked with, which keeps process() from repeating it each
// frame.
void MenuTile::_layout() {
    if (!title_) return;
    relayout_ = false;
    laid_lang_ = Loc::get() ? Loc::get()->active() : "";
    const Look& lk = look_of(kind);
    const float h = get_size().y, w = get_size().x;
    // The play disc's right edge is at 0.535h + 0.355h = 0.89h, and the text starts 20 after it.
    // At a height of 100 that is 109.
    const float x0 = kind == "primary" ? 0.89f * h + 20 : (icon_ ? lk.text_x_icon : lk.text_x_plain);
    if (icon_) icon_->set_rect({{lk.icon_x, (h - lk.icon_size) * 0.5f}, {lk.icon_size, lk.icon_size}});
    const float avail = std::max(40.0f, w - x0 - lk.right_margin);
    std::string shown = Loc::t(title);
    if (kind == "primary") shown = upper(shown);
    title_->set_text(shown);
    int px = base_px;
    // Shrinks one pixel size at a time until the title fits or MIN_TITLE is reached; at that size
    // a very long title may still be wider than avail.
    while (px > MIN_TITLE && _text_width(shown, px) > avail)
        --px;
    fitted_px = px;
    // cap_px limits only the size shown, with 0 meaning no cap. fitted_px keeps the uncapped
    // result, so a fit of 30 under a cap of 26 is shown at 26 and still reads 30.
    title_->add_font_size_override("font_size", cap_px > 0 ? std::min(fitted_px, cap_px) : fitted_px);
    if (sub_) {
        std::string s = Loc::t(sub);
        sub_->set_text(s);
        int sp = SUB_SIZE;
        auto fits = [&](int size) {
            auto f = sub_->get_theme_font(size);
            // Unlike the title, a subtitle without a font never counts as fitting and drops to
            // MIN_SUB.
            return f && f->line_width(s) <= avail;
        };
        while (sp > MIN_SUB && !fits(sp))
            --sp;
        sub_->add_font_size_override("font_size", sp);
        title_->set_rect({{x0, 0.1f * h}, {avail, 0.5f * h}});
        sub_->set_rect({{x0 + 2, 0.56f * h}, {avail, 0.3f * h}});
    } else {
        title_->set_rect({{x0, 0}, {avail, h}});
    }
    // The chevron begins 48 from the right edge and the title ends 54 from it, so the two do not
    // touch.
    if (chevron_) chevron_->set_rect({{w - 48, h / 2 - 46}, {40, 92}});
    pivot_offset = get_size() * 0.5f;
    for (const auto& c : children())
        if (auto* ctl = dynamic_cast<Control*>(c.get())) ctl->update_layout({{}, get_size()});
}

// Paints from back to front: shadow, fill, gloss, border, play disc, focus ring. Changing the
// order would hide one part under another.
void MenuTile::_draw(Canvas& cv) {
    const Look& lk = look_of(kind);
    const float w = get_size().x, h = get_size().y;
    const Rect2 r{{}, get_size()};
    const float lift = LIFT * hover;
    // shadow
    if (kind == "primary") {
        auto halo = std::make_shared<UiStyleBox>();
        // The box itself is transparent, so only its shadow is painted and the fill comes later.
        halo->bg_color = {0, 0, 0, 0};
        halo->corner_radius = lk.radius;
        halo->shadow_color = {HALO.r, HALO.g, HALO.b, 0.3f + 0.25f * glow + 0.2f * hover};
        halo->shadow_size = 12 + 10 * glow;
        halo->shadow_offset = {0, 4};
        halo->draw(cv, r);
    } else if (kind == "tile") {
        auto sh = std::make_shared<UiStyleBox>();
        sh->bg_color = {0, 0, 0, 0};
        sh->corner_radius = lk.radius;
        sh->shadow_color = {0, 0, 0, 0.35f};
        sh->shadow_size = 8;
        sh->shadow_offset = {0, 4};
        sh->draw(cv, r);
    }
    // fill
    if (kind == "soft") {
        Color f = lk.top;
        f.a = 0.66f + 0.15f * hover;
        fill_gradient(cv, r, lk.radius, f, f);
    } else {
        fill_gradient(cv, r, lk.radius, UITheme::lighten(lk.top, lift), UITheme::lighten(lk.bottom, lift));
    }
    // gloss
    if (kind == "primary")
        fill_gradient(cv, {{12, 8}, {w - 24, h / 2 - 14}}, lk.gloss_radius, {1, 1, 1, lk.gloss_alpha},
                      {1, 1, 1, lk.gloss_alpha});
    else if (kind == "tile")
        fill_gradient(cv, {{8, 5}, {w - 16, 0.42f * h}}, lk.gloss_radius, {1, 1, 1, lk.gloss_alpha},
                      {1, 1, 1, lk.gloss_alpha});
    // border
    if (kind == "primary")
        outline(cv, r, lk.radius, {1, 1, 1, 0.92f}, lk.border_width);
    else if (kind == "tile")
        outline(cv, r, lk.radius, UITheme::blend(TILE_BORDER, {1, 1, 1, 1}, 0.5f * hover), lk.border_width);
    else
        outline(cv, r, lk.radius, {1, 1, 1, 0.55f + 0.3f * hover}, lk.border_width);
    // the play disc
    if (kind == "primary") {
        const Vec2 c{0.535f * h, 0.5f * h};
        const float rad = 0.355f * h, s = 0.46f * rad;
        cv.draw_circle(c, rad, INK);
        // The tip reaches 0.95s to the right and the back only 0.62s to the left, which puts the
        // triangle's centre of mass close to the disc's centre.
        cv.draw_polygon({c + Vec2{-0.62f * s, -s}, c + Vec2{-0.62f * s, s}, c + Vec2{0.95f * s, 0}}, YELLOW);
    }
    // The focus ring sits outside the body, so focus never reads as hover.
    if (has_focus())
        outline(cv, {{-FOCUS_GROW, -FOCUS_GROW}, get_size() + Vec2{2 * FOCUS_GROW, 2 * FOCUS_GROW}},
                lk.radius + FOCUS_GROW, FOCUS_RING, FOCUS_WIDTH);
}

} // namespace pexo
