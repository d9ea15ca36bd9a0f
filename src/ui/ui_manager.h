#pragma once
// The in-game HUD as far as it stands: hearts, the objective line and toasts as plain text on a
// screen layer.

#include <memory>
#include <string>

#include "engine/gfx/screen_layer.h"
#include "engine/handle.h"

namespace pexo {

class Font;
class Game;

class UIManager : public ScreenLayer {
public:
    UIManager();

    Handle<Game> game;

    // A short message; warn shows it in the warning colour. Texts are German source texts.
    void toast(const std::string& text, bool warn = false);
    void flash_hint(const std::string& text);
    void flash_screen(Color c);
    void fade_out();
    void refresh_all();
    void open_pause() {}
    void open_map() {}

    const std::string& last_toast() const { return toast_; }

    void process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    std::shared_ptr<Font> font_;
    std::string toast_;
    bool warn_ = false;
    float toast_t_ = 0.0f;
    std::string objective_;
    Color flash_;
    float flash_t_ = 0.0f;
    float fade_ = 0.0f;
    bool fading_ = false;
};

} // namespace pexo
