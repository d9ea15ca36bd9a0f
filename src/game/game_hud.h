#pragma once
// What the game scene shows the player through its HUD. The game only announces; the HUD layer
// implements this and whoever makes the scene binds it (Game::make_hud), so the game never needs
// the HUD's own headers. Texts are German source texts; the HUD translates them.

#include <string>

#include "engine/math.h"

namespace pexo {

class GameHud {
public:
    static constexpr float DEFAULT_FLASH = 0.9f;

    virtual ~GameHud() = default;

    // One line at a time; a new toast replaces the one on screen.
    virtual void toast(const std::string& text, bool warn = false) = 0;
    virtual void flash_hint(const std::string& text) = 0;
    // A full-screen flash of colour c at opacity a that fades out.
    virtual void flash_screen(Color c, float a = DEFAULT_FLASH) = 0;
    // Fades to black and holds it until the scene changes.
    virtual void fade_out() = 0;
    // Hearts, mission, portraits and wallet read again from the game.
    virtual void refresh_all() = 0;
    // The chapter card.
    virtual void show_complete(int chapter = 2, const std::string& title = {},
                               const std::string& teaser = {}) = 0;
    // Shows or hides the touch controls until the HUD's own rule next disagrees.
    virtual void set_controls_visible(bool v) = 0;
    virtual void open_pause() = 0;
    virtual void open_map() = 0;
    // The outfit menu from the world: buying in shop mode, else the wardrobe.
    virtual void open_outfits(bool shop) = 0;
};

} // namespace pexo
