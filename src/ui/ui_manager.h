#pragma once
// The in-game HUD: hearts, the mission panel, the party portraits, the wallet, the map and pause
// buttons, the interaction prompt, the toast and hint lines, the screen flash and the chapter card.
// One per game scene; every subsystem talks to the player through it.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/screen_layer.h"
#include "engine/handle.h"
#include "engine/ui/control.h"
#include "game/game_hud.h"

namespace pexo {

class ColorRect;
class Game;
class HBoxContainer;
class Label;
class Material;
class PanelContainer;
class Shader;
class TapButton;
class Texture;
class VBoxContainer;

class UIManager : public ScreenLayer, public GameHud {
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
    // Where the minimap goes; empty for now.
    Control* minimap = nullptr;
    std::vector<Control*> top_nodes;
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
    // Hooks for the pause layer and its panels; they do nothing yet.
    void open_pause() override {}
    void open_map() override {}
    void open_dev() {}

    const std::string& last_toast() const;
    bool is_built() const { return root != nullptr; }
    // The party table's short label of a display name: "Technik-Pexo" -> "Technik", "Pexo" ->
    // "Original" (German, untranslated).
    static std::string short_name(const std::string& display_name);
    // The mission line of a story step: "M%d · %s" with the translated mission title.
    static std::string mission_header(int step);

    void ready() override;
    void process(float dt) override;

private:
    void _build_top_bar();
    void _build_labels();
    void _on_portrait_tap(Portrait& p);
    void _place_prompt();
    void _top_bar_rule();
    void _keep_bar_right();
    void _centre_name_pill();

    std::shared_ptr<Shader> portrait_shader_;
    bool holding_black_ = false;
};

} // namespace pexo
