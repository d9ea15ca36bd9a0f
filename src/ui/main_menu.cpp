/*
 * Builds the start screen in code and arranges it for the window's shape. A column of tiles and a
 * set of panels share the screen, and show_view() decides which of them is visible, with an empty
 * name meaning the tiles. The tiles depend on the save and on which panels exist, so build_tiles()
 * throws them away and makes them anew when that changes. layout() places everything by hand;
 * process() calls it whenever the size differs from laid_size_, so clearing laid_size_ is how
 * other code asks for a new layout. ready_done_ holds back layout, animation and focus until all
 * parts exist.
 */
#include "ui/main_menu.h"

#include "core/app_version.h"
#include "core/audio_manager.h"
#include "core/load_indicator.h"
#include "core/loc.h"
#include "core/services.h"
#include "core/text_format.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/gradient.h"
#include "engine/gfx/material.h"
#include "engine/gfx/texture.h"
#include "engine/os.h"
#include "engine/tree.h"
#include "engine/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "ui/achievements_panel.h"
#include "ui/art_screen.h"
#include "ui/discord_button.h"
#include "ui/fx.h"
#include "ui/menu_tile.h"
#include "ui/outfit_menu.h"
#include "ui/pexo_tutorial.h"
#include "ui/settings_panel.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <cmath>

namespace pexo {

namespace {

constexpr Color SHADOW_TINT{0.62f, 0.62f, 0.66f};
constexpr Color SHADE_COL{0.07f, 0.024f, 0.125f, 0.6f};
constexpr Color FOOT_COL{0.04f, 0.016f, 0.08f, 0.67f};
constexpr float FOOT_H = 110, SHADE_LEFT = 260;
constexpr Color DIMMED{0.55f, 0.5f, 0.6f};
constexpr float DIM_TIME = 0.2f, FADE_IN = 0.35f;
// The blurred backdrop is made 8% larger than needed to cover the window, which keeps its edges
// out of view.
constexpr float COVER_ENLARGE = 1.08f;
constexpr Color FOOTER_COL{0.92f, 0.86f, 0.96f};
constexpr int FOOTER_SIZE = 21, FOOTER_OUTLINE = 4;
constexpr Vec2 FOOTER_AT{36, 46};
constexpr Vec2 CHAT_SIZE{556, 72};
constexpr int CHAT_PX = 30;
constexpr const char* CREDITS_ART = "assets/menu/credits_art.png";
constexpr const char* CREDITS_ART_EN = "assets/menu/credits_art_en.png";
constexpr Rect2 CREDITS_BACK{{710, 694}, {805, 98}};
constexpr Vec2 CREDITS_CHAT_SIZE{300, 80};
constexpr int CREDITS_CHAT_PX = 28;
constexpr float CREDITS_CHAT_Y = 846, CREDITS_CHAT_RIGHT = 1420;

// The picture depends on the language, so it is fetched again on a language change. Without a Loc
// the default art is used.
std::shared_ptr<Texture> credits_picture() {
    Loc* loc = Loc::get();
    return Texture::load(loc && loc->is_en() ? CREDITS_ART_EN : CREDITS_ART);
}

// A plain tile of the column: its title, icon and what it opens.
struct TileRow {
    // Also the key that _tile_action() compares for rows with an empty opens, so such a title must
    // be changed in both places.
    const char* title;
    const char* icon;
    bool only_with_save;
    const char* opens; // a panel's name, or "" for its own action
};
// A new game is offered here only beside a save; without one the primary tile already does that
// job.
constexpr TileRow PLAIN[] = {
    {"Neues Spiel", "icon_new", true, ""},
    {"Outfits", "icon_outfits", false, "outfits"},
    {"Erfolge", "icon_achievements", false, "achievements"},
    {"Einstellungen", "icon_settings", false, "settings"},
};
// Placed side by side in half the column width each, so the row has room for two.
constexpr TileRow SOFT[] = {
    {"Credits", "icon_credits", false, "credits"},
    {"Beenden", "icon_quit", false, ""},
};

// Heights and gaps of the tile column from top to bottom. layout() adds them up to centre the
// column and then walks down them in the same order, so a new field has to go into both.
struct Column {
    float primary_h, primary_gap, tile_h, row_gap, tiles_gap, soft_h, soft_gap, chat_h;
};
constexpr Column TWO_PER_ROW{124, 22, 80, 16, 20, 64, 22, 72};
constexpr Column SINGLE{110, 16, 56, 10, 16, 52, 16, 60};
constexpr float TILE_GAP_X = 18;

struct PanelSize {
    const char* name;
    Vec2 size;
};
// The names must match those in panels_. The credits are left out and keep the placement ArtScreen
// gives them.
constexpr PanelSize PANEL_SIZES[] = {{"settings", {820, 700}},
                                     {"outfits", {1160, 680}},
                                     {"achievements", {1160, 660}},
                                     {"confirm", {640, 300}}};

// Start times are staggered: with eight controls the last one begins after 0.12 + 7 * 0.045 =
// 0.435 seconds and arrives 0.38 seconds later.
constexpr float ENTER_SLIDE = 24, ENTER_MOVE = 0.38f, ENTER_FADE = 0.25f, ENTER_DELAY = 0.12f,
                ENTER_STAGGER = 0.045f;
constexpr float FIGURE_WAIT = 0.45f, FIGURE_FADE = 0.6f, AURA_LOW = 0.55f, AURA_TIME = 1.4f, BREATH = 1.015f,
                BREATH_TIME = 1.6f;

std::string menu_icon(const char* name) {
    return std::string("assets/menu/") + name + ".png";
}

void play_menu_sound() {
    if (AudioManager* a = AudioManager::get()) a->play("menu");
}

TextureRect* picture(Node* parent, const char* name, std::shared_ptr<Texture> tex) {
    auto* r = parent->add<TextureRect>();
    r->set_name(name);
    r->texture = std::move(tex);
    r->stretch_mode = TextureRect::Stretch::Scale;
    r->expand = true;
    return r;
}

} // namespace

MainMenu::MainMenu() : Control("Menu") {
    set_anchors_preset(LayoutPreset::FullRect);
}

MainMenu::~MainMenu() = default;

// The order matters: tile_view_ must exist before build_tiles() adds to it, and the panels before
// the final show_view(""), which hides them all. Only then is ready_done_ set and the first layout
// made.
void MainMenu::ready() {
    Control::ready();
    theme = UITheme::make();
    clip_contents = true;
    _build_background();
    tile_view_ = add<Control>("Tiles");
    tile_view_->set_anchors_preset(LayoutPreset::FullRect);
    tile_view_->mouse_filter = MouseFilter::Ignore;
    auto chat = DiscordButton::make(CHAT_SIZE, CHAT_PX);
    chat->fit_text = true;
    discord_ = static_cast<DiscordButton*>(tile_view_->add_child(std::move(chat)));
    auto foot = UITheme::label("", FOOTER_SIZE, FOOTER_COL, FOOTER_OUTLINE);
    foot->set_name("Footer");
    // _footer_text() translates the pieces itself, so the finished line must not be looked up
    // again.
    foot->auto_translate = false;
    foot->mouse_filter = MouseFilter::Ignore;
    footer_ = static_cast<Label*>(tile_view_->add_child(std::move(foot)));
    build_tiles();
    _build_panels();
    show_view("");
    if (Loc* loc = Loc::get())
        loc->language_changed.connect(handle(), [this](const std::string&) {
            if (auto* art = dynamic_cast<ArtScreen*>(panel("credits"))) art->set_art(credits_picture());
            _footer_text();
            laid_size_ = {};
        });
    add_to_group(std::string(InputManager::BACK_GROUP));
    if (AudioManager* a = AudioManager::get()) a->play_music();
    ready_done_ = true;
    layout();
    // the whole menu comes up from black
    modulate = {0, 0, 0, 1};
    create_tween().tween_modulate(this, {1, 1, 1, 1}, FADE_IN);
    // Left to process(), which lays out first if needed, because the entrance takes the current
    // positions as its goals.
    entrance_pending_ = true;
    if (tree()) LoadIndicator::attach(*tree());
    LoadIndicator::get().finish();
    if (primary) primary->grab_focus();
}

// Children are added from back to front: blurred copy, sharp picture, figure, then the two shades
// that darken the ground behind the column and the footer. Rects are left to layout().
void MainMenu::_build_background() {
    bg_group_ = add<Control>("Background");
    bg_group_->set_anchors_preset(LayoutPreset::FullRect);
    bg_group_->mouse_filter = MouseFilter::Ignore;
    auto tex = Texture::load(BACKGROUND);
    blur_ = bg_group_->add<BlurredPicture>(tex);
    picture_ = picture(bg_group_, "Picture", tex);
    figure_ = bg_group_->add<Control>("Shadow");
    figure_->mouse_filter = MouseFilter::Ignore;
    aura_ = picture(figure_, "Aura", Texture::load(AURA));
    figure_pic_ = picture(figure_, "Figure", Texture::load(SHADOW));
    figure_pic_->flip_h = true;
    figure_pic_->self_modulate = SHADOW_TINT;
    // Stays invisible until _entrance() fades it in. The alpha sits on the parent, so glow and
    // figure appear together.
    figure_->modulate.a = 0.0f;
    auto* shade = bg_group_->add<TextureRect>();
    shade->set_name("Shade");
    // Both ends share one colour and differ only in alpha, so the shade fades out without a change
    // of hue.
    shade->texture =
        Gradient::two({SHADE_COL.r, SHADE_COL.g, SHADE_COL.b, 0}, SHADE_COL).linear_texture(64, 4);
    shade->stretch_mode = TextureRect::Stretch::Scale;
    shade_ = shade;
    auto* foot = bg_group_->add<TextureRect>();
    foot->set_name("FootShade");
    foot->texture = Gradient::two({FOOT_COL.r, FOOT_COL.g, FOOT_COL.b, 0}, FOOT_COL)
                        .linear_texture(4, 64, {0, 0}, {0, 1});
    foot->stretch_mode = TextureRect::Stretch::Scale;
    foot_ = foot;
}

// Runs twice during ready(): the first pass finds no panels and leaves out the tiles that open
// one, the second adds them. Later show_view() calls it when a save has appeared or gone.
void MainMenu::build_tiles() {
    Services* sv = Services::get();
    has_save = sv && sv->saves.has_save();
    if (primary) primary->queue_free();
    for (MenuTile* t : tiles)
        t->queue_free();
    // The old tiles are only queued for deletion, so the pointers must be dropped here before
    // layout() walks the list again.
    tiles.clear();
    auto p = has_save
                 ? MenuTile::make("primary", "Fortsetzen", "Dort weiterspielen, wo du warst", nullptr, 54)
                 : MenuTile::make("primary", "Neues Spiel", "Dein Abenteuer beginnt", nullptr, 54);
    primary = static_cast<MenuTile*>(tile_view_->add_child(std::move(p)));
    primary->pressed.connect(primary->handle(), [this] {
        play_menu_sound();
        Services* s = Services::get();
        if (!s) return;
        // Follows the has_save the tile was built with, so the action matches the label on it. The
        // other branch checks the save afresh.
        if (has_save)
            s->game.continue_game();
        else
            _tile_action("Neues Spiel");
    });
    auto add_row = [this](const TileRow& row, const char* kind, int px) {
        auto t = MenuTile::make(kind, row.title, "", Texture::load(menu_icon(row.icon)), px);
        auto* tile = static_cast<MenuTile*>(tile_view_->add_child(std::move(t)));
        std::string title = row.title, opens = row.opens;
        tile->pressed.connect(tile->handle(), [this, title, opens] {
            play_menu_sound();
            if (!opens.empty())
                show_view(opens);
            else
                _tile_action(title);
        });
        tiles.push_back(tile);
    };
    // Plain tiles go in before soft ones; layout() relies on that order and finds the soft tiles
    // by their index after the plain ones.
    for (const TileRow& row : PLAIN)
        if ((!row.only_with_save || has_save) && (!*row.opens || panel(row.opens))) add_row(row, "tile", 33);
    for (const TileRow& row : SOFT)
        if (!*row.opens || panel(row.opens)) add_row(row, "soft", 28);
    laid_size_ = {};
    if (ready_done_) layout();
}

// Handles the rows that open no panel, by their untranslated title. Quitting works without
// Services; a new game does nothing then.
void MainMenu::_tile_action(const std::string& title) {
    Services* s = Services::get();
    if (title == "Beenden") {
        Os::request_quit();
    } else if (title == "Neues Spiel" && s) {
        // Asked at the moment of the press: a save may have come or gone meanwhile.
        if (s->saves.has_save())
            show_view("confirm");
        else
            s->game.start_new();
    }
}

// Each panel is entered in panels_ under the name that the tiles and show_view() use. They come
// after tile_view_ among the children and start hidden once ready() calls show_view("").
void MainMenu::_build_panels() {
    // Told where it is before it builds, so it offers the film again.
    auto made = std::make_unique<SettingsPanel>();
    made->scene_path = GameManager::MENU_SCENE;
    auto* settings = static_cast<SettingsPanel*>(add_child(std::move(made)));
    panels_.push_back({"settings", settings});
    settings->closed.connect(settings->handle(), [this] { show_view(""); });
    // The wardrobe: dresses the saved game, or a fresh one that it saves only once it is changed.
    auto* outfits = add<OutfitMenu>();
    outfits->closed.connect(outfits->handle(), [this] { show_view(""); });
    panels_.push_back({"outfits", outfits});
    auto* achievements = add<AchievementsPanel>();
    achievements->closed.connect(achievements->handle(), [this] { show_view(""); });
    panels_.push_back({"achievements", achievements});
    panels_.push_back({"confirm", _build_confirm()});
    // the credits picture with its back hotspot, the live version and a chat button on it
    auto* art = add<ArtScreen>();
    art->set_name("art_credits");
    art->setup(credits_picture());
    art->live_version();
    art->hotspot(
        CREDITS_BACK, [this] { show_view(""); }, "Zurück");
    auto chat = DiscordButton::make(CREDITS_CHAT_SIZE, CREDITS_CHAT_PX);
    chat->right_edge = CREDITS_CHAT_RIGHT;
    // The German invitation is wider than the painted place: the text shrinks to fit it.
    chat->fit_text = true;
    // Added to the picture node inside the screen, so its place is given relative to the picture:
    // x is 1420 - 300 = 1120, y is 846.
    auto* c = static_cast<DiscordButton*>(art->art->add_child(std::move(chat)));
    c->set_rect({{CREDITS_CHAT_RIGHT - CREDITS_CHAT_SIZE.x, CREDITS_CHAT_Y}, CREDITS_CHAT_SIZE});
    panels_.push_back({"credits", art});
    for (const PanelSize& ps : PANEL_SIZES)
        if (Control* c = panel(ps.name)) {
            c->set_anchors_preset(LayoutPreset::Center);
            // Offsets count from the centre anchor, so half the size goes to each side: the
            // settings panel reaches from -410 to 410 across and from -350 to 350 down.
            c->offset_left = -ps.size.x / 2;
            c->offset_right = ps.size.x / 2;
            c->offset_top = -ps.size.y / 2;
            c->offset_bottom = ps.size.y / 2;
        }
    // The credits tile exists only once its screen does; tiles built before the panels learn it now.
    build_tiles();
}

// Returns the box already added as a child; the caller only records it in panels_. Yes starts over
// without asking again, no goes back to the tiles.
Control* MainMenu::_build_confirm() {
    auto* box = add<PanelContainer>();
    box->set_name("Confirm");
    box->add_stylebox_override("panel", UITheme::glass_panel());
    auto* col = box->add<VBoxContainer>();
    col->add_constant_override("separation", 18);
    col->alignment = BoxContainer::Align::Center;
    auto q = UITheme::label(QUESTION, 28, {1, 1, 1, 1}, 0);
    q->autowrap = true;
    q->horizontal_alignment = HAlign::Center;
    q->custom_minimum_size = {560, 0};
    col->add_child(std::move(q));
    auto* row = col->add<HBoxContainer>();
    row->add_constant_override("separation", 20);
    row->alignment = BoxContainer::Align::Center;
    auto* yes = row->add<TapButton>("Ja, neu starten");
    yes->set_name("confirm_yes");
    yes->custom_minimum_size = {260, 70};
    yes->focus_mode = FocusMode::All;
    UITheme::hover_apart(*yes);
    yes->pressed.connect(yes->handle(), [] {
        if (Services* s = Services::get()) s->game.start_new();
    });
    auto* no = row->add<TapButton>("Abbrechen");
    // show_view() looks this button up by name to focus it, so the name must stay the same in both
    // places.
    no->set_name("confirm_no");
    no->custom_minimum_size = {220, 70};
    no->focus_mode = FocusMode::All;
    UITheme::hover_apart(*no);
    no->pressed.connect(no->handle(), [this] { show_view(""); });
    return box;
}

// Puts a state in memory for the outfit panel to work on. A missing save, one that is not an
// object, or one marked completed_only gives a new state instead. Nothing is written here.
void MainMenu::_load_game_state() {
    Services* s = Services::get();
    if (!s) return;
    std::optional<Json> saved = s->saves.load_game();
    if (saved && saved->is_object() && !json_bool(*saved, "completed_only", false))
        s->game.adopt(*saved);
    else
        s->game.state = GameManager::new_state();
}

// Gives null for an unknown name and for the empty one; show_view() uses that to fall back to the
// tiles.
Control* MainMenu::panel(const std::string& name) const {
    for (const Panel& p : panels_)
        if (p.name == name) return p.node;
    return nullptr;
}

// Switches between the tiles and one panel. During ready() it only sets visibility and tint; later
// calls also animate, refresh and move the focus.
void MainMenu::show_view(const std::string& name) {
    const std::string was = shown_;
    shown_ = panel(name) ? name : "";
    // Has to come before the refresh below, which would otherwise show the state from before the
    // save was read.
    if (shown_ == "outfits" && ready_done_) _load_game_state();
    // A panel that shows the game state reads it again each time it opens.
    if (auto* sp = dynamic_cast<ScreenPanel*>(panel(shown_)); sp && ready_done_) sp->refresh();
    for (const Panel& p : panels_)
        p.node->set_visible(p.name == shown_);
    tile_view_->set_visible(shown_.empty());
    // The background keeps its full brightness behind the tiles and the credits and is dimmed
    // behind the other panels.
    const Color tint = shown_.empty() || shown_ == "credits" ? Color{1, 1, 1, 1} : DIMMED;
    if (ready_done_)
        bg_group_->create_tween().tween_modulate(bg_group_, tint, DIM_TIME);
    else
        bg_group_->modulate = tint;
    if (!ready_done_) return;
    if (shown_.empty()) {
        Services* s = Services::get();
        // The save may have changed while a panel was open, and with it the primary tile and the
        // new game tile.
        if (s && s->saves.has_save() != has_save) build_tiles();
        Fx::pop_in(tile_view_, 0.97f, 0.22f);
        // Only on the way back from a panel; at the start ready() sets the focus itself.
        if (primary && !was.empty()) primary->grab_focus();
        return;
    }
    // Cannot be null here: shown_ is only set to a name that panel() has found.
    Control* p = panel(shown_);
    if (shown_ == "credits") {
        p->modulate.a = 0.0f;
        p->create_tween().tween_opacity(p, 1.0f, 0.25f);
    } else {
        Fx::pop_in(p);
    }
    // The panel's first button takes the focus, so keys and pads work inside it.
    if (shown_ == "confirm") {
        // Focus goes to the cancel button, so pressing accept straight away does not start a new
        // game.
        if (auto* no = dynamic_cast<Control*>(p->find_child("confirm_no"))) no->grab_focus();
    } else if (auto* sp = dynamic_cast<SettingsPanel*>(p); sp && sp->back) {
        sp->back->grab_focus();
    } else if (auto* ap = dynamic_cast<AchievementsPanel*>(p); ap && ap->close_button()) {
        ap->close_button()->grab_focus();
    } else if (auto* om = dynamic_cast<OutfitMenu*>(p); om && om->close_button()) {
        om->close_button()->grab_focus();
    }
}

void MainMenu::handle_back() {
    // One press can arrive as the back request, "pause" and "ui_cancel" at once.
    const uint64_t f = tree() ? tree()->frame_count() : 0;
    if (f == back_frame_) return;
    // Noted before anything closes. Otherwise a second signal in the same frame could close the
    // settings right after the first had closed the tutorial card above them.
    back_frame_ = f;
    // A tutorial card replayed from the settings closes first.
    if (PexoTutorial* card = PexoTutorial::current()) {
        card->close();
        return;
    }
    // On the tiles themselves back does nothing; quitting has its own tile.
    if (shown_.empty()) return;
    play_menu_sound();
    show_view("");
}

void MainMenu::gui_input(UiEvent& e) {
    if (e.type == UiEvent::Type::Action && e.pressed && e.action == "ui_cancel") {
        accept_event();
        handle_back();
    }
}

void MainMenu::process(float dt) {
    Control::process(dt);
    InputManager* in = InputManager::get();
    if (in && (in->just("pause") || in->just("ui_cancel"))) handle_back();
    // Also true after laid_size_ was cleared, so a language change is laid out again here even
    // though the window kept its size.
    if (get_size() != laid_size_) layout();
    if (entrance_pending_) {
        entrance_pending_ = false;
        _entrance();
    }
}

void MainMenu::_footer_text() {
    // An empty version string shows as a question mark.
    const char* v = APP_VERSION;
    footer_->set_text(Loc::t(MAKER) + TextFormat::fill(Loc::t(VERSION_FORMAT), {std::string(*v ? v : "?")}));
}

// Puts the column at the right edge and fits the background to what is left. pw and px are the
// column's width and left edge, k the picture's scale, shift how far the picture moves left. If
// the usual arrangement does not fit, narrower modes are tried in turn.
void MainMenu::layout() {
    const Vec2 size = get_size().x > 0 ? get_size() : viewport_size();
    const float W = size.x, H = size.y;
    auto tex = picture_ ? picture_->texture : nullptr;
    // Returns before laid_size_ is set, so process() tries again on the next frame.
    if (!tex || !primary || W <= 0 || H <= 0) return;
    // A size change during the entrance puts everything at its place at once.
    if (laid_size_.x > 0 && size != laid_size_ && !entrance_.empty()) {
        for (auto& h : entrance_)
            if (Tween* t = h.get()) t->kill();
        entrance_.clear();
        primary->modulate.a = 1;
        for (MenuTile* t : tiles)
            t->modulate.a = 1;
        discord_->modulate.a = 1;
    }
    // Set only after the check above, which compares against the previous size. A cleared
    // laid_size_ has x = 0 there and does not count as a resize, so the entrance goes on.
    laid_size_ = size;
    const float Pw = static_cast<float>(tex->width()), Ph = static_cast<float>(tex->height());
    auto fig_tex = figure_pic_->texture;
    const float a =
        fig_tex ? static_cast<float>(fig_tex->width()) / static_cast<float>(fig_tex->height()) : 0.6f;
    int soft = 0;
    for (MenuTile* t : tiles)
        soft += t->kind == "soft" ? 1 : 0;
    const int n = static_cast<int>(tiles.size()) - soft;

    // the mode
    layout_mode_name = "wide";
    float margin = 32;
    // About a third of the window within limits: a width of 1280 gives 444.8 and is raised to 470,
    // one of 1920 gives 667.2 and is cut to 556.
    float pw = std::clamp(0.3475f * W, 470.0f, 556.0f);
    float px = W - pw - margin;
    float k = std::max(W / Pw, H / Ph);
    // How much of the picture, in its own pixels, must stay left of the column: everything up to
    // GROUP_END, 60% of the figure's width and a small gap.
    const float need = GROUP_END + 0.6f * TEASER_H * a + 8;
    // Moves the picture only as far as needed, and at most 60 px.
    float shift = std::clamp(need * k - px, 0.0f, 60.0f);
    bool top = false, single = false;
    // Height of the whole column. With four plain tiles, two per row take 124 + 22 + 160 + 16 + 20
    // + 64 + 22 + 72 = 500, and one per row takes 524.
    auto column_h = [&](bool one) {
        const Column& c = one ? SINGLE : TWO_PER_ROW;
        const int rows = one ? n : (n + 1) / 2;
        return c.primary_h + c.primary_gap + rows * c.tile_h + std::max(0, rows - 1) * c.row_gap +
               c.tiles_gap + c.soft_h + c.soft_gap + c.chat_h;
    };
    // Even the full 60 px were not enough.
    if (need * k - shift > px) {
        // The farthest the picture may move left while 20 px stay free before LOGO_LEFT. The two
        // widths below are what the column could have after such a move, ending clear of GROUP_END
        // or only of LOGO_RIGHT.
        const float s_max = LOGO_LEFT * k - 20;
        const float pw_g = std::min(470.0f, W - 24 - (GROUP_END * k + 8 - s_max));
        const float pw_l = std::min(470.0f, W - 24 - (LOGO_RIGHT * k + 16 - s_max));
        if (pw_g >= 380) {
            layout_mode_name = "tablet";
            pw = pw_g, margin = 24, px = W - pw - 24;
            // Uses only the part of s_max that this width needs.
            shift = std::max(0.0f, GROUP_END * k + 8 - px);
            single = pw < 420;
        } else if (pw_l >= 400 && 24 + column_h(true) <= ORANGE_TOP * k - 8) {
            // The column stands beside the logo at the top, and it was checked that its single-row
            // form ends above ORANGE_TOP.
            layout_mode_name = "tablet_top";
            pw = pw_l, margin = 24, px = W - pw - 24;
            shift = std::max(0.0f, LOGO_RIGHT * k + 16 - px);
            top = single = true;
        } else {
            layout_mode_name = "fit";
            // Solves need * k - 60 = px, so the needed part ends exactly at the column. This k is
            // smaller than the covering one, and the blurred copy fills the rest.
            k = (px + 60) / need;
            shift = 60;
        }
    }
    // the pictures
    const float cover = std::max(W / Pw, H / Ph) * COVER_ENLARGE;
    // The blurred copy fills what the sharp picture leaves open: above and below it, and the strip
    // its shift to the left uncovers on the right.
    blur_->set_visible(Ph * k < H - 1 || Pw * k - shift < W - 1);
    blur_->set_rect({{(W - Pw * cover) / 2, (H - Ph * cover) / 2}, {Pw * cover, Ph * cover}});
    const float pic_y = (H - Ph * k) / 2;
    picture_->set_rect({{-shift, pic_y}, {Pw * k, Ph * k}});
    const float group_end = -shift + GROUP_END * k;
    shade_->set_rect({{px - SHADE_LEFT, 0}, {W - (px - SHADE_LEFT), H}});
    foot_->set_rect({{0, H - FOOT_H}, {W, FOOT_H}});
    // the shadow figure
    const float fh = TEASER_H * k, fw = fh * a;
    float fx = -shift + TEASER_BG.x * k;
    const float fy = pic_y + TEASER_BG.y * k;
    if (layout_mode_name != "tablet_top") {
        // Leaves at least 60% of the figure to the left of the column. The next line comes last
        // and so wins: not covering the group matters more.
        fx = std::min(fx, px - 0.6f * fw);
        fx = std::max(fx, group_end + 2);
    }
    // The glow reaches 60 texture pixels past the figure on each side, scaled with it: drawn at
    // half its texture height, that is 30 px.
    const float au = fig_tex ? 60.0f * fh / static_cast<float>(fig_tex->height()) : 0.0f;
    figure_->set_rect({{fx, fy}, {fw, fh}});
    // The pivot at the middle of the bottom edge keeps the figure standing in place while it
    // breathes.
    figure_->pivot_offset = {fw / 2, fh};
    aura_->set_rect({{-au, -au}, {fw + 2 * au, fh + 2 * au}});
    figure_pic_->set_rect({{}, {fw, fh}});
    // the column
    const Column& c = single ? SINGLE : TWO_PER_ROW;
    // Centred and then raised by 14 px, but at least 16 px from the top: a height of 1080 and a
    // column of 500 give 290 - 14 = 276.
    float y = top ? 24 : std::max(16.0f, (H - column_h(single)) / 2 - 14);
    primary->set_rect({{px, y}, {pw, c.primary_h}});
    y += c.primary_h + c.primary_gap;
    const float half = (pw - TILE_GAP_X) / 2;
    for (int i = 0; i < n; ++i) {
        MenuTile* t = tiles[static_cast<size_t>(i)];
        if (single) {
            t->set_rect({{px, y + i * (c.tile_h + c.row_gap)}, {pw, c.tile_h}});
            continue;
        }
        const int row = i / 2, col = i % 2;
        // An odd last tile takes the full width. Without a save there are three plain tiles, so
        // the settings tile fills the second row.
        const bool alone = i == n - 1 && n % 2 == 1;
        t->set_rect({{px + (alone ? 0 : col * (half + TILE_GAP_X)), y + row * (c.tile_h + c.row_gap)},
                     {alone ? pw : half, c.tile_h}});
    }
    const int rows = single ? n : (n + 1) / 2;
    y += rows * c.tile_h + std::max(0, rows - 1) * c.row_gap + c.tiles_gap;
    for (int i = 0; i < soft; ++i)
        tiles[static_cast<size_t>(n + i)]->set_rect({{px + i * (half + TILE_GAP_X), y}, {half, c.soft_h}});
    y += c.soft_h + c.soft_gap;
    discord_->custom_minimum_size = {pw, c.chat_h};
    discord_->set_rect({{px, y}, {pw, c.chat_h}});
    // one title size per kind
    for (const char* kind : {"tile", "soft"}) {
        // Two passes: first every tile of the kind fits its title without a cap, then all get the
        // smallest result. Fitted sizes of 33, 30 and 33 become 30 for all; 0 means none measured
        // yet.
        int smallest = 0;
        for (MenuTile* t : tiles)
            if (t->kind == kind) {
                t->cap_px = 0;
                t->update_layout(t->get_rect());
                t->_layout();
                smallest = smallest == 0 ? t->fitted_px : std::min(smallest, t->fitted_px);
            }
        for (MenuTile* t : tiles)
            if (t->kind == kind) {
                t->cap_px = smallest;
                t->_layout();
            }
    }
    _footer_text();
    footer_->set_rect({{FOOTER_AT.x, H - FOOTER_AT.y}, {W - 2 * FOOTER_AT.x, FOOTER_AT.y - 10}});
    update_layout({{}, size});
    primary->_layout();
}

// Slides and fades in the column one control after another, then starts the figure's animations.
// It needs a finished layout, since each control's present position is where its slide ends.
void MainMenu::_entrance() {
    std::vector<Control*> order{primary};
    for (MenuTile* t : tiles)
        order.push_back(t);
    order.push_back(discord_);
    int i = 0;
    for (Control* c : order) {
        const Vec2 at = c->get_position();
        const float delay = ENTER_DELAY + ENTER_STAGGER * static_cast<float>(i++);
        c->modulate.a = 0.0f;
        c->set_position(at + Vec2{ENTER_SLIDE, 0});
        Tween& tw = c->create_tween();
        tw.tween_method<Vec2>([c](Vec2 p) { c->set_position(p); }, at + Vec2{ENTER_SLIDE, 0}, at, ENTER_MOVE)
            .set_trans(Trans::Back)
            .set_ease(Ease::Out)
            .set_delay(delay);
        // Runs beside the slide with the same delay; without parallel() the fade would wait for
        // the slide to end.
        tw.parallel().tween_opacity(c, 1.0f, ENTER_FADE).set_delay(delay);
        // Kept so that layout() can stop these on a resize; their fixed goals would pull the
        // controls back to old positions. The figure's tweens are not kept, as they touch only
        // alpha and scale, which layout() leaves alone.
        entrance_.push_back(tw.handle());
    }
    Tween& fig = figure_->create_tween();
    fig.tween_interval(FIGURE_WAIT);
    fig.tween_opacity(figure_, 1.0f, FIGURE_FADE);
    Tween& aura = aura_->create_tween();
    // Both steps together return to the starting alpha, so the loop repeats without a jump; one
    // round takes 2.8 seconds.
    aura.set_loops(0);
    aura.tween_opacity(aura_, AURA_LOW, AURA_TIME).set_trans(Trans::Sine).set_ease(Ease::InOut);
    aura.tween_opacity(aura_, 1.0f, AURA_TIME).set_trans(Trans::Sine).set_ease(Ease::InOut);
    Tween& breath = figure_->create_tween();
    breath.set_loops(0);
    // Stretches the height by 1.5% and leaves the width alone; the second step brings it back to 1
    // for the next round.
    breath.tween_scale(figure_, {1, BREATH}, BREATH_TIME).set_trans(Trans::Sine).set_ease(Ease::InOut);
    breath.tween_scale(figure_, {1, 1}, BREATH_TIME).set_trans(Trans::Sine).set_ease(Ease::InOut);
}

} // namespace pexo
