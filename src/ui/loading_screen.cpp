/*
 * Carries out one scene change from request to switch and paints the bar meanwhile. ready()
 * settles the target path and requests the background load; process() then polls it and keeps two
 * numbers apart: real, what the loader reports, and shown, what the bar displays. _switch() puts
 * the change into a deferred call, and done keeps process() from queuing it twice. _draw() takes
 * its motion from shown and the clock t and changes no state of the screen.
 */
#include "ui/loading_screen.h"

#include "core/game_manager.h"
#include "core/load_indicator.h"
#include "core/loc.h"
#include "core/services.h"
#include "engine/app.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"
#include "engine/gfx/texture.h"
#include "engine/log.h"
#include "engine/os.h"
#include "ui/ui_theme.h"

#include <cmath>
#include <cstring>

namespace pexo {

namespace {

constexpr const char* BG_PICTURE = "assets/ui/loading_bg.png";
constexpr const char* ICON_PICTURE = "assets/ui/loading_icon.png";
constexpr const char* LOADING_TEXT = "Wird geladen";
constexpr const char* PERCENT_FORMAT = "%d%%";
// A user argument naming the scene to load when the loading scene is the first one.
constexpr const char* TARGET_ARG = "--load-target";
// Counts as a full bar. percent() rounds 99.9 to 100, so a normal switch does not come before the
// text reads 100%.
constexpr float FULL = 0.999f;

// Bar geometry in design pixels.
constexpr float FILL_INSET = 14.0f;
constexpr float ICON_ROOM = 0.75f; // of the bar height, left of the fill
constexpr float ICON_SIZE = 1.15f; // of the bar height
constexpr float ICON_BOB = 2.0f;
constexpr float ICON_BOB_RATE = 4.0f;
constexpr float TEXT_SIZE = 30.0f, PERCENT_SIZE = 36.0f;
constexpr float DOT_RATE = 2.5f;
constexpr int SWEEP_LINES = 6;
constexpr float SWEEP_SPEED = 0.9f, SWEEP_PERIOD = 1.4f, SWEEP_LEAD = 0.2f;

constexpr Color PLATE{0.09f, 0.03f, 0.15f, 0.92f};
constexpr Color PINK_BORDER{1, 0.45f, 0.86f};
constexpr Color FILL{1, 0.36f, 0.78f};
constexpr Color TEXT_LIGHT{1, 0.95f, 1};
constexpr Color OUTLINE_PURPLE{0.25f, 0.04f, 0.22f};
constexpr Color NO_PICTURE_TOP{0.16f, 0.07f, 0.3f};
constexpr Color NO_PICTURE_BOTTOM{0.05f, 0.02f, 0.1f};

// left_mid is the middle of the text's left edge, or of its right edge when right_align is set.
// Empty text, or a font that cannot be had, draws nothing.
void draw_text(Canvas& c, const std::string& s, Vec2 left_mid, float px, Color col, bool right_align) {
    if (s.empty()) return;
    int size = std::max(8, static_cast<int>(std::lround(px)));
    // The outline grows with the text: size 30 gives 30 / 8 = 3, size 36 gives 4, and small sizes
    // keep at least 2.
    int outline = std::max(2, size / 8);
    auto font = Font::get("assets/fonts/LilitaOne-Regular.ttf", size);
    auto ofont = Font::get("assets/fonts/LilitaOne-Regular.ttf", size, outline);
    if (!font || !ofont) return;
    Vec2 m = font->measure(s);
    Vec2 pos{right_align ? left_mid.x - m.x : left_mid.x, left_mid.y - m.y * 0.5f};
    c.draw_string_outlined(*font, *ofont, pos, s, col, OUTLINE_PURPLE);
}

} // namespace

LoadingScreen::LoadingScreen() : Control("Loading") {
    set_anchors_preset(LayoutPreset::FullRect);
    mouse_filter = MouseFilter::Stop;
}

int LoadingScreen::percent() const {
    return static_cast<int>(std::lround(shown * 100.0f));
}

std::string LoadingScreen::bar_text() const {
    LoadIndicator* badge = LoadIndicator::peek();
    if (badge && badge->is_showing()) return {};
    // One to three dots in a cycle of 3 / 2.5 = 1.2 seconds: at t = 0.5, floor(1.25) % 3 is 1, so
    // two dots show.
    return Loc::t(LOADING_TEXT) + std::string(1 + static_cast<int>(std::floor(DOT_RATE * t)) % 3, '.');
}

void LoadingScreen::ready() {
    // The whole screen.
    set_anchors_preset(LayoutPreset::FullRect);
    offset_left = offset_top = offset_right = offset_bottom = 0;
    update_layout({{}, viewport_size()});
    bg_ = Texture::load(BG_PICTURE);
    icon_ = Texture::load(ICON_PICTURE);
    if (tree()) LoadIndicator::attach(*tree());
    // The target, or the menu.
    if (Services* s = Services::get()) {
        // Taken once and cleared, so the next loading screen does not pick up an old target. This
        // replaces whatever target held before, even with an empty string, and the two fallbacks
        // below rely on that.
        target = s->game.load_target;
        s->game.load_target.clear();
    }
    if (target.empty()) target = _target_from_args();
    if (target.empty()) target = GameManager::MENU_SCENE;
    // Started as the first scene, nothing has put the badge up yet.
    if (!LoadIndicator::get().active) LoadIndicator::get().begin();
    // The background load.
    App* app = App::current();
    requested_ = app && app->scenes().load_in_background(target);
    if (!requested_) log_error("loading: request failed %s", target.c_str());
}

// Accepts the path as the next argument or after an equals sign; the first match wins. A bare flag
// at the very end has no value and is passed over, and an empty result makes ready() fall back to
// the menu.
std::string LoadingScreen::_target_from_args() {
    const auto& args = Os::user_args();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == TARGET_ARG && i + 1 < args.size()) return args[i + 1];
        if (args[i].rfind(std::string(TARGET_ARG) + "=", 0) == 0)
            return args[i].substr(std::strlen(TARGET_ARG) + 1);
    }
    return {};
}

void LoadingScreen::process(float dt) {
    Control::process(dt);
    App* app = App::current();
    // The clock.
    t += dt;
    // Follow the load; a failed one switches plainly.
    if (!done && !loaded) {
        // A request that was refused counts as a failed load, so both take the same way out: an
        // immediate switch that waits for neither the bar nor the minimum time.
        LoadStatus st = requested_ && app ? app->scenes().load_status() : LoadStatus::failed;
        if (st == LoadStatus::ready) {
            real = 1.0f;
            loaded = true;
        } else if (st == LoadStatus::loading) {
            // Only ever raised, so the bar does not run backwards if the loader reports a smaller
            // value.
            real = std::max(real, app->scenes().load_progress());
        } else {
            done = true;
            _switch(false);
        }
    }
    // The bar eases toward the real progress.
    shown = move_toward(shown, real, FILL_RATE * dt);
    // Switch once loaded, the bar full and the minimum time shown.
    if (loaded && shown >= FULL && t > MIN_SECONDS && !done) {
        // From empty the bar needs about 0.999 / 1.6 = 0.62 seconds to get here, even if the load
        // was ready at once.
        done = true;
        _switch(true);
    }
}

void LoadingScreen::_switch(bool to_loaded) {
    App* app = App::current();
    if (!app) return;
    Tree& tree = app->tree();
    // The deferred call gets its own copy of the path and does not capture this, so it reads
    // nothing from the screen it is replacing.
    std::string path = target;
    tree.call_deferred(handle(), [app, &tree, path, to_loaded] {
        LoadIndicator::carry_over(tree);
        if (to_loaded && app->scenes().change_to_loaded()) return;
        if (app->scenes().change_scene(path)) return;
        // Not even a plain change works (an unknown path): the menu, rather than a loading screen
        // that never ends.
        if (path != GameManager::MENU_SCENE) app->scenes().change_scene(GameManager::MENU_SCENE);
    });
}

void LoadingScreen::_draw(Canvas& c) {
    const Vec2 view = get_size();
    // The larger ratio makes the design area cover the view, and what sticks out is cut evenly by
    // off. For a view of 1672 x 1882, s is 2 and off.x is -836, so the bar starts at 474 * 2 - 836
    // = 112.
    const float s = std::max(view.x / DESIGN.x, view.y / DESIGN.y);
    const Vec2 off = (view - DESIGN * s) * 0.5f;
    auto map = [&](Rect2 r) { return Rect2(off + r.pos * s, r.size * s); };

    if (bg_) {
        c.draw_texture_rect(bg_, {off, DESIGN * s});
    } else {
        // Without the picture: a plain night gradient in bands.
        const int bands = 24;
        for (int i = 0; i < bands; ++i) {
            float f = static_cast<float>(i) / (bands - 1);
            // One extra pixel of height lets neighbouring bands overlap, so rounding leaves no
            // gaps between them.
            c.draw_rect({0, view.y * i / bands, view.x, view.y / bands + 1},
                        NO_PICTURE_TOP.lerp(NO_PICTURE_BOTTOM, f));
        }
    }

    const Rect2 bar = map(BAR);
    const float h = bar.size.y;
    UiStyleBox plate;
    plate.bg_color = PLATE;
    plate.corner_radius = h * 0.5f;
    plate.border_color = PINK_BORDER;
    plate.border_width = std::max(2.0f, 3.0f * s);
    plate.shadow_color = PINK_BORDER.with_alpha(0.45f);
    plate.shadow_size = 16.0f * s;
    plate.draw(c, bar);

    Rect2 inner(bar.pos + Vec2{FILL_INSET * s, FILL_INSET * s},
                bar.size - Vec2{2 * FILL_INSET * s, 2 * FILL_INSET * s});
    // Keeps the fill clear of the icon. At scale 1 the bar is 86 high, so 64.5 px go and the fill
    // has 690 - 64.5 = 625.5 px to grow in.
    inner.pos.x += ICON_ROOM * h;
    inner.size.x -= ICON_ROOM * h;
    // At least as wide as it is high, or the rounded ends would not fit. At scale 1 that is 58 px,
    // so the bar starts to grow visibly at about 9%.
    const float fill_w = std::max(inner.size.x * shown, inner.size.y);
    Rect2 fill(inner.pos, {std::min(fill_w, inner.size.x), inner.size.y});
    UiStyleBox fb;
    fb.bg_color = FILL;
    fb.corner_radius = fill.size.y * 0.5f;
    fb.shadow_size = 0;
    fb.draw(c, fill);
    UiStyleBox hi;
    hi.bg_color = {1, 1, 1, 0.28f};
    hi.corner_radius = fill.size.y * 0.2f;
    hi.shadow_size = 0;
    Rect2 stripe(fill.pos + Vec2{fill.size.y * 0.35f, fill.size.y * 0.14f},
                 {std::max(0.0f, fill.size.x - fill.size.y * 0.7f), fill.size.y * 0.22f});
    if (stripe.size.x > 0) hi.draw(c, stripe);

    // The sweep: six slanted light lines, brightest in the middle.
    const float sweep = fposmod(t * SWEEP_SPEED, SWEEP_PERIOD) - SWEEP_LEAD;
    // sweep runs from -0.2 to 1.2 fill widths, so the lines enter and leave beyond the ends, once
    // every 1.4 / 0.9 = 1.56 seconds.
    for (int i = 0; i < SWEEP_LINES; ++i) {
        float x = fill.pos.x + (sweep * fill.size.x) + (i - SWEEP_LINES / 2) * 9.0f * s;
        float lean = fill.size.y * 0.35f;
        // Drops a line whose slanted ends would reach into the rounded ends of the fill. A fill
        // still at its least width therefore shows no lines.
        if (x - lean < fill.pos.x + fill.size.y * 0.3f || x + lean > fill.end().x - fill.size.y * 0.3f)
            continue;
        // From 0.17 for the outer lines to 0.83 for the two middle ones, which gives an alpha of
        // 0.17 to 0.37.
        float mid = 1.0f - std::abs(i - (SWEEP_LINES - 1) * 0.5f) / (SWEEP_LINES * 0.5f);
        c.draw_line({x + lean, fill.pos.y + 3 * s}, {x - lean, fill.end().y - 3 * s},
                    {1, 1, 1, 0.12f + 0.3f * mid}, std::max(1.5f, 3.0f * s));
    }

    const float icon_size = ICON_SIZE * h;
    Vec2 icon_pos{bar.pos.x - icon_size * 0.25f,
                  bar.center().y - icon_size * 0.5f + std::sin(ICON_BOB_RATE * t) * ICON_BOB * s};
    if (icon_)
        c.draw_texture_rect(icon_, {icon_pos, {icon_size, icon_size}});
    else
        c.draw_circle(icon_pos + Vec2{icon_size, icon_size} * 0.5f, icon_size * 0.42f, UITheme::CYAN);

    draw_text(c, bar_text(), {fill.pos.x + fill.size.y * 0.4f, fill.center().y}, TEXT_SIZE * s, TEXT_LIGHT,
              false);
    char pct[16];
    std::snprintf(pct, sizeof pct, PERCENT_FORMAT, percent());
    // Placed against inner, not fill, so the number stays put while the bar grows.
    draw_text(c, pct, {inner.end().x - inner.size.y * 0.3f, inner.center().y}, PERCENT_SIZE * s, {1, 1, 1, 1},
              true);
}

} // namespace pexo
