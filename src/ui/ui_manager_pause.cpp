// The HUD's pause layer: the pause box and the panels it hosts (the settings here, the panels of
// later screens through their makers), the back key's chain of closings, the pause and cancel keys
// while the layer is up, and what the application's suspend does to a game in play.

#include "ui/ui_manager.h"

#include "core/audio_manager.h"
#include "core/dev_mode.h"
#include "core/input_manager.h"
#include "core/services.h"
#include "engine/tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/touch_button.h"
#include "game/cutscene_player.h"
#include "game/game.h"
#include "game/minigame_panel.h"
#include "ui/fx.h"
#include "ui/joystick.h"
#include "ui/pexo_tutorial.h"
#include "ui/screen_panel.h"
#include "ui/settings_panel.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {

constexpr Color DIM_COLOR{0.05f, 0.02f, 0.08f, 0.7f};
constexpr Vec2 BOX_SIZE{520, 660};
constexpr float DEV_EXTRA = 38;
constexpr Color TITLE_COLOR{1, 0.82f, 0.4f};
constexpr int TITLE_PX = 46, ROW_PX = 26;
constexpr Vec2 ROW_SIZE{440, 62};
constexpr float ROW_GAP = 14;
constexpr Color DEV_ROW_COLOR{1, 0.35f, 0.3f};

void play_menu() {
    if (AudioManager* am = AudioManager::get()) am->play("menu");
}

void release_inputs() {
    if (InputManager* in = InputManager::get()) in->release_all();
}

// Anchors all four sides to the middle of the parent and spreads the offsets by half the size, so
// the control stays centred when the parent is resized. A size of 520 by 660 gives offsets of -260
// to 260 across and -330 to 330 down.
void centre(Control* c, Vec2 size) {
    c->anchor_left = c->anchor_right = c->anchor_top = c->anchor_bottom = 0.5f;
    c->offset_left = -size.x / 2, c->offset_right = size.x / 2;
    c->offset_top = -size.y / 2, c->offset_bottom = size.y / 2;
    c->custom_minimum_size = size;
}

} // namespace

// The map is created on the first call, so a maker can be registered during static initialisation
// without depending on the order in which source files are initialised.
std::map<std::string, UIManager::PanelMaker>& UIManager::panel_makers() {
    static std::map<std::string, PanelMaker> makers;
    return makers;
}

// Looks the name up with find, because operator[] would insert an empty entry for each name asked
// about. A registered but empty function counts as no maker, since calling it would throw.
bool UIManager::has_panel(const std::string& name) {
    auto it = panel_makers().find(name);
    return it != panel_makers().end() && it->second;
}

// Needs root, and reads saves and game here once, so both have to be bound before this runs. The
// layer ends up hidden with its panels; the quest log, the map and the dev menu are created later,
// when they are opened.
void UIManager::_build_pause_layer() {
    pause_layer = root->add<Control>("PauseLayer");
    pause_layer->set_anchors_preset(Control::LayoutPreset::FullRect);
    pause_layer->mouse_filter = Control::MouseFilter::Ignore;
    // Nothing under the layer (world, top bar) can be touched while it shows.
    auto* dim = pause_layer->add<ColorRect>(DIM_COLOR);
    dim->set_name("Dim");
    dim->set_anchors_preset(Control::LayoutPreset::FullRect);
    dim->mouse_filter = Control::MouseFilter::Stop;

    _build_pause_box();

    settings = pause_layer->add<SettingsPanel>();
    settings->saves = saves;
    if (Game* g = game.get()) settings->state = &g->state();
    settings->scene_path = "scenes/game";
    centre(settings, SettingsPanel::SIZE);
    // The back key emits this same signal in handle_back(), so the panel's own way out and the key
    // both return to the pause box through this one handler.
    settings->closed.connect(settings->handle(), [this] {
        settings->hide();
        pause_box->show();
    });

    // Without a maker outfit_box stays null for the life of the HUD, which is why its users test
    // it first.
    if (has_panel("outfits")) {
        outfit_box = static_cast<ScreenPanel*>(pause_layer->add_child(panel_makers()["outfits"](*this)));
        outfit_box->closed.connect(outfit_box->handle(), [this] { _close_outfits(); });
    }
    Fx::pop_on_show({pause_box, settings, outfit_box});
    for (Control* c : {static_cast<Control*>(pause_box), static_cast<Control*>(settings),
                       static_cast<Control*>(outfit_box), pause_layer})
        if (c) c->hide();
}

void UIManager::_build_pause_box() {
    bool dev = Dev::get() && Dev::get()->enabled;
    pause_box = pause_layer->add<PanelContainer>();
    pause_box->set_name("PauseBox");
    // In developer mode the box grows by 2 * 38 = 76, which is one more row of 62 plus its gap of
    // 14, so the height goes from 660 to 736.
    Vec2 size = BOX_SIZE + Vec2{0, dev ? 2 * DEV_EXTRA : 0};
    centre(pause_box, size);
    auto* col = pause_box->add<VBoxContainer>();
    col->alignment = BoxContainer::Align::Center;
    col->add_constant_override("separation", ROW_GAP);
    auto* title = static_cast<Label*>(col->add_child(UITheme::label("Pause", TITLE_PX, TITLE_COLOR)));
    title->horizontal_alignment = HAlign::Center;

    struct Row {
        const char* text;
        const char* needs; // a panel maker, or nullptr
        std::function<void()> act;
    };
    const Row rows[] = {
        {"Fortsetzen", nullptr, [this] { close_pause(); }},
        {"Neustart ab Checkpoint", nullptr,
         [this] {
             // Unpauses the tree and hides the layer before the restart, so the game does not
             // resume from the checkpoint behind a pause box.
             close_pause();
             if (Game* g = game.get()) g->restart_from_checkpoint();
         }},
        {"Aufträge", "quest_log",
         [this] {
             pause_box->hide();
             open_quest_log("log");
         }},
        {"Weltkarte", "world_map",
         [this] {
             pause_box->hide();
             open_map();
         }},
        {"Outfits", "outfits",
         [this] {
             pause_box->hide();
             if (!outfit_box) return;
             outfit_box->refresh();
             outfit_box->open("wardrobe");
             outfit_box->show();
         }},
        {"Einstellungen", nullptr,
         [this] {
             pause_box->hide();
             settings->show();
         }},
        {"Hauptmenü", nullptr,
         [this] {
             // Saves before the change to the menu is requested, while the game scene is still
             // there to be saved.
             if (Game* g = game.get()) g->persist();
             if (Services* sv = Services::get()) sv->game.to_menu();
         }},
    };
    for (const Row& r : rows) {
        if (r.needs && !has_panel(r.needs)) continue;
        auto* b = col->add<TapButton>(r.text);
        b->custom_minimum_size = ROW_SIZE;
        b->size_flags_horizontal = Control::SIZE_SHRINK_CENTER;
        b->add_font_size_override("font_size", ROW_PX);
        // The row table is local to this function, so the handler captures its own copy of the
        // action; a reference into the table would dangle by the time the button is pressed.
        auto act = r.act;
        b->pressed.connect(b->handle(), [act] {
            play_menu();
            act();
        });
        pause_rows[r.text] = b;
    }
    if (dev && has_panel("dev_menu")) {
        auto* b = col->add<TapButton>("DEV-Menü");
        b->custom_minimum_size = ROW_SIZE;
        b->size_flags_horizontal = Control::SIZE_SHRINK_CENTER;
        b->add_font_size_override("font_size", ROW_PX);
        b->add_color_override("font_color", DEV_ROW_COLOR);
        b->pressed.connect(b->handle(), [this] { open_dev(); });
        pause_rows["DEV-Menü"] = b;
    }
}

bool UIManager::pause_shown() const {
    return pause_layer && pause_layer->visible;
}

bool UIManager::minigame_open() const {
    Game* g = game.get();
    return g && g->minigame.is_valid();
}

// The dev menu and the map exist only while open, so a live handle is enough for them. The other
// panels are kept and merely hidden, so their visible flag decides. The order matches the one in
// which handle_back() closes them.
std::string UIManager::shown_panel() const {
    if (!pause_shown()) return "";
    if (dev_menu) return "dev_menu";
    if (world_map) return "world_map";
    if (quest_log && quest_log->visible) return "quest_log";
    if (outfit_box && outfit_box->visible) return "outfits";
    if (settings && settings->visible) return "settings";
    if (pause_box && pause_box->visible) return "pause";
    return "";
}

void UIManager::_hide_panels() {
    for (Control* c : {static_cast<Control*>(settings), static_cast<Control*>(outfit_box),
                       static_cast<Control*>(quest_log)})
        if (c) c->hide();
}

// Also serves as the base for the other openers, which call it and then hide the pause box again.
// It clears outfit_shop_mode, so a caller that wants the flag has to set it afterwards.
void UIManager::open_pause() {
    if (!is_built()) return;
    outfit_shop_mode = false;
    release_inputs();
    if (joystick) joystick->release();
    if (Tree* t = tree()) {
        t->paused = true;
        // Remembered so that _back_keys(), if it runs later in this same frame, ignores the key
        // press that opened the layer.
        pause_opened_frame_ = t->frame_count();
    }
    pause_layer->show();
    pause_box->show();
    _hide_panels();
    set_controls_visible(false);
    Fx::pop_in(pause_box);
}

// Hides only the layer and leaves the visible flags of the panels inside as they are. A panel can
// therefore still count as visible while the game runs, so handle_back() also asks pause_shown();
// the next open_pause() resets the flags.
void UIManager::close_pause() {
    if (!is_built()) return;
    if (ScreenPanel* m = world_map.get()) m->queue_free();
    world_map.reset();
    if (Tree* t = tree()) t->paused = false;
    pause_layer->hide();
}

void UIManager::open_outfits(bool shop) {
    if (!outfit_box) return;
    open_pause();
    // Set for the wardrobe as well as the shop: it records that the panel was opened from the
    // game, so closing it resumes play instead of showing the pause box. It has to follow
    // open_pause(), which clears it.
    outfit_shop_mode = true;
    pause_box->hide();
    outfit_box->refresh();
    outfit_box->open(shop ? "shop" : "wardrobe");
    outfit_box->show();
}

void UIManager::_close_outfits() {
    if (outfit_box) outfit_box->hide();
    if (outfit_shop_mode)
        close_pause();
    else
        pause_box->show();
}

void UIManager::open_quest_log(const std::string& mode) {
    if (!has_panel("quest_log")) return;
    if (!pause_shown()) {
        open_pause();
        log_from_world = true;
    } else {
        // From the pause box the plain log returns to that box when closed; any other mode returns
        // straight to the game, as does a log opened while the layer was hidden.
        log_from_world = mode != "log";
    }
    pause_box->hide();
    // Built on the first opening and then reused, so the closed handler is connected only once.
    if (!quest_log) {
        quest_log = static_cast<ScreenPanel*>(pause_layer->add_child(panel_makers()["quest_log"](*this)));
        quest_log->closed.connect(quest_log->handle(), [this] { _close_quest_log(); });
    }
    quest_log->show();
    quest_log->open(mode);
}

void UIManager::_close_quest_log() {
    if (quest_log) quest_log->hide();
    if (log_from_world)
        close_pause();
    else
        pause_box->show();
}

void UIManager::open_map() {
    if (minigame_open() || !has_panel("world_map") || !is_built()) return;
    if (!pause_shown()) open_pause();
    pause_box->hide();
    // The map is made anew for each opening; one still alive is let go first, so two never stay on
    // the layer.
    if (ScreenPanel* old = world_map.get()) old->queue_free();
    auto* m = static_cast<ScreenPanel*>(pause_layer->add_child(panel_makers()["world_map"](*this)));
    world_map = Handle<ScreenPanel>(m);
    // The map always closes back into the game, also when it was opened from the pause box.
    m->closed.connect(m->handle(), [this] { _close_map(); });
}

void UIManager::_close_map() {
    if (ScreenPanel* m = world_map.get()) m->queue_free();
    world_map.reset();
    close_pause();
}

// Brings the layer up itself instead of through open_pause(), so the pause box is not popped in.
// Closing always ends in the game, also when the menu was opened from the pause box.
void UIManager::open_dev() {
    Dev* dev = Dev::get();
    if (!dev || !dev->enabled || minigame_open() || !has_panel("dev_menu") || !is_built()) return;
    release_inputs();
    if (joystick) joystick->release();
    if (ScreenPanel* old = dev_menu.get()) old->queue_free();
    if (Tree* t = tree()) t->paused = true;
    pause_layer->show();
    pause_box->hide();
    if (outfit_box) outfit_box->hide();
    settings->hide();
    set_controls_visible(false);
    auto* m = static_cast<ScreenPanel*>(pause_layer->add_child(panel_makers()["dev_menu"](*this)));
    dev_menu = Handle<ScreenPanel>(m);
    m->closed.connect(m->handle(), [this] { close_dev(); });
}

void UIManager::close_dev() {
    if (ScreenPanel* m = dev_menu.get()) m->queue_free();
    dev_menu.reset();
    close_pause();
}

// Closes one thing per press, from the innermost outwards: with the settings open over the pause
// box, the first press returns to the box and the second resumes the game. Only when nothing is
// left to close does it open the pause.
void UIManager::handle_back() {
    Game* g = game.get();
    if (!g || !is_built()) return;
    // A tutorial card sits over everything, also over a panel it was opened from.
    if (PexoTutorial* card = PexoTutorial::current()) {
        card->close();
        return;
    }
    play_menu();
    if (dev_menu) {
        close_dev();
    } else if (world_map) {
        _close_map();
    } else if (quest_log && quest_log->visible && pause_shown()) {
        _close_quest_log();
    } else if (outfit_box && outfit_box->visible && pause_shown()) {
        _close_outfits();
    } else if (settings->visible && pause_shown()) {
        settings->closed.emit();
    } else if (pause_shown()) {
        close_pause();
    } else if (minigame_open()) {
        // The branch is taken for any open minigame, so one that is not a MinigamePanel uses up
        // the press without effect and no pause opens over it.
        if (auto* m = dynamic_cast<MinigamePanel*>(g->minigame.get())) m->abort();
    } else if (complete_box && complete_box->visible) {
        complete_box->hide();
    } else if (g->cs && g->cs->active) {
        g->cs->skip();
    } else if (!g->dialogue_open()) {
        // An open dialogue ignores the back key.
        open_pause();
    }
}

// Acts only while the pause layer or a minigame is up, and leaves the keys alone while a tutorial
// card shows.
void UIManager::_back_keys() {
    InputManager* in = InputManager::get();
    Tree* t = tree();
    if (!in || !t || !(pause_shown() || minigame_open()) || PexoTutorial::current()) return;
    // The press that opened the layer in this frame must not close it again.
    if (t->frame_count() == pause_opened_frame_) return;
    // The controls see a cancel first (a focused field may use it).
    Gui::_frame(*t);
    bool pause_key = in->just("pause");
    bool cancel_key = in->just("ui_cancel") && !Gui::took_action("ui_cancel");
    // Escape is both: one press runs the chain once.
    if (pause_key || cancel_key) handle_back();
}

void UIManager::on_suspend() {
    Game* g = game.get();
    if (!g || !is_built() || !is_inside_tree()) return;
    release_inputs();
    if (joystick) joystick->release();
    // A finger lifted while the application is away may never be reported, so held buttons are let
    // go here.
    for (auto& [key, b] : tbuttons)
        b->release();
    // Comes before the early return below, so changed settings are flushed even during a minigame
    // or a scripted sequence.
    if (settings) settings->flush();
    // A minigame or a scripted sequence only lets go of the inputs.
    if (minigame_open() || g->cutscene) return;
    // Never over an open dialogue.
    if (!pause_shown() && !g->dialogue_open()) open_pause();
    // Reached also when the layer was already up or a dialogue is open: those cases skip only the
    // opening of the pause, not the save.
    g->persist();
}

} // namespace pexo
