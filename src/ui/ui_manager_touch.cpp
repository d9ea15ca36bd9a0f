// The HUD's touch controls: the joystick and the five round buttons, their layout for the safe area
// and the control size, their refresh from the party, and the rule that shows them.

#include "ui/ui_manager.h"

#include <algorithm>

#include "core/json_read.h"
#include "core/loc.h"
#include "core/save_manager.h"
#include "core/services.h"
#include "engine/app.h"
#include "engine/gfx/cached_group.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/os.h"
#include "engine/ui/label.h"
#include "engine/ui/touch_button.h"
#include "game/character_switcher.h"
#include "game/companion_ai.h"
#include "game/game.h"
#include "game/pexo.h"
#include "game/scooter.h"
#include "ui/joystick.h"
#include "ui/settings_panel.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {

// The icon values are shares of the button's diameter, while LABEL_H is a plain length: a button
// of diameter 100 gets an icon 56 wide centred 42 from the top, and a label box from 68 down to
// 94.
constexpr float ICON_SHARE = 0.56f, ICON_Y = 0.42f;
constexpr float LABEL_Y = 0.68f, LABEL_H = 26;
constexpr float LABEL_BIG_FROM = 120;
constexpr int LABEL_SMALL_PX = 16, LABEL_BIG_PX = 20, LABEL_OUTLINE = 6;
constexpr Vec2 FACE_AT{104, 22};
constexpr float FACE_SIZE = 44, FACE_RING_W = 0.12f;
constexpr Color FACE_RING{1, 0.85f, 0.3f};
constexpr float JOY_RADIUS = 105, JOY_LEFT = 60, JOY_UP = 30;
constexpr float EDGE_RIGHT = 26, EDGE_BOTTOM = 22;
constexpr float FLOAT_ZONE_TOP = 0.3f, FLOAT_ZONE_W = 0.45f, FIXED_ZONE = 3.0f;
constexpr float GAP = 22;
constexpr float CACHE_MARGIN = 4;

// The icon in the middle-upper part of a round button.
class ButtonIcon : public Node {
public:
    ButtonIcon(std::shared_ptr<Texture> t, float d) : Node("Icon"), tex_(std::move(t)), d_(d) {}
    // Width comes from the diameter and height from the picture's proportions, so a 100 x 50
    // picture on a button of diameter 100 is drawn 56 x 28 at (22, 28). The width test also keeps
    // the division from meeting zero.
    void draw(Canvas& canvas) override {
        if (!tex_ || tex_->width() <= 0) return;
        float w = d_ * ICON_SHARE,
              h = w * static_cast<float>(tex_->height()) / static_cast<float>(tex_->width());
        canvas.draw_texture_rect(tex_, {{d_ * 0.5f - w / 2, d_ * ICON_Y - h / 2}, {w, h}});
    }

private:
    std::shared_ptr<Texture> tex_;
    float d_;
};

Input& input_of_game() {
    if (InputManager* in = InputManager::get()) return in->input();
    return Input::get();
}

} // namespace

void UIManager::_build_touch() {
    touch_root = add<Node>("TouchControls");
    // The stick changes only while a finger holds it: drawn into a picture of its own as well.
    stick_cache = touch_root->add<CachedGroup>();
    stick_cache->set_name("Stick");
    joystick = stick_cache->add<TouchJoystick>();
    // The buttons change look only on a press, a dim or a new label: drawn once into their own picture.
    touch_cache = touch_root->add<CachedGroup>();
    touch_cache->set_name("Buttons");
    // The table must hold the keys "command" and "switch": only those rows set cmd_label and
    // switch_face, which _refresh_touch uses without testing them.
    for (const TouchKey& k : TOUCH_KEYS) {
        auto* b = touch_cache->add<TouchButton>(k.action, k.diameter, input_of_game());
        b->set_name(k.key);
        int d = static_cast<int>(k.diameter);
        b->texture_normal = UITheme::round_button_tex(d, k.color, false);
        b->texture_pressed = UITheme::round_button_tex(d, k.color, true);
        b->add<ButtonIcon>(Texture::load(std::string("assets/ui/icons/") + k.icon + ".png"), k.diameter);
        int px = k.diameter < LABEL_BIG_FROM ? LABEL_SMALL_PX : LABEL_BIG_PX;
        auto* l = static_cast<Label*>(b->add_child(UITheme::label(k.label, px, {1, 1, 1, 1}, LABEL_OUTLINE)));
        l->horizontal_alignment = HAlign::Center;
        l->mouse_filter = Control::MouseFilter::Ignore;
        l->offset_left = 0, l->offset_right = k.diameter;
        l->offset_top = k.diameter * LABEL_Y, l->offset_bottom = k.diameter * LABEL_Y + LABEL_H;
        if (std::string_view(k.key) == "command") cmd_label = l;
        if (std::string_view(k.key) == "switch") {
            switch_face = b->add<Portrait>(portrait_shader_, FACE_RING, FACE_RING_W, FACE_SIZE);
            switch_face->mouse_filter = Control::MouseFilter::Ignore;
            // FACE_AT is the centre of the portrait in the button's own coordinates, so its box
            // runs from 82 to 126 across and from 0 to 44 down.
            switch_face->offset_left = FACE_AT.x - FACE_SIZE / 2,
            switch_face->offset_right = FACE_AT.x + FACE_SIZE / 2;
            switch_face->offset_top = FACE_AT.y - FACE_SIZE / 2,
            switch_face->offset_bottom = FACE_AT.y + FACE_SIZE / 2;
        }
        tbuttons[k.key] = b;
    }
}

void UIManager::set_controls_visible(bool v) {
    if (!touch_root) return;
    touch_root->visible = v;
    // Hiding lets go of the stick and every button, so nothing held at that moment stays pressed
    // while the controls can't be seen.
    if (!v) {
        joystick->release();
        for (auto& [key, b] : tbuttons)
            b->release();
    }
}

bool UIManager::controls_visible() const {
    return touch_root && touch_root->visible;
}

void UIManager::layout_controls() {
    if (!touch_root) return;
    Vec2 vs = Control::viewport_size();
    // Safe-area margins: only phones keep parts of the screen for themselves.
    margins = {0, 0, 0, 0};
    if (Os::has_feature("mobile")) {
        Vec2 screen = vs;
        if (App* app = App::current(); app && app->window().is_open()) screen = app->window().size();
        if (screen.x > 0) {
            // The insets are converted from window pixels to viewport units: a viewport 1280 wide
            // on a window 2560 wide gives k = 0.5, so a left inset of 88 becomes a margin of 44.
            // The factor from the widths serves both axes.
            float k = vs.x / screen.x;
            SafeArea a = Os::safe_area();
            margins = {a.left * k, a.top * k, a.right * k, a.bottom * k};
        }
    }
    auto [left, top, right, bottom] = margins;
    root->offset_left = left, root->offset_top = top;
    root->offset_right = -right, root->offset_bottom = -bottom;

    const Json* st = saves ? &saves->settings : nullptr;
    float s = st ? static_cast<float>(json_real(*st, "control_size", 1.0)) : 1.0f;
    int mode = st ? json_int(*st, "joystick", 0) : 0;
    float r = vs.x - right - EDGE_RIGHT, b = vs.y - bottom - EDGE_BOTTOM;

    joystick->radius = JOY_RADIUS * s;
    joystick->home = {left + JOY_LEFT + joystick->radius, b - JOY_UP - joystick->radius};
    // Mode 0 floats, any other value is fixed. On a 1280 x 720 viewport the floating zone covers x
    // 0 to 576 and y 216 to 720; the fixed zone for a radius of 105 is a square 315 wide centred
    // on home.
    joystick->floating = mode == 0;
    if (joystick->floating)
        joystick->zone = {{0, FLOAT_ZONE_TOP * vs.y}, {FLOAT_ZONE_W * vs.x, (1 - FLOAT_ZONE_TOP) * vs.y}};
    else
        joystick->zone = {joystick->home - Vec2{1.5f, 1.5f} * joystick->radius,
                          Vec2{FIXED_ZONE, FIXED_ZONE} * joystick->radius};
    // A stick in use keeps its place, so a layout change in the middle of a drag doesn't pull it
    // away from the finger.
    if (joystick->idx < 0) joystick->position = joystick->home;

    struct At {
        const char* key;
        Vec2 pos;
    };
    // Positions are top-left corners counted back from r and b. Sizes grow with s, but GAP and the
    // small offsets don't: with s = 1, r = 1254 and b = 698, jump lands at (1082, 526) and action
    // at (922, 552).
    const At places[] = {
        {"jump", {r - 172 * s, b - 172 * s}},
        {"action", {r - 172 * s - GAP - 138 * s, b - 138 * s - 8}},
        {"switch", {r - 150 * s, b - 172 * s - GAP - 126 * s}},
        {"command", {r - 172 * s - GAP - 132 * s, b - 138 * s - 8 - GAP - 108 * s}},
        {"ride", {r - 172 * s - GAP - 138 * s - GAP - 108 * s, b - 108 * s - 12}},
    };
    // The bounds start inside out, so the first button replaces both corners and the rest can only
    // widen them.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const At& p : places) {
        TouchButton* btn = tbuttons[p.key];
        btn->position = p.pos;
        btn->scale = {s, s};
        lo = {std::min(lo.x, p.pos.x), std::min(lo.y, p.pos.y)};
        hi = {std::max(hi.x, p.pos.x + btn->diameter * s), std::max(hi.y, p.pos.y + btn->diameter * s)};
    }
    // A pressed button's picture may reach a little past its circle.
    touch_cache->set_area(
        {lo - Vec2{CACHE_MARGIN, CACHE_MARGIN}, hi - lo + Vec2{2 * CACHE_MARGIN, 2 * CACHE_MARGIN}});
    // _watch_layout compares against this size, so it has to be recorded on every full pass or the
    // layout would be redone at each check.
    laid_out_for_ = vs;
}

void UIManager::bind_settings(SaveManager& store) {
    saves = &store;
    // Dropping the old connection first keeps a second bind from leaving the earlier store
    // attached. The new store is kept by address and must outlive its use here.
    settings_conn_.disconnect();
    settings_conn_ = store.settings_changed.connect(handle(), [this] { layout_controls(); });
    if (settings) settings->saves = &store;
    layout_controls();
}

void UIManager::_watch_layout() {
    // The window's size change: the logical viewport follows it.
    if (Control::viewport_size() != laid_out_for_) layout_controls();
}

void UIManager::_refresh_touch() {
    Game* g = game.get();
    if (!g || !touch_root) return;
    Pexo* a = g->active_pexo();
    // Empty entries don't count as members. The active character's own mode is ignored, and one
    // waiting companion is enough to turn the label to "Folgen".
    int members = 0;
    bool any_waits = false;
    for (auto& [kind, h] : g->pexos) {
        Pexo* p = h.get();
        if (!p) continue;
        ++members;
        if (p != a && p->ai && p->ai->mode == "wait") any_waits = true;
    }
    // The label names what the button will do.
    cmd_label->set_text(any_waits || members < 2 ? "Folgen" : "Warten");
    Pexo* next = nullptr;
    if (members >= 2 && g->switcher && !g->switcher->pexos.empty()) {
        const auto& list = g->switcher->pexos;
        // The modulo wraps the end of the list to its start: with three entries and index 2, (2 +
        // 1) % 3 picks entry 0. The entry itself may be null, which then hides the portrait.
        next = list[static_cast<size_t>(g->switcher->index + 1) % list.size()].get();
    }
    if (next) {
        switch_face->set_picture(next->kind);
        switch_face->show();
    } else {
        switch_face->kind.clear();
        switch_face->texture.reset();
        switch_face->hide();
    }
    float full = members >= 2 ? 1.0f : DIM;
    tbuttons["switch"]->modulate.a = full;
    tbuttons["command"]->modulate.a = full;
    TouchButton* ride = tbuttons["ride"];
    ride->visible = g->flag("scooter");
    // An empty result from can_ride means riding is possible; anything else dims the button.
    // Without an active character the last dimming stays.
    if (ride->visible && a) ride->modulate.a = Scooter::can_ride(*g, *a).empty() ? 1.0f : DIM;
}

void UIManager::_touch_look() {
    if (!touch_cache || !controls_visible()) return;
    // The key condenses all that shapes the buttons' picture. A new property that affects their
    // look has to be mixed in here too, or the cached picture could stay as it was after a change.
    uint64_t key = LOOK_SEED;
    auto node = [&key](const Node* n) {
        key = look_mix(key, n->visible);
        key = look_mix(key, n->position);
        key = look_mix(key, n->scale);
        key = look_mix(key, n->modulate);
        key = look_mix(key, n->self_modulate);
    };
    for (const auto& [name, b] : tbuttons) {
        node(b);
        key = look_mix(key, b->is_pressed());
        for (const auto& c : b->children())
            node(c.get());
    }
    key = look_mix_text(key, cmd_label->text());
    key = look_mix(key, switch_face->texture.get());
    // The language is mixed in besides the label text, so switching it changes the key even where
    // text() gives the same string.
    if (Loc* loc = Loc::get()) key = look_mix_text(key, loc->active());
    touch_cache->set_look(key);

    uint64_t stick = look_mix(LOOK_SEED, joystick->position);
    stick = look_mix(stick, joystick->knob);
    stick = look_mix(stick, joystick->idx);
    stick = look_mix(stick, joystick->radius);
    stick = look_mix(stick, joystick->modulate);
    stick = look_mix(stick, joystick->visible);
    stick_cache->set_look(stick);
    Vec2 reach{joystick->drawn_reach(), joystick->drawn_reach()};
    stick_cache->set_area({joystick->position - reach, reach * 2});
}

void UIManager::_controls_rule() {
    Game* g = game.get();
    bool hide = g->cutscene || g->dialogue_open() || pause_shown() || minigame_open() ||
                (complete_box && complete_box->visible);
    // Equality means the current state contradicts the wanted one, for example visible while hide
    // is true. Acting only then releases the inputs once per change and not on each call.
    if (controls_visible() == hide) set_controls_visible(!hide);
}

} // namespace pexo
