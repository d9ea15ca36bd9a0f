#pragma once
// The main menu: the painted background with the shadow figure, a column of tiles to continue or
// start the game and open the panels, the community chat button and the version footer. It hosts
// one panel at a time (the settings, the achievements, the credits and the new-game question) and
// takes the back request: on a panel it returns to the tiles, on the tiles it does nothing.

#include "core/input_manager.h"
#include "engine/handle.h"
#include "engine/ui/control.h"

#include <memory>
#include <string>
#include <vector>

namespace pexo {

class DiscordButton;
class Label;
class MenuTile;
class Texture;
class TextureRect;
class Tween;

class MainMenu : public Control, public BackHandler {
public:
    // Landmarks of the background picture, in its own pixels.
    static constexpr float GROUP_END = 884;
    static constexpr Vec2 TEASER_BG{977, 503};
    static constexpr float TEASER_H = 248;
    static constexpr float LOGO_LEFT = 48, LOGO_RIGHT = 770;
    static constexpr float ORANGE_TOP = 540;
    static constexpr const char* BACKGROUND = "assets/menu/menu_bg.png";
    static constexpr const char* AURA = "assets/menu/shadow_aura.png";
    static constexpr const char* SHADOW = "assets/chars/shadow/idle.png";
    static constexpr const char* QUESTION =
        "Neues Spiel starten? Dein bisheriger Spielstand wird überschrieben.";
    static constexpr const char* MAKER = "Vantelby  ·  ";
    static constexpr const char* VERSION_FORMAT = "Version %s";

    MainMenu();
    ~MainMenu() override;

    std::string layout_mode_name;
    bool has_save = false;
    MenuTile* primary = nullptr;
    // The plain tiles in order, then the two soft tiles.
    std::vector<MenuTile*> tiles;

    // The panel shown now ("settings", "achievements", "credits", "confirm"), or "" for the tiles.
    const std::string& shown() const { return shown_; }
    // Shows one panel by name, or the tiles for "".
    void show_view(const std::string& name);
    Control* panel(const std::string& name) const;
    Control* tile_view() const { return tile_view_; }
    Label* footer() const { return footer_; }
    Control* shadow_figure() const { return figure_; }

    void handle_back() override;
    void build_tiles();
    void layout();

    void ready() override;
    void process(float dt) override;
    void gui_input(UiEvent& e) override;

private:
    struct Panel {
        std::string name;
        Control* node;
    };
    void _build_background();
    void _build_panels();
    Control* _build_confirm();
    // The saved game into the game state, or a fresh one without a save.
    void _load_game_state();
    void _entrance();
    void _footer_text();
    void _tile_action(const std::string& title);

    Control* bg_group_ = nullptr;
    Control* blur_ = nullptr;
    TextureRect* picture_ = nullptr;
    Control* figure_ = nullptr;
    TextureRect* aura_ = nullptr;
    TextureRect* figure_pic_ = nullptr;
    Control* shade_ = nullptr;
    Control* foot_ = nullptr;
    Control* tile_view_ = nullptr;
    DiscordButton* discord_ = nullptr;
    Label* footer_ = nullptr;
    std::vector<Panel> panels_;
    std::string shown_;
    bool ready_done_ = false;
    bool entrance_pending_ = false;
    Vec2 laid_size_;
    std::vector<Handle<Tween>> entrance_;
    uint64_t back_frame_ = ~0ull;
};

} // namespace pexo
