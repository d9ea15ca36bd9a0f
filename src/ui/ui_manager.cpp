/*
 * Builds the HUD, fills it from the game state and keeps it laid out from frame to frame. ready()
 * creates the controls; refresh_all() then copies hearts, mission, team and wallet into them,
 * while process() runs the message countdowns, visibility and positions. Both do nothing until a
 * game is set and the controls are built. The messages and the flash share this split: a call sets
 * text, timer or colour, and process() fades it out afterwards. The top bar is shown from cached
 * pictures, so a change in what its own controls draw must reach the key made in _top_bar_look().
 */
#include "ui/ui_manager.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/dev_mode.h"
#include "core/json_read.h"
#include "core/loc.h"
#include "core/outfits_data.h"
#include "core/party_kinds.h"
#include "core/quest_data.h"
#include "core/services.h"
#include "core/text_format.h"
#include "engine/gfx/camera_2d.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "engine/os.h"
#include "engine/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/cached_control.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "game/character_switcher.h"
#include "game/companion_ai.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/interaction_system.h"
#include "game/pexo.h"
#include "game/quest_manager.h"
#include "engine/ui/touch_button.h"
#include "ui/fx.h"
#include "ui/joystick.h"
#include "ui/settings_panel.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {

constexpr const char* PORTRAIT_SHADER = "assets/shaders/round_portrait";
// set_picture() fills in the kind, so each kind that can be shown needs a picture under this name.
constexpr const char* PORTRAIT_PICTURE = "assets/ui/portrait_%s.png";
constexpr const char* ICON_PICTURE = "assets/ui/icons/%s.png";
// Borrowed picture for an unfilled team slot. It is drawn in PLACEHOLDER_TINT, and refresh_all()
// clears the slot's kind again so that a tap on it does nothing.
constexpr const char* PLACEHOLDER_KIND = "tech";

constexpr const char* MISSION_HEADER = "★ MISSION";
constexpr const char* PROMPT_PREFIX = "▶ AKTION: ";
// Coins first, then gears, in the order refresh_all() passes them; a translation has to keep that
// order.
constexpr const char* COIN_FORMAT = "● %d   ⚙ %d";
constexpr const char* ICE_MARK = "  ❄";
constexpr const char* UNKNOWN_NAME = "???";
constexpr const char* MAP_TEXT = "Karte";
constexpr const char* SETTINGS_TIP = "Einstellungen";

constexpr const char* DONE_FORMAT = "Kapitel %d geschafft!";
// Filled by show_complete() with six numbers and then the teaser: coins, gears, side quests done
// and in total, outfits owned and in total. The order here and the argument list there must change
// together.
constexpr const char* SUMMARY_FORMAT =
    "Münzen gesammelt: %d\nZahnräder: %d\nNebenaufträge: %d / %d\nOutfits: %d / %d\n\n%s";
constexpr const char* CONTINUE_TEXT = "Weiterspielen";
constexpr const char* MENU_TEXT = "Zum Hauptmenü";

struct Rev2Title {
    int chapter;
    const char* title;
};
// Used when the caller gives no title and the state's story_rev is at least 2. A chapter that is
// not listed falls through to DONE_FORMAT, so chapter 1 reads "Kapitel 1 geschafft!".
constexpr std::array<Rev2Title, 3> REV2_TITLES{{
    {3, "Das Untergrund-Labor geschafft!"},
    {4, "Der Zentralpalast geschafft!"},
    {5, "Die Kontrollzentrale befreit!"},
}};
// Indexed by chapter - 1: the first entry belongs to chapter 1. A chapter outside the list gets no
// teaser.
constexpr std::array<const char*, 5> TEASERS{
    "Weiter geht's: Die Lagerhallen am Hafen!",
    "Weiter geht's: Folge Schatten-Pexos Spur ins Wohnviertel!",
    "Das Kontrollsystem wartet im Zentralpalast...\nWeiter geht's: Über die Dächer zum Palastaufgang!",
    "Die Generatoren sind aus, der Palast ist offen.\nWeiter geht's: Zurück nach Pexo City – zum Marktplatz!",
    "Die Kontrollzentrale ist befreit!\nPexo City feiert – sprich mit Bürgermeister Albrecht über das "
    "Stadtfest.",
};

// Top bar geometry, px inside the root.
constexpr Vec2 HEARTS_POS{24, 16};
constexpr Vec2 HEARTS_MIN{170, 46};
// Heart i is centred at x = 20 + 52 * i, so the third one sits at 124. The outline reaches 16 *
// 1.15 = 18.4 px to each side, which keeps the first heart just inside the left edge.
constexpr float HEART_STEP = 52, HEART_X0 = 20, HEART_Y = 22, HEART_SCALE = 1.15f;
constexpr int HEART_SAMPLES = 40;
constexpr float HEART_LINE = 3, HEART_DOT = 4;
constexpr Vec2 HEART_DOT_AT{-7, -6};
constexpr Color HEART_FULL{1, 0.25f, 0.4f};
constexpr Color HEART_SHINE{1, 0.8f, 0.85f};
constexpr Color HEART_EMPTY{0.25f, 0.2f, 0.25f, 0.8f};
constexpr Color HEART_EDGE{0.2f, 0.02f, 0.08f};

constexpr Vec2 MISSION_POS{20, 68};
constexpr float MISSION_MIN_W = 390, MISSION_TEXT_MIN_W = 290, QUEST_PORTRAIT = 64;
constexpr Color MISSION_GOLD{1, 0.86f, 0.3f};
constexpr Color PINK_RING{1, 0.45f, 0.85f};
constexpr float DEFAULT_RING_W = 0.1f;

constexpr float GROUP_HALF_W = 252, GROUP_TOP = 8, GROUP_BOTTOM = 120;
constexpr Vec2 ACTIVE_POS{10, 0};
constexpr float ACTIVE_SIZE = 92, ACTIVE_RING_W = 0.09f;
constexpr Color ACTIVE_RING{1, 0.42f, 0.85f};
// Centred under the active portrait: 8 + 96 / 2 and 10 + 92 / 2 both give 56. Starting at y 82,
// the pill overlaps the portrait's lowest 10 px.
constexpr Vec2 NAME_POS{8, 82};
constexpr float NAME_W = 96;
constexpr Color PILL_BG{0.75f, 0.15f, 0.5f, 0.95f};
constexpr Vec2 SWITCH_POS{118, 18};
constexpr Vec2 SWITCH_SIZE{72, 60};
constexpr float SLOT_SIZE = 56, SLOT_STEP = 62, SLOT_X = 204, SLOT_Y = 10;
// Eight px wider than the slot on both sides, so the name stays centred under it: 196 + 36 and 204
// + 28 are both 232. Changing SLOT_X or SLOT_SIZE means changing these too.
constexpr float SLOT_NAME_X = 196, SLOT_NAME_Y = 66, SLOT_NAME_W = 72;
// Places the badge over the slot's upper right corner: it spans x 242 to 264 while the slot ends
// at 260, and starts 6 px above it.
constexpr float BADGE_X = 242, BADGE_Y = 4;
constexpr std::array<Color, UIManager::SLOTS> SLOT_RINGS{{
    {0.35f, 0.75f, 1},
    {1, 0.45f, 0.6f},
    {1, 0.6f, 0.25f},
    {0.4f, 0.95f, 0.5f},
    {0.75f, 0.5f, 1},
}};
constexpr float SLOT_OPACITY = 0.95f;
constexpr Color PLACEHOLDER_TINT{0, 0, 0, 0.5f};

constexpr float BAR_LEFT = 460, BAR_RIGHT = 18, BAR_TOP = 14, BAR_BOTTOM = 74, BAR_GAP = 12;
constexpr Color COIN_BG{0.06f, 0.02f, 0.1f, 0.88f};
constexpr Color COIN_GOLD{1, 0.88f, 0.35f};
constexpr Vec2 MAP_SIZE{124, 60};
constexpr Vec2 GEAR_SIZE{62, 60};
constexpr Vec2 DEV_SIZE{118, 60};
constexpr float MINIMAP_W = 290, MINIMAP_TOP = 112;

constexpr Vec2 BADGE_SIZE{22, 22};
constexpr Color BADGE_FILL{0.12f, 0.05f, 0.16f, 0.92f};
constexpr Color BADGE_EDGE{1, 0.86f, 0.3f};

constexpr Color PROMPT_COLOR{1, 0.95f, 0.7f};
constexpr float PROMPT_MIN_W = 420, PROMPT_EDGE = 8;
// The two TOP values are fractions of the root's height, used as anchors; the half width is in px.
constexpr float MESSAGE_HALF_W = 450, TOAST_TOP = 0.36f, HINT_TOP = 0.5f;
constexpr Color WARN_COLOR{1, 0.55f, 0.5f};
constexpr Color HINT_COLOR{1, 0.88f, 0.4f};
// Seconds an earlier toast may still have left for a new one to bump. At 0.3 s the old text is
// already down to 60 % opacity.
constexpr float TOAST_BUMP_BELOW = 0.3f;

constexpr Vec2 CARD_SIZE{640, 500};
constexpr Color CARD_TITLE{1, 0.82f, 0.4f};
constexpr float CARD_BUTTON_H = 76;
constexpr float FADE_TIME = 0.3f;

std::string fill_name(const char* format, const std::string& name) {
    return TextFormat::fill(format, {name});
}

// Expects a control still anchored at its parent's top left, since the offsets are written as
// plain positions. The size is also set as the minimum; a zero in it leaves that dimension to the
// content.
void place(Control* c, Vec2 pos, Vec2 min_size = {}) {
    c->offset_left = pos.x;
    c->offset_top = pos.y;
    c->offset_right = pos.x + min_size.x;
    c->offset_bottom = pos.y + min_size.y;
    c->custom_minimum_size = min_size;
}

// A band across the screen's width at a fraction of its height.
void place_band(Control* c, float top) {
    c->anchor_left = c->anchor_right = 0.5f;
    c->anchor_top = c->anchor_bottom = top;
    c->offset_left = -MESSAGE_HALF_W;
    c->offset_right = MESSAGE_HALF_W;
}

// Keeps a message band inside a narrow screen.
void fit_band(Control* c, float width) {
    // Leaves 16 px free on both sides: a root 800 px wide gives a half width of 384, while 1280 px
    // would allow 624 and keeps the full 450.
    float half = std::min(MESSAGE_HALF_W, width / 2 - 16);
    c->offset_left = -half;
    c->offset_right = half;
}

TapButton* hud_button(Control* parent, const std::string& text, const char* icon, Vec2 size, int font) {
    auto* b = parent->add<TapButton>(text);
    b->custom_minimum_size = size;
    b->icon = Texture::load(fill_name(ICON_PICTURE, icon));
    b->add_font_size_override("font_size", font);
    UITheme::style_hud_button(*b, false);
    // Touch and mouse only: the keys have bindings of their own, and a bar button that took the
    // arrow keys' focus would also take the jump key's accept.
    b->focus_mode = Control::FocusMode::None;
    return b;
}

void play_menu() {
    if (AudioManager* am = AudioManager::get()) am->play("menu");
}

// A missing key or a value that is not an array counts as 0, so a state without these lists still
// gives a complete summary card.
size_t list_size(const Json& state, const char* key) {
    const Json* v = json_find(state, key);
    return v && v->is_array() ? v->size() : 0;
}

} // namespace

// ---- Hearts ----

UIManager::Hearts::Hearts() : Control("Hearts") {
    mouse_filter = MouseFilter::Ignore;
}

// Samples the heart curve at 40 equal angles and negates y because the canvas grows downwards. At
// k = 0 the point is (0, -5) before scaling, the notch at the top; at k = 20 it is (0, 17), the
// tip at the bottom. The starting point is not repeated at the end.
std::vector<Vec2> UIManager::Hearts::outline(Vec2 centre) {
    std::vector<Vec2> pts;
    pts.reserve(HEART_SAMPLES);
    for (int k = 0; k < HEART_SAMPLES; ++k) {
        float a = static_cast<float>(k) / HEART_SAMPLES * 2.0f * static_cast<float>(M_PI);
        float s = std::sin(a);
        float x = 16 * s * s * s;
        float y = -(13 * std::cos(a) - 5 * std::cos(2 * a) - 2 * std::cos(3 * a) - std::cos(4 * a));
        pts.push_back(centre + Vec2{x, y} * HEART_SCALE);
    }
    return pts;
}

// Hearts from index full onwards are drawn empty: max 5 and full 3 gives three bright ones and two
// dark ones. The edge line comes last so that the fill does not cover it.
void UIManager::Hearts::_draw(Canvas& canvas) {
    for (int i = 0; i < max; ++i) {
        Vec2 c{HEART_X0 + HEART_STEP * i, HEART_Y};
        std::vector<Vec2> pts = outline(c);
        bool is_full = i < full;
        canvas.draw_polygon(pts, is_full ? HEART_FULL : HEART_EMPTY);
        if (is_full) canvas.draw_circle(c + HEART_DOT_AT, HEART_DOT, HEART_SHINE);
        canvas.draw_polyline(pts, HEART_EDGE, HEART_LINE, true);
    }
}

// ---- Portrait ----

UIManager::Portrait::Portrait(std::shared_ptr<Shader> shader, Color ring, float ring_w, float size)
    : Control("Portrait") {
    custom_minimum_size = {size, size};
    // Portraits take taps by default; the quest portrait switches this off again after it is made.
    mouse_filter = MouseFilter::Stop;
    if (shader) {
        // Each portrait gets its own material over the shared shader, because ring colour and
        // width differ between them. Without a shader the material stays null and the picture is
        // drawn without the ring parameters.
        material_ = std::make_shared<Material>(std::move(shader));
        material_->set_param("ring", ring);
        material_->set_param("ring_w", ring_w);
    }
}

// Remembers the kind beside the texture: taps use it to choose whom to switch to, and
// refresh_all() compares it to notice a change of member. Code that wants a picture without a kind
// has to clear it after this call.
void UIManager::Portrait::set_picture(const std::string& kind_shown) {
    texture = Texture::load(fill_name(PORTRAIT_PICTURE, kind_shown));
    kind = kind_shown;
}

void UIManager::Portrait::gui_input(UiEvent& e) {
    if (!UITheme::is_tap(e)) return;
    // The tap is consumed even when no handler is set.
    accept_event();
    if (tapped) tapped(*this);
}

void UIManager::Portrait::_draw(Canvas& canvas) {
    if (!texture) return;
    Rect2 dst, src;
    // Fits the whole picture into the control without distorting it, centred along the side that
    // has room left.
    TextureRect::fit(TextureRect::Stretch::KeepAspectCentered, get_size(),
                     {float(texture->width()), float(texture->height())}, dst, src);
    canvas.set_material(material_.get());
    canvas.draw_texture_region(texture, dst, src, tint);
    // The material stays set on the canvas until it is replaced, so later drawing would go through
    // the portrait shader without this reset.
    canvas.set_material(nullptr);
}

// ---- WaitBadge ----

UIManager::WaitBadge::WaitBadge() : Control("WaitBadge") {
    mouse_filter = MouseFilter::Ignore;
    custom_minimum_size = BADGE_SIZE;
}

void UIManager::WaitBadge::_draw(Canvas& canvas) {
    UiStyleBox box;
    box.bg_color = BADGE_FILL;
    // Half the badge's width as the radius turns the square box into a circle.
    box.corner_radius = BADGE_SIZE.x / 2;
    box.border_color = BADGE_EDGE;
    box.border_width = 2;
    box.draw(canvas, {{}, BADGE_SIZE});
    // The two bars of a pause sign, 3 px wide with a 2 px gap. They span x 7 to 15 and y 6 to 16,
    // which centres them on (11, 11), the middle of the badge.
    canvas.draw_rect({7, 6, 3, 10}, BADGE_EDGE);
    canvas.draw_rect({12, 6, 3, 10}, BADGE_EDGE);
}

// ---- UIManager ----

UIManager::UIManager() : ScreenLayer(LAYER, "HUD") {
    process_mode = ProcessMode::Always;
}

GameHud* UIManager::attach(Game& game) {
    // The game is known before the HUD is built, so its panels can bind to it.
    auto made = std::make_unique<UIManager>();
    made->game = game.handle_as<Game>();
    // Taken before the move below, which leaves the unique_ptr empty. The game owns the HUD from
    // then on, and the caller gets a plain pointer.
    auto* hud = made.get();
    game.add_child(std::move(made));
    return hud;
}

// Returns a reference, so the case before the build needs a string that outlives the call. The
// text remains available after the toast has faded, because fading changes only the opacity.
const std::string& UIManager::last_toast() const {
    static const std::string none;
    return toast_l ? toast_l->text() : none;
}

std::string UIManager::short_name(const std::string& display_name) {
    return std::string(PartyKinds::short_name(display_name));
}

std::string UIManager::mission_header(int step) {
    return QuestManager::header_at(step);
}

void UIManager::ready() {
    // Language, group, running through pauses
    if (Loc* loc = Loc::get())
        loc->language_changed.connect(handle(), [this](const std::string&) {
            // This connection is not among those exit_tree() cuts, so the handler itself checks
            // that the HUD is still in the tree.
            if (is_inside_tree()) refresh_all();
        });
    layer = LAYER;
    add_to_group("back_handler");
    process_mode = ProcessMode::Always;
    // A store set before the HUD enters the tree takes precedence over the services' one. If both
    // are missing, the controls are laid out once further down without binding to settings.
    if (!saves)
        if (Services* sv = Services::get()) saves = &sv->saves;

    // The root and the flash under everything
    root = add<Control>("HudRoot");
    root->theme = UITheme::make();
    root->set_anchors_preset(Control::LayoutPreset::FullRect);
    // The root covers the whole screen, so it must let taps through wherever no button lies.
    root->mouse_filter = Control::MouseFilter::Ignore;
    // Has to be the root's first child: later children draw over it, and the loop that collects
    // top_nodes skips index 0 to leave the flash out.
    flash = root->add<ColorRect>(Color{1, 1, 1, 0});
    flash->set_name("Flash");
    flash->set_anchors_preset(Control::LayoutPreset::FullRect);
    flash->mouse_filter = Control::MouseFilter::Ignore;

    // The top bar
    portrait_shader_ = Shader::load(PORTRAIT_SHADER);
    _build_top_bar();
    // At this moment the root holds the flash and what _build_top_bar() added, so this gathers
    // exactly the parts that _top_bar_rule() hides together. Anything built before this loop would
    // disappear with the bar during cutscenes and dialogues.
    for (size_t i = 1; i < root->child_count(); ++i)
        if (auto* c = dynamic_cast<Control*>(root->child(i))) top_nodes.push_back(c);

    // The touch controls draw over the whole root
    _build_touch();
    // The message lines
    _build_labels();

    // The pause layer and the chapter card
    _build_pause_layer();
    complete_box = root->add<PanelContainer>();
    complete_box->set_name("ChapterCard");
    complete_box->add_stylebox_override("panel", UITheme::glass_panel());
    complete_box->anchor_left = complete_box->anchor_right = 0.5f;
    complete_box->anchor_top = complete_box->anchor_bottom = 0.5f;
    // Offsets of half the size around the centre anchors: -320 to 320 across and -250 to 250 down.
    complete_box->offset_left = -CARD_SIZE.x / 2;
    complete_box->offset_right = CARD_SIZE.x / 2;
    complete_box->offset_top = -CARD_SIZE.y / 2;
    complete_box->offset_bottom = CARD_SIZE.y / 2;
    complete_box->custom_minimum_size = CARD_SIZE;
    complete_box->hide();
    Fx::pop_on_show({complete_box});

    // The layout follows the window and the settings; suspend and focus loss pause the game
    if (saves)
        bind_settings(*saves);
    else
        layout_controls();
    // The input belongs to the manager and not to the HUD, so these connections are kept for
    // exit_tree() to cut.
    if (InputManager* in = InputManager::get()) {
        Input& input = in->input();
        service_conns_.push_back(input.suspended.connect(handle(), [this] { on_suspend(); }));
        service_conns_.push_back(input.focus_out.connect(handle(), [this] { on_suspend(); }));
    }
}

// Cuts the input and settings connections before the base class leaves the tree, so that a later
// suspend or settings change no longer calls into this HUD.
void UIManager::exit_tree() {
    for (Connection& c : service_conns_)
        c.disconnect();
    service_conns_.clear();
    settings_conn_.disconnect();
    ScreenLayer::exit_tree();
}

// Builds the bar's left, centre and right parts, each under its own cached control, and then the
// minimap's place directly under the root. The texts stay empty and the wait badges hidden until
// refresh_all() fills them.
void UIManager::_build_top_bar() {
    // The bar changes only when a heart, a text, a member or a button's state does: its three parts
    // are drawn once into pictures of their own and shown from them.
    auto cache = [this](const char* name) {
        auto* c = root->add<CachedControl>(name);
        // Each cache fills the root, so positions inside different caches share one origin.
        // _fit_party_group() depends on this when it compares the mission panel, the party group
        // and the right bar.
        c->set_anchors_preset(Control::LayoutPreset::FullRect);
        top_caches.push_back(c);
        return c;
    };
    Control* left = cache("TopLeft");
    hearts_ctl = left->add<Hearts>();
    place(hearts_ctl, HEARTS_POS, HEARTS_MIN);

    // The mission panel: header and objective beside the quest portrait.
    mission_panel = left->add<PanelContainer>();
    mission_panel->set_name("MissionPanel");
    mission_panel->add_stylebox_override("panel", UITheme::neon_box(16));
    mission_panel->mouse_filter = Control::MouseFilter::Ignore;
    // Height 0 lets the panel grow with the wrapped objective; _fit_party_group() reads the
    // resulting lower edge.
    place(mission_panel, MISSION_POS, {MISSION_MIN_W, 0});
    auto* row = mission_panel->add<HBoxContainer>();
    row->mouse_filter = Control::MouseFilter::Ignore;
    auto* column = row->add<VBoxContainer>();
    column->mouse_filter = Control::MouseFilter::Ignore;
    column->size_flags_horizontal = Control::SIZE_EXPAND_FILL;
    mission_h = static_cast<Label*>(column->add_child(UITheme::label(MISSION_HEADER, 18, MISSION_GOLD, 4)));
    mission_h->auto_translate = false;
    mission_l = static_cast<Label*>(column->add_child(UITheme::label("", 20, {1, 1, 1, 1}, 4)));
    mission_l->autowrap = true;
    mission_l->custom_minimum_size = {MISSION_TEXT_MIN_W, 0};
    for (Label* l : {mission_h, mission_l})
        l->mouse_filter = Control::MouseFilter::Ignore;
    quest_portrait = row->add<Portrait>(portrait_shader_, PINK_RING, DEFAULT_RING_W, QUEST_PORTRAIT);
    // Only a picture: it gets no tap handler and must not swallow taps on the panel.
    quest_portrait->mouse_filter = Control::MouseFilter::Ignore;
    quest_portrait->size_flags_vertical = Control::SIZE_SHRINK_CENTER;

    // The portrait group, centred at the top.
    auto* group = party_group = cache("TopParty")->add<Control>("PartyGroup");
    // Starting position only. From the first running frame on, _fit_party_group() replaces these
    // anchors and offsets.
    group->anchor_left = group->anchor_right = 0.5f;
    group->offset_left = -GROUP_HALF_W;
    group->offset_right = GROUP_HALF_W;
    group->offset_top = GROUP_TOP;
    group->offset_bottom = GROUP_BOTTOM;
    group->mouse_filter = Control::MouseFilter::Ignore;
    // One handler serves the active portrait and all slots; it tells them apart by address and
    // kind.
    auto tap = [this](Portrait& p) { _on_portrait_tap(p); };
    portrait_a = group->add<Portrait>(portrait_shader_, ACTIVE_RING, ACTIVE_RING_W, ACTIVE_SIZE);
    place(portrait_a, ACTIVE_POS, {ACTIVE_SIZE, ACTIVE_SIZE});
    portrait_a->tapped = tap;
    auto* pill = name_pill = group->add<PanelContainer>();
    auto pill_box = UITheme::neon_box(12, PINK_RING, PILL_BG);
    pill_box->content_margin.top = pill_box->content_margin.bottom = 0;
    pill->add_stylebox_override("panel", pill_box);
    pill->mouse_filter = Control::MouseFilter::Ignore;
    place(pill, NAME_POS, {NAME_W, 0});
    name_a = static_cast<Label*>(pill->add_child(UITheme::label("", 17, {1, 1, 1, 1}, 5)));
    name_a->horizontal_alignment = HAlign::Center;
    name_a->mouse_filter = Control::MouseFilter::Ignore;
    switch_btn = group->add<TapButton>();
    place(switch_btn, SWITCH_POS, SWITCH_SIZE);
    switch_btn->icon = Texture::load(fill_name(ICON_PICTURE, "swap"));
    switch_btn->add_font_size_override("font_size", 26);
    UITheme::style_hud_button(*switch_btn, true);
    switch_btn->focus_mode = Control::FocusMode::None;
    switch_btn->pressed.connect(switch_btn->handle(), [this] {
        play_menu();
        // The game is looked up at the moment of the press, so a button that outlives its game
        // does nothing.
        if (Game* g = game.get()) g->do_switch();
    });
    for (int i = 0; i < SLOTS; ++i) {
        // Portrait, name and badge of a slot move by the same step. For i = 2 it is 124, giving x
        // 328 for the portrait, 320 for the name and 366 for the badge.
        float dx = SLOT_STEP * static_cast<float>(i);
        slot_p[i] = group->add<Portrait>(portrait_shader_, SLOT_RINGS[i], DEFAULT_RING_W, SLOT_SIZE);
        place(slot_p[i], {SLOT_X + dx, SLOT_Y}, {SLOT_SIZE, SLOT_SIZE});
        slot_p[i]->tapped = tap;
        slot_n[i] = static_cast<Label*>(group->add_child(UITheme::label("", 13, {1, 1, 1, 0.9f}, 4)));
        place(slot_n[i], {SLOT_NAME_X + dx, SLOT_NAME_Y}, {SLOT_NAME_W, 0});
        slot_n[i]->horizontal_alignment = HAlign::Center;
        slot_n[i]->mouse_filter = Control::MouseFilter::Ignore;
        slot_w[i] = group->add<WaitBadge>();
        place(slot_w[i], {BADGE_X + dx, BADGE_Y}, BADGE_SIZE);
        slot_w[i]->hide();
    }

    // The top-right bar: wallet, map, settings.
    auto* bar = top_right = cache("TopRightBar")->add<HBoxContainer>();
    bar->set_name("TopRight");
    bar->anchor_left = bar->anchor_right = 1.0f;
    bar->offset_left = -BAR_LEFT;
    bar->offset_right = -BAR_RIGHT;
    bar->offset_top = BAR_TOP;
    bar->offset_bottom = BAR_BOTTOM;
    // Packs the row against the right edge, so spare width stays on the left, beside the mission
    // panel.
    bar->alignment = BoxContainer::Align::End;
    bar->add_constant_override("separation", BAR_GAP);
    bar->mouse_filter = Control::MouseFilter::Ignore;
    // Added first, so it takes the row's left end. The extra width is what _keep_bar_right() makes
    // room for.
    if (Dev* dev = Dev::get(); dev && dev->enabled && has_panel("dev_menu")) {
        dev_btn = hud_button(bar, "DEV", "dev", DEV_SIZE, 26);
        dev_btn->auto_translate = false;
        dev_btn->pressed.connect(dev_btn->handle(), [this] {
            play_menu();
            open_dev();
        });
    }
    auto* coins = bar->add<PanelContainer>();
    auto coin_box = UITheme::neon_box(14, PINK_RING, COIN_BG);
    coin_box->content_margin.top = 10;
    coins->add_stylebox_override("panel", coin_box);
    coins->mouse_filter = Control::MouseFilter::Ignore;
    // Starts empty on purpose: refresh_all() takes an empty text as the first fill and skips the
    // bump.
    coin_l = static_cast<Label*>(coins->add_child(UITheme::label("", 23, COIN_GOLD, 4)));
    coin_l->auto_translate = false;
    coin_l->mouse_filter = Control::MouseFilter::Ignore;
    map_btn = hud_button(bar, MAP_TEXT, "map", MAP_SIZE, 21);
    map_btn->pressed.connect(map_btn->handle(), [this] {
        play_menu();
        open_map();
    });
    // Offered once the world map exists.
    map_btn->visible = has_panel("world_map");
    gear_btn = hud_button(bar, "", "settings", GEAR_SIZE, 26);
    gear_btn->set_name(SETTINGS_TIP);
    gear_btn->pressed.connect(gear_btn->handle(), [this] {
        play_menu();
        open_pause();
    });

    // The minimap's place at the right edge.
    minimap = root->add<Control>("Minimap");
    minimap->anchor_left = minimap->anchor_right = 1.0f;
    minimap->offset_left = -MINIMAP_W;
    minimap->offset_top = MINIMAP_TOP;
    minimap->mouse_filter = Control::MouseFilter::Ignore;
}

// The prompt is switched with show() and hide(). The toast and the hint stay visible and are faded
// through their opacity, which starts at 0 and is rewritten by process() in each running frame.
void UIManager::_build_labels() {
    prompt_l = static_cast<Label*>(root->add_child(UITheme::label("", 26, PROMPT_COLOR, 8)));
    prompt_l->set_name("Prompt");
    prompt_l->horizontal_alignment = HAlign::Center;
    prompt_l->custom_minimum_size = {PROMPT_MIN_W, 0};
    prompt_l->auto_translate = false; // built from two translated parts
    prompt_l->hide();

    toast_l = static_cast<Label*>(root->add_child(UITheme::label("", 32, {1, 1, 1, 1}, 10)));
    toast_l->set_name("Toast");
    toast_l->horizontal_alignment = HAlign::Center;
    toast_l->autowrap = true;
    place_band(toast_l, TOAST_TOP);
    toast_l->modulate.a = 0.0f;

    hint_l = static_cast<Label*>(root->add_child(UITheme::label("", 30, HINT_COLOR, 10)));
    hint_l->set_name("Hint");
    hint_l->horizontal_alignment = HAlign::Center;
    place_band(hint_l, HINT_TOP);
    hint_l->modulate.a = 0.0f;

    // The bands are up to 900 px wide in the middle of the screen and would otherwise catch taps
    // there even while faded out.
    for (Label* l : {prompt_l, toast_l, hint_l})
        l->mouse_filter = Control::MouseFilter::Ignore;
}

// Replaces the current toast at once; there is no queue, so of two calls in one frame only the
// second is seen.
void UIManager::toast(const std::string& text, bool warn) {
    if (!toast_l) return;
    toast_l->set_text(text);
    // Set for plain toasts as well, or the colour of an earlier warning would stay.
    toast_l->add_color_override("font_color", warn ? WARN_COLOR : Color{1, 1, 1, 1});
    // Reads the time left of the previous toast, so it has to run before toast_t is reset. A quick
    // series of toasts then changes the text without bouncing each time.
    if (toast_t <= TOAST_BUMP_BELOW) Fx::bump(toast_l, 1.08f, 0.24f);
    toast_t = TOAST_TIME;
}

void UIManager::flash_hint(const std::string& text) {
    if (!hint_l) return;
    hint_l->set_text(text);
    hint_t = HINT_TIME;
}

// Also ends a fade to black: the running tween is stopped first, since it would go on writing the
// opacity, and the hold is released so that process() can fade the new colour.
void UIManager::flash_screen(Color c, float a) {
    if (!flash) return;
    flash->kill_tweens();
    holding_black_ = false;
    flash->color = c.with_alpha(a);
}

void UIManager::fade_out() {
    if (!flash) return;
    flash->kill_tweens();
    // The tween below moves only the opacity. Without this reset, a leftover white flash would
    // make the screen fade to white.
    flash->color = Color{0, 0, 0, 0};
    // Held black until the scene goes; the per-frame fade must not undo it.
    holding_black_ = true;
    ColorRect* f = flash;
    flash->create_tween().tween_method<float>([f](float v) { f->color.a = v; }, 0.0f, 1.0f, FADE_TIME);
}

// Reads everything anew from the game, so it can be called after any change. The bumps compare old
// and new values, which keeps a repeated call without changes still.
void UIManager::refresh_all() {
    // Nothing to read without a game or before the build.
    Game* g = game.get();
    if (!g || !is_built()) return;
    // Hearts.
    hearts_ctl->max = g->max_hearts();
    // No redraw is requested here: _top_bar_look() mixes both numbers into the caches' key on the
    // next running frame.
    hearts_ctl->full = g->hearts;
    // The mission and its objective.
    int step = g->quest ? g->quest->step : json_int(g->state(), "story", 0);
    // Without a quest manager, the step comes from the saved "story" value, or 0 if that is
    // missing, and the text from the static lookup.
    mission_l->set_text(g->quest ? g->quest->text() : QuestManager::text_at(step, g->state()));
    mission_h->set_text("★ " + mission_header(step));
    // The controlled member's portrait and name.
    Pexo* a = g->active_pexo();
    if (a) {
        quest_portrait->set_picture(a->kind);
        // Kept before set_picture() overwrites it. It is empty on the first fill, which is why the
        // first portrait appears without a bump.
        std::string before = portrait_a->kind;
        portrait_a->set_picture(a->kind);
        name_a->set_text(a->display_name);
        if (!before.empty() && before != a->kind) Fx::bump(portrait_a, 1.22f, 0.3f);
    }
    // The team slots: the other members, then the "???" placeholders.
    std::vector<Pexo*> others;
    // Entries whose handle no longer leads to a member are skipped, as is the controlled one. The
    // container's order decides the slots, and members beyond the last slot are not shown.
    for (auto& [kind, h] : g->pexos)
        if (Pexo* p = h.get(); p && p != a) others.push_back(p);
    for (size_t i = 0; i < SLOTS; ++i) {
        Portrait* p = slot_p[i];
        Label* n = slot_n[i];
        Pexo* m = i < others.size() ? others[i] : nullptr;
        // An earlier refresh may have hidden this slot, so it is shown first and hidden again only
        // in the last branch.
        p->show();
        n->show();
        slot_w[i]->set_visible(m && m->ai && m->ai->mode == "wait");
        if (m) {
            p->set_picture(m->kind);
            p->tint = {1, 1, 1, SLOT_OPACITY};
            n->set_text(short_name(m->display_name));
        } else if (i <= 1 || i == others.size()) {
            // Keeps at least two slots on show and offers one free place after the last member.
            // With no others, slots 0 and 1 are placeholders; with one, slot 1 is; with three,
            // slot 3 is; with five, there is none.
            p->set_picture(PLACEHOLDER_KIND);
            // Must follow set_picture(), which has just stored the placeholder's kind; with that
            // kind left in, a tap would ask for a switch to it.
            p->kind.clear();
            p->tint = PLACEHOLDER_TINT;
            n->set_text(UNKNOWN_NAME);
        } else {
            p->hide();
            n->hide();
        }
    }
    // The touch buttons.
    _refresh_touch();
    // The wallet.
    std::string coins = TextFormat::fill(Loc::t(COIN_FORMAT), {g->wallet(), g->gears_wallet()});
    if (json_bool(g->state(), "ice_shield", false)) coins += ICE_MARK;
    // Tells a changed amount from the first fill, so that the wallet does not bounce when the HUD
    // appears.
    bool had = !coin_l->text().empty();
    if (had && coins != coin_l->text()) Fx::bump(coin_l, 1.25f, 0.25f);
    coin_l->set_text(coins);
}

void UIManager::_on_portrait_tap(Portrait& p) {
    Game* g = game.get();
    // Ignores placeholders, whose kind is empty, taps during a cutscene, and the portrait of the
    // member already under control.
    if (!g || p.kind.empty() || g->cutscene || &p == portrait_a || !g->switcher) return;
    g->switcher->set_kind_switch(p.kind);
}

void UIManager::process(float dt) {
    // Nothing to run without a game or before the build.
    Game* g = game.get();
    if (!g || !is_built()) return;
    // The toast and the pulsing hint fade by their countdowns.
    toast_t -= dt;
    hint_t -= dt;
    // Full opacity until half a second is left, then a linear fade: 0.25 s left gives 0.5. The
    // countdown runs on below zero and the clamp holds the opacity at 0.
    toast_l->modulate.a = std::clamp(2.0f * toast_t, 0.0f, 1.0f);
    float ms = static_cast<float>(Os::ticks_msec());
    // The pulse swings between 0.5 and 1.0 of the faded value, about once every 0.94 s (150 ms
    // times two pi).
    hint_l->modulate.a = std::clamp(2.0f * hint_t, 0.0f, 1.0f) * (0.75f + 0.25f * std::sin(ms / 150.0f));
    // The flash fades unless the screen holds black.
    if (!holding_black_ && flash->tween_count() == 0)
        flash->color.a = std::max(0.0f, flash->color.a - FLASH_FADE * dt);
    // The prompt over its target.
    _place_prompt();
    // What shows, and where.
    _top_bar_rule();
    _controls_rule();
    _keep_bar_right();
    _fit_party_group();
    fit_band(toast_l, root->get_size().x);
    fit_band(hint_l, root->get_size().x);
    _centre_name_pill();
    _watch_layout();
    _back_keys();
    _touch_look();
    _top_bar_look();
}

// Hearts and portraits draw from plain fields, so their values are mixed into a key for the
// caches. A new field that changes how they look has to be added here, or the cached picture can
// keep the old look.
void UIManager::_top_bar_look() {
    // What the bar's own controls draw beyond what the pictures read from every control.
    uint64_t key = look_mix(look_mix(0, hearts_ctl->max), hearts_ctl->full);
    auto portrait = [&key](const Portrait* p) {
        key = look_mix(key, p->texture.get());
        key = look_mix(key, p->tint);
    };
    portrait(quest_portrait);
    portrait(portrait_a);
    for (const Portrait* p : slot_p)
        portrait(p);
    // All three caches get the same key, so a lost heart also changes the key of the two parts
    // without hearts.
    for (CachedControl* c : top_caches)
        c->set_extra(key);
}

void UIManager::_centre_name_pill() {
    // A long name widens the pill on both sides, so it stays under the portrait.
    float w = std::max(NAME_W, name_pill->get_combined_minimum_size().x);
    // A pill 120 px wide runs from 8 + (96 - 120) / 2 = -4 to 116, and its centre stays at 56 like
    // that of the portrait.
    name_pill->offset_left = NAME_POS.x + (NAME_W - w) / 2;
    name_pill->offset_right = name_pill->offset_left + w;
}

void UIManager::_fit_party_group() {
    // Centred at the top while it fits between the mission panel and the top-right bar; on narrower
    // screens (a tablet) it moves under the mission panel rather than covering it or the wallet.
    const float w = 2 * GROUP_HALF_W, gap = 8;
    float width = root->get_size().x;
    float left_end = std::max(hearts_ctl->get_rect().end().x, mission_panel->get_rect().end().x) + gap;
    float bar_w = top_right->get_combined_minimum_size().x;
    float right_start = width - BAR_RIGHT - bar_w - gap;
    float x = width / 2 - GROUP_HALF_W, y = GROUP_TOP;
    // Example with a mission panel ending at 410 and a bar 400 px wide: a root of 1280 leaves 854
    // - 418 = 436 px, less than the 504 needed, so the group moves down. A root of 1600 leaves
    // 756, and the group stays centred at x 548.
    if (right_start - left_end < w) {
        x = MISSION_POS.x;
        y = mission_panel->get_rect().end().y + gap;
    } else {
        x = std::clamp(x, left_end, right_start - w);
    }
    // x and y are measured from the root's top left, so the centre anchors from the build must go
    // before the offsets are written.
    party_group->anchor_left = party_group->anchor_right = 0;
    party_group->offset_left = x;
    party_group->offset_right = x + w;
    party_group->offset_top = y;
    party_group->offset_bottom = y + GROUP_BOTTOM - GROUP_TOP;
}

void UIManager::_keep_bar_right() {
    // A row wider than its place (the developer button) grows to the left, keeping the gear button
    // on screen.
    float need = top_right->get_combined_minimum_size().x;
    // The normal width is 460 - 18 = 442. A row needing 520 px moves the left offset to -538,
    // while one needing 300 px leaves it at -460.
    top_right->offset_left = -BAR_RIGHT - std::max(BAR_LEFT - BAR_RIGHT, need);
}

// Expects the game to be set, which process() checks before calling. The prompt is worked out in
// the root's own coordinates, first over the object and then beside any touch button it would
// overlap.
void UIManager::_place_prompt() {
    Game* g = game.get();
    std::string p = g->interaction ? g->interaction->prompt() : "";
    if (p.empty() || !g->active_pexo() || g->cutscene) {
        prompt_l->hide();
        return;
    }
    std::string text = Loc::t(PROMPT_PREFIX) + Loc::t(p);
    if (text != prompt_l->text()) prompt_l->set_text(text);
    Vec2 at = g->interaction->prompt_world_pos();
    // Without a camera the world position is taken as the screen position.
    if (g->camera) at = g->camera->world_to_screen(at);
    // Centred over the object, but kept on screen beside an area's edge.
    float w = std::max(PROMPT_MIN_W, prompt_l->get_combined_minimum_size().x);
    Vec2 local = Vec2{at.x - w / 2, at.y} - root->get_position();
    // On a root narrower than the prompt, the right limit would fall below the left one, and
    // std::clamp needs them in order. A width of 400 gives 400 - 420 - 8 = -28, which is raised to
    // 8.
    float max_x = std::max(PROMPT_EDGE, root->get_size().x - w - PROMPT_EDGE);
    local.x = std::clamp(local.x, PROMPT_EDGE, max_x);
    // The touch buttons are drawn over it: beside one, it moves to the nearer side with room.
    if (controls_visible()) {
        // Button corners are global and the prompt is local to the root, so the origin is added
        // for the overlap test and taken off again for the new position.
        Vec2 origin = root->get_global_rect().pos;
        float h = prompt_l->get_combined_minimum_size().y;
        // Stepping aside from one button can put the prompt over another that was already tested;
        // the second pass catches that.
        for (int pass = 0; pass < 2; ++pass)
            for (auto& [key, b] : tbuttons) {
                Vec2 lo = b->to_global({0, 0}), hi = b->to_global({b->diameter, b->diameter});
                Rect2 r(lo, hi - lo);
                if (!b->is_visible_in_tree() || !Rect2(origin + local, {w, h}).intersects(r)) continue;
                // The two places beside the button with a gap of 8 px. For a button from 900 to
                // 1000, a prompt 420 px wide and an origin of 0, these are 472 and 1008.
                float left = r.pos.x - origin.x - w - PROMPT_EDGE, right = r.end().x - origin.x + PROMPT_EDGE;
                bool left_fits = left >= PROMPT_EDGE, right_fits = right <= max_x;
                // If both sides fit, the shorter move wins: from x 600 to 472 is 128 px, to 1008
                // it is 408, so it goes left. If neither fits, the prompt stays where it is.
                if (left_fits && (!right_fits || local.x - left <= right - local.x))
                    local.x = left;
                else if (right_fits)
                    local.x = right;
            }
    }
    prompt_l->set_position(local);
    prompt_l->show();
}

void UIManager::_top_bar_rule() {
    bool show = !game->cutscene && !game->dialogue_open() && !minigame_open();
    // Looking at the first node is enough because the loop below switches all of them together;
    // the early return spares that loop while nothing changes.
    if (top_nodes.empty() || top_nodes.front()->visible == show) return;
    for (Control* c : top_nodes)
        c->set_visible(show);
}

// Rebuilds the card on each call. It also works without a game, where an empty state makes the
// counts of found things 0. A chapter below 1 gets neither a teaser from the list nor the button
// to play on.
void UIManager::show_complete(int chapter, const std::string& title, const std::string& teaser) {
    Game* g = game.get();
    if (!complete_box) return;
    const Json empty = Json::object();
    const Json& st = g ? g->state() : empty;
    // The title: the one given, the revised story's chapter title, or the plain one.
    std::string head = title.empty() ? "" : Loc::t(title);
    if (head.empty() && json_int(st, "story_rev", 0) >= 2)
        for (const Rev2Title& r : REV2_TITLES)
            if (r.chapter == chapter) head = Loc::t(r.title);
    if (head.empty()) head = TextFormat::fill(Loc::t(DONE_FORMAT), {chapter});
    // A fresh card: the title and the summary of what was found.
    for (const auto& c : complete_box->children()) {
        // Hidden at once because queue_free() removes the old rows later; until then they would
        // show together with the new ones.
        c->visible = false;
        c->queue_free();
    }
    int side_done = 0;
    // Counts the side quests whose stored value is exactly 3. A missing or malformed "side" entry
    // leaves the count at 0.
    if (const Json* side = json_find(st, "side"); side && side->is_object())
        for (const auto& [id, v] : side->items())
            if (json_int(&v, 0) == 3) ++side_done;
    std::string tease = teaser;
    // A teaser from the caller wins. The range is checked before the index is formed, as chapter 0
    // would otherwise wrap around to a huge one.
    if (tease.empty() && chapter >= 1 && chapter <= static_cast<int>(TEASERS.size()))
        tease = TEASERS[static_cast<size_t>(chapter - 1)];
    std::string summary = TextFormat::fill(
        Loc::t(SUMMARY_FORMAT),
        {static_cast<int>(list_size(st, "coins")), static_cast<int>(list_size(st, "gears")), side_done,
         static_cast<int>(QuestData::SIDE.size()), static_cast<int>(list_size(st, "outfits")),
         static_cast<int>(OutfitsData::ORDER.size()), tease.empty() ? "" : Loc::t(tease)});

    auto* col = complete_box->add<VBoxContainer>();
    col->alignment = BoxContainer::Align::Center;
    col->add_constant_override("separation", 14);
    auto* t = static_cast<Label*>(col->add_child(UITheme::label(head, 46, CARD_TITLE)));
    auto* s = static_cast<Label*>(col->add_child(UITheme::label(summary, 26, {1, 1, 1, 1}, 0)));
    for (Label* l : {t, s}) {
        // Both texts are already translated and filled in, so the labels must not look them up
        // again.
        l->auto_translate = false;
        l->horizontal_alignment = HAlign::Center;
        l->autowrap = true;
    }
    // Play on after a chapter, or back to the menu.
    if (chapter >= 1) {
        auto* more = col->add<TapButton>(CONTINUE_TEXT);
        more->custom_minimum_size = {0, CARD_BUTTON_H};
        more->pressed.connect(more->handle(), [this] {
            play_menu();
            complete_box->hide();
        });
    }
    // Every chapter end has saved before it shows the card.
    auto* menu = col->add<TapButton>(MENU_TEXT);
    menu->custom_minimum_size = {0, CARD_BUTTON_H};
    // Captures nothing from the HUD; the services are looked up when the button is pressed.
    menu->pressed.connect(menu->handle(), [] {
        play_menu();
        if (Services* sv = Services::get()) sv->game.to_menu();
    });
    // Shown.
    complete_box->show();
}

} // namespace pexo
