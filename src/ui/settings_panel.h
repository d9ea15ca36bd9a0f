#pragma once
// The settings screen of the pause menu and the main menu: language, music and effect volumes,
// vibration and screen shake, graphics quality, control size and joystick mode, the opening film
// again (main menu only), the party kinds' tutorial cards, and the community chat button. Every
// control changes its setting at once; the services and the HUD follow settings_changed.

#include "core/json_read.h"
#include "core/tutorials.h"
#include "ui/screen_panel.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pexo {

class Button;
class ButtonGroup;
class DiscordButton;
class GridContainer;
class HBoxContainer;
class HSlider;
class Label;
class SaveManager;
class TapButton;

class SettingsPanel : public ScreenPanel {
public:
    static constexpr Vec2 SIZE{820, 700};
    struct Option {
        const char* text;
        double value;
    };
    static constexpr std::array<Option, 3> QUALITY{{{"Niedrig", 0}, {"Mittel", 1}, {"Hoch", 2}}};
    static constexpr std::array<Option, 3> CONTROL_SIZE{{{"Klein", 0.85}, {"Normal", 1.0}, {"Groß", 1.2}}};
    static constexpr std::array<Option, 2> JOYSTICK{{{"Schwebend", 0}, {"Fest", 1}}};
    // The tutorial cards' order of kinds.
    static constexpr const auto& TUTORIAL_KINDS = Tutorials::KINDS;
    static constexpr const char* MENU_SCENE = "scenes/menu";

    // Opens a kind's tutorial card over the panel (the replay form). Set by the card's screen; while
    // it is unset the panel offers no tutorials.
    static std::function<void(SettingsPanel& panel, const std::string& kind)>& tutorial_opener();

    SettingsPanel();

    // The settings store; null: the running services'.
    SaveManager* saves = nullptr;
    // The game state whose unlocked kinds the tutorials list; null: the running services'.
    const Json* state = nullptr;
    // The scene the panel is shown in; empty: the running app's current scene, read on entering.
    std::string scene_path;

    // Built when the panel enters the tree, showing the settings of that moment.
    std::map<std::string, TapButton*> language_buttons;
    HSlider* music = nullptr;
    HSlider* sfx = nullptr;
    TapButton* vibration = nullptr;
    TapButton* screenshake = nullptr;
    std::map<std::string, std::vector<TapButton*>> options; // setting key -> its option buttons
    Label* note = nullptr;
    HBoxContainer* help_row = nullptr;
    TapButton* replay_intro = nullptr; // only in the main menu
    TapButton* tutorials = nullptr;    // only with a tutorial opener
    GridContainer* tutorial_pick = nullptr;
    TapButton* back = nullptr;
    DiscordButton* discord = nullptr;

    // Stores a volume that a drag is still holding back (the drag writes the file once, at its end).
    void flush();
    bool has_pending() const { return !pending_.empty(); }

    void ready() override;
    void process(float dt) override;
    void exit_tree() override;

private:
    void _build();
    void _add_language_row(Control* column);
    HSlider* _add_slider_row(Control* column, const char* label, const char* key);
    void _add_switches(Control* column);
    void _add_options(Control* column, const char* label, const char* key, const Option* first, size_t n);
    void _add_help(Control* column);
    void _add_bottom(Control* column);
    void _on_slider(HSlider* s, const char* key, float v);
    void _fill_tutorials();
    void _show_picker(bool on);

    std::map<std::string, float> pending_;
    std::vector<std::pair<HSlider*, const char*>> sliders_;
};

} // namespace pexo
