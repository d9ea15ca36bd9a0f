#pragma once
// The invitation to the makers' community chat server: a pill in the chat service's colour with its
// white symbol and "Tritt unserem Discord bei". Pressing it opens the invite link in the browser.
// A plain button that never takes the keyboard focus; it breathes gently while shown.

#include "engine/ui/button.h"

#include <memory>
#include <string>

namespace pexo {

class Texture;
class Tween;

class DiscordButton : public Button {
public:
    static const std::string INVITE_URL;
    static constexpr Color BLURPLE{0x58 / 255.0f, 0x65 / 255.0f, 0xF2 / 255.0f};
    static constexpr const char* SYMBOL = "assets/ui/discord_symbol_white.png";
    static constexpr const char* TEXT = "Tritt unserem Discord bei";
    static constexpr int MIN_FONT = 18;
    static constexpr float ICON_GAP = 12;
    static constexpr float FIT_SLACK = 48;

    DiscordButton();

    // A new button of minimum size and size sz with font size fpx.
    static std::unique_ptr<DiscordButton> make(Vec2 sz = {330, 64}, int fpx = 24);
    // Opens the invite link in the system browser.
    static bool open_invite();

    int font_px = 24;
    // Shrinks the font (never below MIN_FONT) until the content fits the minimum width.
    bool fit_text = false;
    // The font size in use after fitting.
    int shown_px = 24;
    // Above 0: the x at which the right edge is held.
    float right_edge = 0;

    // Icon + gap + the translated text at font size px (0: the size in use).
    float content_width(int px = 0) const;
    // Fits the font and centres icon and text by the left margin.
    void centre_content();
    bool pulsing() const;

    void ready() override;
    Vec2 get_minimum_size() const override;

protected:
    void _draw(Canvas& canvas) override;
    void _resized() override;
    void _visibility_changed(bool visible_now) override;

private:
    void _restyle(float left);
    void _scale_to(float to, float duration);
    void _restart_pulse();
    Vec2 _icon_size() const;

    std::shared_ptr<Texture> symbol_;
    Handle<Tween> pulse_, scale_;
    float left_margin_ = 22;
};

} // namespace pexo
