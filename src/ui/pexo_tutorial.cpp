/*
 * Puts a modal card over whatever is on screen and runs it until a button or a cancel press ends
 * it. open() hangs the card under the tree's root; ready() then notes the pause state, loads the
 * pictures and calls _build() for the controls and _layout() for their sizes, in that order, since
 * each step uses what the one before made. process() lays the card out again when the viewport
 * changes, steps the animation and listens for input. Both buttons end in close(), which records,
 * restores the pause state, signals and frees. shown() holds the one handle that all cards share.
 */
#include "ui/pexo_tutorial.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/input_manager.h"
#include "core/party_kinds.h"
#include "core/save_manager.h"
#include "core/services.h"
#include "core/tutorials.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/gfx/texture.h"
#include "engine/os.h"
#include "engine/tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/cached_control.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/translation.h"
#include "engine/window.h"
#include "game/game.h"
#include "ui/fx.h"
#include "ui/settings_panel.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {

constexpr Color DIM{0.03f, 0.01f, 0.06f, 0.72f};
constexpr Color TAG_COLOR{1, 1, 1, 0.75f};
constexpr Color TITLE_COLOR{1, 0.95f, 0.85f};
constexpr Color TEXT_COLOR{1, 0.98f, 0.96f};
constexpr Color CHIP_COLOR{0.2f, 0.42f, 1.0f, 0.9f};
constexpr Color DARK_TEXT{0.08f, 0.03f, 0.1f};
constexpr Color OTHER_COLOR{0.36f, 0.86f, 0.95f};
constexpr Vec2 STAGE{300, 380};
constexpr Vec2 ANIM{300, 352};
// Centred for the full stage width: 80 + 140 / 2 = 150, half of 300. _layout() works out x again
// for a narrower stage and keeps the y and the size.
constexpr Rect2 STAGE_SHADOW{{80, 334}, {140, 22}};
constexpr Vec2 MAIN_SIZE{220, 64};
// CARD_MARGIN_X must equal the left plus right content margins that _build() gives the card's
// style (30 and 34), because _layout() subtracts it to find the room left for stage and text.
constexpr float STAGE_GAP = 30, CARD_MARGIN_X = 30 + 34, MIN_TEXT_W = 360, MIN_STAGE_W = 180;
constexpr float TEXT_W = 560, SKIP_H = 64, EDGE = 32, BUMP = 1.05f, BUMP_TIME = 0.18f;
constexpr float POP_FROM = 0.92f, POP_TIME = 0.24f;

struct KindColor {
    std::string_view kind;
    Color c;
};
constexpr std::array<KindColor, 6> COLORS{{{"orig", {1.0f, 0.45f, 0.72f}},
                                           {"tech", {1.0f, 0.76f, 0.18f}},
                                           {"sport", {0.95f, 0.3f, 0.34f}},
                                           {"power", {1.0f, 0.56f, 0.16f}},
                                           {"mini", {0.42f, 0.82f, 0.34f}},
                                           {"chaos", {0.66f, 0.42f, 0.98f}}}};

// The "orig" row has to stay first, because info() falls back to it. The frame names are picture
// file names in the kind's own folder, played in this order; a name may repeat to hold or return
// to a pose.
const std::array<PexoTutorial::Info, 6> INFO_ROWS{{
    {"orig",
     "Stoß",
     "Pexo stößt blitzschnell nach vorn: Der Stoß betäubt Roboter und zerlegt rissige Kisten. Ein Sprung "
     "auf den Kopf eines Roboters betäubt ihn auch.",
     "Aktion = Stoß",
     {"idle0", "dash", "push", "dash"}},
    {"tech",
     "Reparieren",
     "Technik-Pexo repariert Terminals, Schlösser und Maschinen – einfach davorstellen und loslegen. Das "
     "kann nur sie!",
     "Aktion = Reparieren",
     {"idle0", "repair", "repair", "happy"}},
    {"sport",
     "Schnell & sprunggewaltig",
     "Sport-Pexo ist die Schnellste im Team, springt in der Luft ein zweites Mal und stößt sich von Wänden "
     "ab. Einmal pro Sprung schafft sie sogar einen Dash in der Luft.",
     "Springen (2×) = Doppelsprung · Aktion = Dash",
     {"idle0", "dash", "djump", "walljump"}},
    {"mini",
     "Winzig",
     "Mini-Pexo passt durch Lüftungsschächte und erreicht versteckte Schalter, an die sonst niemand "
     "herankommt.",
     "Aktion am Schacht = hineinkriechen",
     {"idle0", "run0", "special", "run2"}},
    {"power",
     "Superstark",
     "Power-Pexo hebt und wirft schwere Kisten, schiebt schwere Blöcke und zertrümmert rissige Wände. Und "
     "sie hat einen Schild!",
     "Aktion = Heben / Werfen / Schild",
     {"idle0", "special", "special", "idle1"}},
    {"chaos",
     "Konfettibombe",
     "Chaos-Pexo wirft Konfettibomben: Die lenken Roboter ab und lösen Kettenreaktionen aus. Ein bisschen "
     "Chaos hilft immer.",
     "Aktion = Konfettibombe",
     {"idle0", "special", "idle1", "special"}},
}};

// A handle rather than a raw pointer, shared through a function-local static. ready() sets it and
// exit_tree() clears it.
Handle<PexoTutorial>& shown() {
    static Handle<PexoTutorial> h;
    return h;
}

void play(const char* id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}

Label* text(Node* parent, const std::string& s, int size, Color c, int outline = 0) {
    auto l = UITheme::label(s, size, c, outline);
    l->mouse_filter = Control::MouseFilter::Ignore;
    return static_cast<Label*>(parent->add_child(std::move(l)));
}

StyleBoxRef box(Color bg, float radius, Color border = {}, float border_w = 0) {
    auto s = std::make_shared<UiStyleBox>();
    s->bg_color = bg;
    s->corner_radius = radius;
    s->border_color = border;
    s->border_width = border_w;
    return s;
}

// The main button in the kind's colour, with dark text on the fill.
void style_main(TapButton& b, Color c) {
    // With draw_fill off only the border is drawn, which the focus look uses as a bright ring
    // without a fill of its own.
    auto look = [&](Color fill, bool draw_fill, Color border) {
        auto s = box(fill, 18, border, 2);
        s->draw_center = draw_fill;
        s->set_content_margins(22, 22, 6, 6);
        return s;
    };
    Color white40{1, 1, 1, 0.4f};
    b.add_stylebox_override("normal", look(c, true, white40));
    b.add_stylebox_override("hover", look(UITheme::lighten(c, 0.08f), true, white40));
    // The pressed fills are darkened by 0.35, so those two states get white text below while the
    // others keep the dark text.
    b.add_stylebox_override("pressed", look(UITheme::darken(c, 0.35f), true, white40));
    b.add_stylebox_override("hover_pressed", look(UITheme::darken(c, 0.35f), true, white40));
    b.add_stylebox_override("focus", look(c, false, {1, 1, 1, 0.85f}));
    for (const char* k : {"font_color", "font_hover_color", "font_focus_color"})
        b.add_color_override(k, DARK_TEXT);
    for (const char* k : {"font_pressed_color", "font_hover_pressed_color"})
        b.add_color_override(k, {1, 1, 1, 1});
    b.add_constant_override("outline_size", 0);
}

} // namespace

const std::array<PexoTutorial::Info, 6>& PexoTutorial::INFO() {
    return INFO_ROWS;
}

// An unknown kind gets the "orig" row, so callers always have a valid reference, and it lives as
// long as the program.
const PexoTutorial::Info& PexoTutorial::info(std::string_view k) {
    for (const Info& i : INFO_ROWS)
        if (i.kind == k) return i;
    return INFO_ROWS[0];
}

Color PexoTutorial::color_for(std::string_view k) {
    for (const KindColor& c : COLORS)
        if (c.kind == k) return c.c;
    return OTHER_COLOR;
}

// Turns the device's safe area from window pixels into viewport units. With a viewport 1280 wide
// in a window 2560 wide, k is 0.5, so a left inset of 100 pixels becomes 50. The horizontal scale
// is used for all four sides.
std::array<float, 4> PexoTutorial::insets(Vec2 viewport) {
    std::array<float, 4> m{};
    if (Os::has_feature("mobile")) {
        Vec2 screen = viewport;
        // Without an open window the screen size stays equal to the viewport, so k is 1 and the
        // insets pass through unscaled.
        if (App* app = App::current(); app && app->window().is_open()) screen = app->window().size();
        if (screen.x > 0) {
            float k = viewport.x / screen.x;
            SafeArea a = Os::safe_area();
            m = {a.left * k, a.top * k, a.right * k, a.bottom * k};
        }
    }
    // Minimum margins that hold on every platform: 16 at the sides, 10 at top and bottom. Off
    // mobile these are the whole result.
    m[0] = std::max(m[0], 16.0f), m[2] = std::max(m[2], 16.0f);
    m[1] = std::max(m[1], 10.0f), m[3] = std::max(m[3], 10.0f);
    return m;
}

PexoTutorial::PexoTutorial(std::string k, bool force)
    : ScreenLayer(LAYER, "PexoTutorial"), kind(std::move(k)), forced(force) {
    // ready() pauses the tree, and the card must go on processing in that paused tree to animate
    // and to react to the press that closes it.
    process_mode = ProcessMode::Always;
    // The paused world beneath the dim is drawn once and shown from its picture.
    keeps_below = true;
}

// A host outside a tree becomes the parent itself. The raw pointer is taken before the move
// empties the unique_ptr; the parent owns the card from then on, so callers must not delete it.
PexoTutorial* PexoTutorial::open(Node& host, const std::string& k, bool force) {
    Tree* t = host.tree();
    Node* top = t ? t->root() : &host;
    auto card = std::make_unique<PexoTutorial>(k, force);
    auto* raw = card.get();
    top->add_child(std::move(card));
    return raw;
}

void PexoTutorial::install() {
    // Passing true marks a replay: _build() then leaves out the skip button and changes the tag
    // and the main button's text.
    SettingsPanel::tutorial_opener() = [](SettingsPanel& panel, const std::string& k) {
        open(panel, k, true);
    };
}

void PexoTutorial::bind(Game& game) {
    game.open_tutorial = [](Game& g, const std::string& k) -> Node* { return open(g, k, false); };
}

PexoTutorial* PexoTutorial::current() {
    return shown().get();
}

// An explicitly set store wins over the services' one. The result can be null, in which case the
// card still works but records nothing.
SaveManager* PexoTutorial::_saves() const {
    if (saves) return saves;
    Services* sv = Services::get();
    return sv ? &sv->saves : nullptr;
}

void PexoTutorial::ready() {
    ScreenLayer::ready();
    shown() = handle_as<PexoTutorial>();
    // process() copies the epoch again each frame, so a change of language gives the kept picture
    // below a new key.
    below_key = Translation::epoch();
    Tree* t = tree();
    // Read before the tree is paused; the other way round, close() would restore a pause that the
    // card itself had made.
    was_paused = t && t->paused;
    if (t) t->paused = true;
    // Input held at the moment of opening is let go, so it doesn't stay pressed while the card is
    // up.
    if (InputManager* in = InputManager::get()) in->release_all();
    // A missing frame picture is left out.
    for (std::string_view f : info(kind).frames) {
        std::string path = "assets/chars/" + kind + "/" + std::string(f) + ".png";
        if (Files::exists(Files::content_path(path)))
            if (auto tex = Texture::load(path)) frames.push_back(tex);
    }
    // The frames must be loaded by now, since _build() shows the first one, and _layout() needs
    // the controls that _build() creates.
    _build();
    _layout();
    play("switch");
}

void PexoTutorial::_build() {
    const Info& in = info(kind);
    Color c = color_for(kind);
    root = add<Control>("Root");
    root->theme = UITheme::make();
    root->set_anchors_preset(Control::LayoutPreset::FullRect);
    root->mouse_filter = Control::MouseFilter::Ignore;
    auto* dim = root->add<ColorRect>(DIM);
    dim->set_name("Dim");
    dim->set_anchors_preset(Control::LayoutPreset::FullRect);
    // The dim takes the pointer input that misses the card, so nothing beneath can be tapped,
    // while root and the texts let it through.
    dim->mouse_filter = Control::MouseFilter::Stop;

    // The card changes only when a button does, so it is shown from a kept picture; the little
    // animation is drawn over it.
    auto* picture = root->add<CachedControl>("CardPicture");
    picture->set_anchors_preset(Control::LayoutPreset::FullRect);
    card = picture->add<PanelContainer>();
    card->set_name("Card");
    auto style = UITheme::glass_panel(30);
    style->border_color = c;
    style->shadow_color = c.with_alpha(0.3f);
    style->set_content_margins(30, 34, 26, 26);
    card->add_stylebox_override("panel", style);
    auto* row = card->add<HBoxContainer>();
    row->add_constant_override("separation", STAGE_GAP);

    // the stage with the kind's little animation
    auto* stage = stage_ = row->add<PanelContainer>();
    stage->set_name("Stage");
    stage->custom_minimum_size = STAGE;
    stage->size_flags_vertical = Control::SIZE_SHRINK_CENTER;
    // The fill is a darkened mix of the kind's colour. For "orig" (1, 0.45, 0.72) it comes to
    // about (0.35, 0.11, 0.37), with the lift of 0.08 keeping some blue in kinds that have little.
    stage->add_stylebox_override(
        "panel", box({0.35f * c.r, 0.25f * c.g, 0.4f * c.b + 0.08f, 0.95f}, 22, c.with_alpha(0.55f), 2));
    auto* stage_area = stage->add<Control>("StageArea");
    stage_area->mouse_filter = Control::MouseFilter::Ignore;
    auto* soft = soft_ = stage_area->add<PanelContainer>();
    soft->set_name("Soft");
    soft->mouse_filter = Control::MouseFilter::Ignore;
    // A radius of half the height, 22 / 2 = 11, rounds the ends fully, which makes the strip read
    // as a soft shadow.
    soft->add_stylebox_override("panel", box({0, 0, 0, 0.35f}, STAGE_SHADOW.size.y / 2));
    soft->set_rect(STAGE_SHADOW);
    anim = stage_area->add<TextureRect>();
    anim->set_name("Anim");
    anim->live_in_picture = true;
    anim->stretch_mode = TextureRect::Stretch::KeepAspectCentered;
    anim->expand = true;
    anim->set_rect({{0, 0}, ANIM});
    // With no picture loaded the stage stays empty, and process() skips the animation on the same
    // test.
    if (!frames.empty()) anim->texture = frames[0];

    // the texts and buttons
    auto* col = row->add<VBoxContainer>();
    text_col_ = col;
    col->add_constant_override("separation", 10);
    col->custom_minimum_size = {TEXT_W, 0};
    col->size_flags_horizontal = Control::SIZE_EXPAND_FILL;
    tag = text(col, forced ? "Pexo-Tutorial" : "Neu im Team!", 22, TAG_COLOR);
    tag->set_name("Tag");
    text(col, std::string(PartyKinds::display_name(kind)), 46, c, 8)->set_name("Name");
    text(col, std::string(in.title), 30, TITLE_COLOR)->set_name("Title");
    body_ = text(col, std::string(in.text), 26, TEXT_COLOR);
    body_->set_name("Text");
    body_->autowrap = true;
    body_->custom_minimum_size = {TEXT_W, 0};
    auto* chip = col->add<PanelContainer>();
    chip->set_name("Hint");
    chip->size_flags_horizontal = Control::SIZE_SHRINK_BEGIN;
    auto chip_style = box(CHIP_COLOR, 18);
    chip_style->set_content_margins(18, 18, 8, 8);
    chip->add_stylebox_override("panel", chip_style);
    text(chip, std::string(in.hint), 24, {1, 1, 1, 1});
    auto* spacer = col->add<Control>("Spacer");
    // Takes up the spare height of the column, which pushes the buttons to the bottom edge however
    // short the text is.
    spacer->size_flags_vertical = Control::SIZE_EXPAND_FILL;
    spacer->custom_minimum_size = {0, 8};
    auto* buttons = col->add<HBoxContainer>();
    buttons_ = buttons;
    buttons->add_constant_override("separation", 16);
    buttons->alignment = BoxContainer::Align::End;
    // skip_button stays null on a replayed card, so code that uses it has to check first.
    if (!forced) {
        skip_button = buttons->add<TapButton>("Alle Tutorials überspringen");
        skip_button->set_name("Skip");
        skip_button->custom_minimum_size = {0, SKIP_H};
        skip_button->add_font_size_override("font_size", 22);
        skip_button->focus_mode = Control::FocusMode::All;
        skip_button->pressed.connect(skip_button->handle(), [this] { skip_all(); });
    }
    main_button = buttons->add<TapButton>(forced ? "Schließen" : "Los geht's!");
    main_button->set_name("Main");
    main_button->custom_minimum_size = MAIN_SIZE;
    main_button->add_font_size_override("font_size", 26);
    main_button->focus_mode = Control::FocusMode::All;
    style_main(*main_button, c);
    main_button->pressed.connect(main_button->handle(), [this] { close(); });
}

// Shares the card's width between stage and text. At a viewport 800 wide with side insets of 16, w
// is 800 - 32 - 32 = 736. If the buttons need 420, the stage gets 736 - 64 - 30 - 420 = 222 and
// the text the remaining 420. On a wide screen w stops at 1000, the stage at 300 and the text at
// 560.
void PexoTutorial::_layout() {
    if (!card) return;
    Vec2 v = Control::viewport_size();
    // Remembered so that process() lays out again only when the viewport differs. It starts at
    // (-1, -1), which matches no real size.
    laid_out_for_ = v;
    auto [left, top, right, bottom] = insets(v);
    float w = std::min(MAX_W, v.x - left - right - EDGE);
    // A narrow screen narrows the stage and the text before the card outgrows its safe area.
    float need = std::max(MIN_TEXT_W, buttons_->get_combined_minimum_size().x);
    float stage_w = std::clamp(w - CARD_MARGIN_X - STAGE_GAP - need, MIN_STAGE_W, STAGE.x);
    stage_->custom_minimum_size = {stage_w, STAGE.y};
    anim->set_rect({{0, 0}, {stage_w, ANIM.y}});
    // Centres the shadow under the narrowed stage: at a width of 222, x is (222 - 140) / 2 = 41.
    soft_->set_rect({{(stage_w - STAGE_SHADOW.size.x) / 2, STAGE_SHADOW.pos.y}, STAGE_SHADOW.size});
    float text_w = std::clamp(w - stage_w - STAGE_GAP - CARD_MARGIN_X, MIN_TEXT_W, TEXT_W);
    text_col_->custom_minimum_size = {text_w, 0};
    body_->custom_minimum_size = {text_w, 0};
    card->custom_minimum_size = {w, 0};
    Vec2 area{v.x - left - right, v.y - top - bottom};
    // Twice: the wrapped text knows its height only once the card has its width.
    for (int pass = 0; pass < 2; ++pass) {
        Vec2 min = card->get_combined_minimum_size();
        // If the content needs more than w, the card grows to fit it and is still centred in the
        // safe area.
        Vec2 size{std::max(w, min.x), min.y};
        card->set_rect({{left + (area.x - size.x) / 2, top + (area.y - size.y) / 2}, size});
        root->update_layout_from_top();
    }
}

void PexoTutorial::process(float dt) {
    ScreenLayer::process(dt);
    below_key = Translation::epoch();
    if (Control::viewport_size() != laid_out_for_) _layout();
    if (focus_pending_) {
        // One frame after opening, once the card is laid out.
        focus_pending_ = false;
        // The pop-in and the focus wait for the first process() call, and focus_pending_ makes
        // sure they happen once.
        Fx::pop_in(card, POP_FROM, POP_TIME);
        if (main_button) main_button->grab_focus();
    }
    if (!frames.empty()) {
        frame_t_ += dt;
        // A loop rather than a single test, so a long frame skips ahead correctly: a dt of 1.2
        // from zero advances two pictures and leaves 0.1 for the next call.
        while (frame_t_ >= FRAME_TIME) {
            frame_t_ -= FRAME_TIME;
            // Wraps at the number of pictures that were loaded, which can be fewer than the four
            // names in the row.
            fi = (fi + 1) % frames.size();
            anim->texture = frames[fi];
            Fx::bump(anim, BUMP, BUMP_TIME);
        }
    }
    InputManager* in = InputManager::get();
    Tree* t = tree();
    // Once close() has run, the node lives on until it is freed, and it must not react to input in
    // that time.
    if (!in || !t || closing_) return;
    // The GUI takes its step before took_action is asked, so a cancel press that a control has
    // used doesn't also close the card. "pause" closes it regardless. If that step already pressed
    // a button of the card, the second close() returns at once.
    Gui::_frame(*t);
    if (in->just("pause") || (in->just("ui_cancel") && !Gui::took_action("ui_cancel"))) close();
}

// Marks all kinds first, then closes the usual way, so the pause state and the closed signal are
// handled in one place.
void PexoTutorial::skip_all() {
    if (SaveManager* s = _saves()) Tutorials::mark_all(*s);
    close();
}

void PexoTutorial::close() {
    // The button, the pause key and skip_all() can all arrive here, and the work below must happen
    // once.
    if (closing_) return;
    closing_ = true;
    play("menu");
    if (SaveManager* s = _saves()) Tutorials::mark_seen(*s, kind);
    // Restored before closed is emitted, so listeners already see the pause state from before the
    // card. The node is freed last and deferred, because this may run inside a press handler of
    // its own button.
    if (Tree* t = tree()) t->paused = was_paused;
    closed.emit();
    queue_free();
}

void PexoTutorial::exit_tree() {
    // Clears the shared handle only if it still names this card; a newer card may have taken it
    // over in ready(), and current() must go on finding that one.
    if (shown().get() == this) shown().reset();
    ScreenLayer::exit_tree();
}

} // namespace pexo
