/*
 * Builds a full-screen language choice, lets the player move a selection between two cards and
 * confirms one of them. ready builds the controls, selects a starting card, lays everything out
 * and then starts the entrance animation, in that order. Taps and the accept action both end in
 * pick, which sets done and starts _pick_run; from then on hover scaling, the pulse and key input
 * have no effect. cards, holders_ and card_tweens_ are keyed by language code, and sel names the
 * selected card.
 */
#include "ui/language_picker.h"

#include "core/audio_manager.h"
#include "core/loc.h"
#include "engine/gfx/texture.h"
#include "engine/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

#include <cmath>

namespace pexo {

namespace {

constexpr const char* BG_PICTURE = "assets/ui/loading_bg.png";
constexpr const char* FLAG_PICTURE = "assets/ui/flag_%s.png";
constexpr Color BG_TINT{0.55f, 0.48f, 0.66f};
constexpr float PANEL_GAP = 22, CARD_GAP = 40, CARD_INNER_GAP = 14;
constexpr Vec2 FLAG_SIZE{180, 120};

// Font size, colour and outline width of one label, handed on to UITheme::label.
struct Text {
    int size;
    Color color;
    int outline;
};
constexpr Text TITLE_TEXT{38, {1, 0.86f, 0.98f}, 8};
constexpr Text NOTE_TEXT{20, {1, 1, 1, 0.7f}, 0};
constexpr Text NAME_TEXT{36, {1, 1, 1}, 6};

struct Lang {
    const char* code;
    const char* name;
};
constexpr Lang LANG_NAMES[] = {{"de", "Deutsch"}, {"en", "English"}};

struct CardLook {
    Color border;
    float width;
    Color fill;
};
constexpr float CARD_RADIUS = 26;
constexpr CardLook SELECTED{{0.45f, 0.95f, 1.0f}, 5, {0.2f, 0.08f, 0.32f, 0.95f}};
constexpr Color OTHER_BORDER{0.78f, 0.66f, 1.0f};
constexpr float OTHER_DARKEN = 0.25f, HOVER_LIGHTEN = 0.1f;
// The border colour is left empty here; style_card fills it with the darkened OTHER_BORDER.
constexpr CardLook OTHER{{}, 3, {0.1f, 0.05f, 0.2f, 0.9f}};
constexpr Color PRESSED_FILL{1.0f, 0.42f, 0.85f, 0.5f};

struct CardScale {
    float to, seconds;
};
constexpr CardScale HOVER{1.04f, 0.12f}, UNHOVER{1.0f, 0.12f}, DOWN{0.95f, 0.12f};
constexpr float PICK_SCALE = 1.08f;
// Radians per second, so one full pulse takes 2 pi / 3, about 2.1 seconds.
constexpr float PULSE_RATE = 3.0f;

constexpr float GLASS_FADE = 0.25f, GLASS_GROW = 0.4f, GLASS_FROM = 0.88f;
// Each later card waits CARD_STAGGER longer: the first fades in from 0.15 to 0.40 seconds, the
// second from 0.25 to 0.50.
constexpr float CARD_FADE = 0.25f, CARD_DELAY = 0.15f, CARD_STAGGER = 0.1f;

constexpr const char* SELECT_SOUND = "menu";

// An unknown code gives an empty name, not null, so the result can always be turned into a
// std::string.
const char* lang_name(std::string_view code) {
    for (const Lang& l : LANG_NAMES)
        if (code == l.code) return l.name;
    return "";
}

std::unique_ptr<Label> fixed_label(const std::string& text, const Text& look) {
    auto l = UITheme::label(text, look.size, look.color, look.outline);
    // Written in both languages already.
    l->auto_translate = false;
    // The label lies on top of a card or the panel, so it must let the pointer through to what is
    // behind it.
    l->mouse_filter = Control::MouseFilter::Ignore;
    l->horizontal_alignment = HAlign::Center;
    return l;
}

void play_select() {
    if (AudioManager* a = AudioManager::get()) a->play(SELECT_SOUND);
}

void style_card(TapButton& card, bool selected) {
    CardLook look = selected ? SELECTED : OTHER;
    if (!selected) look.border = UITheme::darken(OTHER_BORDER, OTHER_DARKEN);
    auto normal = UITheme::neon_box(CARD_RADIUS, look.border, look.fill);
    normal->border_width = look.width;
    // Hover and pressed start as copies of the normal box, so they share its border and radius
    // while their fill can change without touching it.
    auto hover = normal->duplicate();
    hover->bg_color = UITheme::lighten(look.fill, HOVER_LIGHTEN);
    auto pressed = normal->duplicate();
    pressed->bg_color = PRESSED_FILL;
    card.add_stylebox_override("normal", normal);
    card.add_stylebox_override("hover", hover);
    card.add_stylebox_override("pressed", pressed);
    card.add_stylebox_override("hover_pressed", pressed->duplicate());
}

std::string flag_picture(std::string_view code) {
    char path[64];
    // The view is copied into a std::string because %s needs a terminating zero, which a
    // string_view does not promise. The path is cut off if it exceeds 63 characters.
    std::snprintf(path, sizeof path, FLAG_PICTURE, std::string(code).c_str());
    return path;
}

} // namespace

std::vector<std::string> LanguagePicker::pictures() {
    std::vector<std::string> out{BG_PICTURE};
    for (std::string_view code : CODES)
        out.push_back(flag_picture(code));
    return out;
}

LanguagePicker::LanguagePicker() : Control("LanguagePicker") {
    set_anchors_preset(LayoutPreset::FullRect);
    mouse_filter = MouseFilter::Stop;
    // Holds the focus so ui_left, ui_right and ui_accept reach it: the cards themselves take none.
    focus_mode = FocusMode::All;
}

// The map compares with std::less<>, so a string_view can be looked up without building a string.
// Returns null for an unknown code.
Control* LanguagePicker::holder(std::string_view code) const {
    auto it = holders_.find(code);
    return it == holders_.end() ? nullptr : it->second;
}

void LanguagePicker::ready() {
    Control::ready();
    // Must run before select, which ignores codes that have no entry in cards yet.
    _build();
    Loc* loc = Loc::get();
    select(loc ? loc->current() : std::string(CODES[0]), false);
    // sel is still empty if the stored language has no card, and then the first code is taken.
    // Both calls pass false, so opening the picker makes no sound.
    if (sel.empty()) select(CODES[0], false);
    // The entrance and the scaling read control sizes for their pivots, so the layout has to be
    // settled first.
    update_layout({{}, viewport_size()});
    _entrance();
    grab_focus();
}

void LanguagePicker::_build() {
    // The panel and its background.
    theme = UITheme::make();
    offset_left = offset_top = offset_right = offset_bottom = 0;
    auto* bg = add<TextureRect>();
    bg->set_name("Background");
    bg->texture = Texture::load(BG_PICTURE);
    bg->stretch_mode = TextureRect::Stretch::KeepAspectCovered;
    bg->expand = true;
    bg->set_anchors_preset(LayoutPreset::FullRect);
    bg->self_modulate = BG_TINT;

    auto* centre = add<CenterContainer>();
    centre->set_anchors_preset(LayoutPreset::FullRect);
    centre->mouse_filter = MouseFilter::Ignore;
    auto* glass = centre->add<PanelContainer>();
    glass->set_name("Glass");
    glass->add_stylebox_override("panel", UITheme::glass_panel());
    glass->mouse_filter = MouseFilter::Ignore;
    glass_ = glass;
    auto* column = glass->add<VBoxContainer>();
    column->add_constant_override("separation", PANEL_GAP);
    column->mouse_filter = MouseFilter::Ignore;
    auto* title = static_cast<Label*>(column->add_child(fixed_label(TITLE, TITLE_TEXT)));
    title->set_name("Title");

    // The cards.
    auto* row = column->add<HBoxContainer>();
    row->set_name("Cards");
    row->add_constant_override("separation", CARD_GAP);
    row->size_flags_horizontal = SIZE_SHRINK_CENTER;
    row->mouse_filter = MouseFilter::Ignore;
    for (std::string_view code_v : CODES) {
        std::string code(code_v);
        // The row places the holder, and the card fills it. Hover, press and pick scaling act on
        // the holder, the pulse on the card's modulate.
        auto* hold = row->add<Control>("card_" + code);
        hold->custom_minimum_size = CARD_SIZE;
        hold->mouse_filter = MouseFilter::Ignore;
        auto* card = hold->add<TapButton>();
        card->set_name("lang_" + code);
        card->set_anchors_preset(LayoutPreset::FullRect);
        card->focus_mode = FocusMode::None;
        card->auto_translate = false;
        auto* inner = card->add<CenterContainer>();
        inner->set_anchors_preset(LayoutPreset::FullRect);
        inner->mouse_filter = MouseFilter::Ignore;
        auto* stack = inner->add<VBoxContainer>();
        stack->add_constant_override("separation", CARD_INNER_GAP);
        stack->mouse_filter = MouseFilter::Ignore;
        auto* flag = stack->add<TextureRect>();
        flag->set_name("Flag");
        flag->texture = Texture::load(flag_picture(code));
        flag->stretch_mode = TextureRect::Stretch::KeepAspectCentered;
        flag->custom_minimum_size = FLAG_SIZE;
        flag->expand = true;
        auto* name = static_cast<Label*>(stack->add_child(fixed_label(lang_name(code), NAME_TEXT)));
        name->set_name("Name");

        Handle<Node> me = handle();
        // The lambdas capture code by value, since the loop's string is gone by the time a signal
        // fires.
        card->mouse_entered.connect(me, [this, code] { _scale_card(code, HOVER.to, HOVER.seconds); });
        card->mouse_exited.connect(me, [this, code] { _scale_card(code, UNHOVER.to, UNHOVER.seconds); });
        card->button_down.connect(me, [this, code] { _scale_card(code, DOWN.to, DOWN.seconds); });
        card->button_up.connect(me, [this, code, card] {
            // A release over the card returns to the hover size 1.04, one outside it to 1.0.
            CardScale back = card->is_hovered() ? HOVER : UNHOVER;
            _scale_card(code, back.to, back.seconds);
        });
        card->pressed.connect(me, [this, code] { pick(code); });
        cards[code] = card;
        holders_[code] = hold;
    }

    auto* note = static_cast<Label*>(column->add_child(fixed_label(NOTE, NOTE_TEXT)));
    note->set_name("Note");
}

void LanguagePicker::_entrance() {
    // The glass pops in from small.
    glass_->pivot_offset = glass_->get_size() * 0.5f;
    glass_->modulate.a = 0.0f;
    glass_->scale = {GLASS_FROM, GLASS_FROM};
    Tween& tw = glass_->create_tween();
    tw.tween_opacity(glass_, 1.0f, GLASS_FADE);
    tw.parallel().tween_scale(glass_, {1, 1}, GLASS_GROW).set_trans(Trans::Back).set_ease(Ease::Out);
    int i = 0;
    for (std::string_view code : CODES) {
        Control* h = holder(code);
        // holder cannot return null here: _build filled holders_ from the same CODES.
        h->modulate.a = 0.0f;
        h->create_tween().tween_opacity(h, 1.0f, CARD_FADE).set_delay(CARD_DELAY + CARD_STAGGER * i++);
    }
}

void LanguagePicker::select(std::string_view code, bool sound) {
    // An unknown code leaves selection, styles and sound as they were.
    if (!cards.contains(code)) return;
    sel = std::string(code);
    for (auto& [c, card] : cards) {
        style_card(*card, c == sel);
        // Clears the pulse tint from the card that loses the selection, which process no longer
        // updates. The alpha is carried over.
        card->modulate = Color{1, 1, 1, card->modulate.a};
    }
    if (sound) play_select();
}

void LanguagePicker::pick(std::string_view code) {
    if (done || !cards.contains(code)) return;
    // Set before the coroutine starts, so a second tap or accept during the animation returns
    // above and chosen is emitted once.
    done = true;
    // The code is copied because the view may point into sel, as it does from gui_input, and
    // select assigns sel while the coroutine runs.
    start(_pick_run(std::string(code)));
}

Task LanguagePicker::_pick_run(std::string code) {
    // Take the language at once, then let the card bounce and fade out.
    select(code);
    if (Loc* loc = Loc::get()) loc->set_language(code);
    Control* h = holder(code);
    // A hover or press tween may still be running on this holder and would fight over its scale.
    // The lookup adds an empty handle if the card never had one. New ones cannot start, as
    // _scale_card returns once done is set.
    if (Tween* old = card_tweens_[code].get()) old->kill();
    h->pivot_offset = h->get_size() * 0.5f;
    Tween& grow = create_tween();
    grow.tween_scale(h, {PICK_SCALE, PICK_SCALE}, PICK_GROW).set_trans(Trans::Back).set_ease(Ease::Out);
    grow.tween_scale(h, {1, 1}, PICK_RETURN).set_trans(Trans::Back).set_ease(Ease::Out);
    // Waits for both scale steps, 0.1 and 0.12 seconds, before the 0.25 second fade; listeners of
    // chosen hear of the pick after about 0.47 seconds.
    co_await grow;
    co_await create_tween().tween_opacity(this, 0.0f, PICK_FADE);
    chosen.emit(code);
}

// Replaces the card's running tween with a new one that starts from the scale reached so far, so
// quick changes between hover and press do not jump. The handle is stored for the next call, or
// _pick_run, to stop it.
void LanguagePicker::_scale_card(std::string_view code, float to, float seconds) {
    if (done) return;
    Control* h = holder(code);
    if (!h || !h->is_inside_tree()) return;
    auto& slot = card_tweens_[std::string(code)];
    if (Tween* old = slot.get()) old->kill();
    h->pivot_offset = h->get_size() * 0.5f;
    Tween& tw = h->create_tween();
    tw.tween_scale(h, {to, to}, seconds).set_trans(Trans::Quad).set_ease(Ease::Out);
    slot = tw.handle();
}

void LanguagePicker::process(float dt) {
    Control::process(dt);
    t += dt;
    // The selected card pulses.
    if (done) return;
    auto it = cards.find(sel);
    if (it == cards.end()) return;
    // Shifts the sine from -1..1 to 0..1 as the blend weight. At weight 1 the tint is PULSE_TINT
    // with red 0.85, at 0 it is white, so only red changes.
    float w = 0.5f + 0.5f * std::sin(PULSE_RATE * t);
    Color tint = Color{1, 1, 1}.lerp(PULSE_TINT, w);
    it->second->modulate = Color{tint.r, tint.g, tint.b, it->second->modulate.a};
}

void LanguagePicker::gui_input(UiEvent& e) {
    // Left, right and accept only; every other event passes on.
    if (e.type != UiEvent::Type::Action) return;
    if (e.action != "ui_left" && e.action != "ui_right" && e.action != "ui_accept") return;
    // The event is consumed before the checks below, so releases, and presses after a pick, do not
    // travel on to other controls either.
    accept_event();
    if (!e.pressed || done) return;
    if (e.action == "ui_left")
        select(CODES[0]);
    else if (e.action == "ui_right")
        select(CODES[1]);
    else
        pick(sel);
}

} // namespace pexo
