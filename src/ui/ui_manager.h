#pragma once
// The in-game HUD: hearts, the mission panel, the party portraits, the wallet, the map and pause
// buttons, the interaction prompt, the toast and hint lines, the screen flash and the chapter card;
// the touch controls (ui_manager_touch.cpp); the pause layer with its panels, the back key and the
// application's suspend (ui_manager_pause.cpp). One per game scene; every subsystem talks to the
// player through it.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/input_manager.h"
#include "engine/gfx/screen_layer.h"
#include "engine/handle.h"
#include "engine/signal.h"
#include "engine/ui/control.h"
#include "game/game_hud.h"

namespace pexo {

class ColorRect;
class Game;
class HBoxContainer;
class Label;
class Material;
class ScreenPanel;
class SaveManager;
class PanelContainer;
class SettingsPanel;
class Shader;
class TapButton;
class Texture;
class TouchButton;
class CachedControl;
class CachedGroup;
class TouchJoystick;
class VBoxContainer;

class UIManager : public ScreenLayer, public GameHud, public BackHandler {
public:
    static constexpr int LAYER = 10;
    static constexpr int SLOTS = 5;
    static constexpr float TOAST_TIME = 2.6f;
    static constexpr float HINT_TIME = 4.0f;
    static constexpr float FLASH_FADE = 1.8f;

    // The drawn row of hearts; redraw() copies the counts from the game.
    class Hearts : public Control {
    public:
        Hearts();
        int max = 0;
        int full = 0;
        // The closed outline of one heart around its centre.
        static std::vector<Vec2> outline(Vec2 centre);

    protected:
        void _draw(Canvas& canvas) override;
    };

    // A picture inside a ring; remembers the party kind it shows ("" for a placeholder).
    class Portrait : public Control {
    public:
        Portrait(std::shared_ptr<Shader> shader, Color ring, float ring_w, float size);
        std::shared_ptr<Texture> texture;
        std::string kind;
        Color tint{1, 1, 1, 1};
        std::function<void(Portrait&)> tapped;
        void set_picture(const std::string& kind_shown);
        void gui_input(UiEvent& e) override;

    protected:
        void _draw(Canvas& canvas) override;

    private:
        std::shared_ptr<Material> material_;
    };

    // The pause sign over a waiting member's slot.
    class WaitBadge : public Control {
    public:
        WaitBadge();

    protected:
        void _draw(Canvas& canvas) override;
    };

    UIManager();

    Handle<Game> game;

    Control* root = nullptr;
    ColorRect* flash = nullptr;
    Hearts* hearts_ctl = nullptr;
    PanelContainer* mission_panel = nullptr;
    Label* mission_h = nullptr;
    Label* mission_l = nullptr;
    Portrait* quest_portrait = nullptr;
    Portrait* portrait_a = nullptr;
    Label* name_a = nullptr;
    PanelContainer* name_pill = nullptr;
    TapButton* switch_btn = nullptr;
    std::array<Portrait*, SLOTS> slot_p{};
    std::array<Label*, SLOTS> slot_n{};
    std::array<WaitBadge*, SLOTS> slot_w{};
    Label* coin_l = nullptr;
    TapButton* map_btn = nullptr;
    TapButton* gear_btn = nullptr;
    // Only in developer mode.
    TapButton* dev_btn = nullptr;
    HBoxContainer* top_right = nullptr;
    Control* party_group = nullptr;
    // Where the minimap goes; empty for now.
    Control* minimap = nullptr;
    std::vector<Control*> top_nodes;
    // The top bar's kept pictures: hearts and mission panel, the party group, the top-right bar.
    std::vector<CachedControl*> top_caches;
    Label* prompt_l = nullptr;
    Label* toast_l = nullptr;
    Label* hint_l = nullptr;
    PanelContainer* complete_box = nullptr;
    float toast_t = 0.0f;
    float hint_t = 0.0f;

    // Texts are German source texts; the labels show them translated.
    // Makes the HUD of a game scene and adds it there; the scene's maker binds it as Game::make_hud.
    static GameHud* attach(Game& game);

    void toast(const std::string& text, bool warn = false) override;
    void flash_hint(const std::string& text) override;
    void flash_screen(Color c, float a = DEFAULT_FLASH) override;
    void fade_out() override;
    void refresh_all() override;
    void show_complete(int chapter = 2, const std::string& title = {},
                       const std::string& teaser = {}) override;

    // ---- touch controls ----
    struct TouchKey {
        const char* key;
        const char* label;
        const char* action;
        Color color;
        float diameter;
        const char* icon;
    };
    static constexpr std::array<TouchKey, 5> TOUCH_KEYS{{
        {"jump", "Springen", "jump", {1.0f, 0.5f, 0.08f}, 172, "jump"},
        {"action", "Aktion", "action", {0.2f, 0.42f, 1.0f}, 138, "action"},
        {"switch", "Wechseln", "switch", {0.95f, 0.72f, 0.12f}, 126, "swap"},
        {"command", "Folgen", "command", {0.15f, 0.72f, 0.3f}, 108, "follow"},
        {"ride", "Roller", "ride", {0.95f, 0.2f, 0.6f}, 108, "ride"},
    }};
    static constexpr float DIM = 0.35f;
    Node* touch_root = nullptr;
    CachedGroup* touch_cache = nullptr;
    CachedGroup* stick_cache = nullptr;
    TouchJoystick* joystick = nullptr;
    std::map<std::string, TouchButton*> tbuttons;
    Label* cmd_label = nullptr;
    Portrait* switch_face = nullptr;
    // The settings the layout follows; bound when the HUD is built (the running services').
    SaveManager* saves = nullptr;
    void bind_settings(SaveManager& store);
    // The safe-area insets in use, in logical units: left, top, right, bottom.
    std::array<float, 4> margins{};
    // Shows or hides the touch controls; hiding lets go of the joystick. The per-frame rule overrides
    // a direct call as soon as it disagrees.
    void set_controls_visible(bool v) override;
    bool controls_visible() const;
    // Insets the root by the safe area and places the joystick and the buttons for the control size.
    void layout_controls();

    // ---- pause layer, panels and back handling ----
    // Makes a panel that a later screen adds to the pause layer: "quest_log", "world_map", "outfits"
    // or "dev_menu". A row or button whose panel has no maker is not offered.
    using PanelMaker = std::function<std::unique_ptr<ScreenPanel>(UIManager&)>;
    static std::map<std::string, PanelMaker>& panel_makers();
    static bool has_panel(const std::string& name);

    Control* pause_layer = nullptr;
    PanelContainer* pause_box = nullptr;
    std::map<std::string, TapButton*> pause_rows; // by their German text
    SettingsPanel* settings = nullptr;
    ScreenPanel* outfit_box = nullptr;
    ScreenPanel* quest_log = nullptr;
    Handle<ScreenPanel> world_map;
    Handle<ScreenPanel> dev_menu;
    bool outfit_shop_mode = false;
    bool log_from_world = false;

    void open_pause() override;
    void close_pause();
    void open_map() override;
    void open_outfits(bool shop) override;
    void open_quest_log(const std::string& mode = "log");
    void open_dev();
    void close_dev();
    void handle_back() override;
    // The application went to the background or lost the focus.
    void on_suspend();
    bool pause_shown() const;
    // The name of the panel shown on the pause layer ("pause", "settings", ...), or "" when none.
    std::string shown_panel() const;
    bool minigame_open() const;

    const std::string& last_toast() const;
    bool is_built() const { return root != nullptr; }
    // The party table's short label of a display name: "Technik-Pexo" -> "Technik", "Pexo" ->
    // "Original" (German, untranslated).
    static std::string short_name(const std::string& display_name);
    // The mission line of a story step: "M%d · %s" with the translated mission title.
    static std::string mission_header(int step);

    void ready() override;
    void process(float dt) override;
    void exit_tree() override;

private:
    void _build_top_bar();
    void _build_labels();
    void _on_portrait_tap(Portrait& p);
    void _place_prompt();
    void _top_bar_rule();
    void _keep_bar_right();
    void _centre_name_pill();
    void _fit_party_group();
    void _build_touch();
    void _refresh_touch();
    // Tells the buttons' picture what they show, so it is redrawn only on a change.
    void _touch_look();
    void _top_bar_look();
    void _controls_rule();
    void _watch_layout();
    void _build_pause_layer();
    void _build_pause_box();
    void _close_outfits();
    void _close_quest_log();
    void _close_map();
    void _back_keys();
    void _hide_panels();

    std::shared_ptr<Shader> portrait_shader_;
    bool holding_black_ = false;
    Vec2 laid_out_for_{-1, -1};
    uint64_t pause_opened_frame_ = ~0ull;
    std::vector<Connection> service_conns_;
    Connection settings_conn_;
};

} // namespace pexo
