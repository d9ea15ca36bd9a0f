#pragma once
// The first-start choice between German and English: two flag cards on a glass panel. Shown in
// both languages at once, so nothing on it is translated. Picks once, stores the language, fades
// out and then says which code was picked.

#include "engine/handle.h"
#include "engine/ui/control.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pexo {

class TapButton;
class Tween;

class LanguagePicker : public Control {
public:
    static constexpr std::array<std::string_view, 2> CODES{"de", "en"};
    static constexpr const char* TITLE = "Sprache wählen  ·  Choose your language";
    static constexpr const char* NOTE =
        "Du kannst sie jederzeit in den Einstellungen ändern.\nYou can change it any time in the settings.";
    static constexpr Vec2 CARD_SIZE{300, 250};
    static constexpr Color PULSE_TINT{0.85f, 1.0f, 1.0f};
    // Card grow and return, then the fade of the whole picker.
    static constexpr float PICK_GROW = 0.1f, PICK_RETURN = 0.12f, PICK_FADE = 0.25f;

    LanguagePicker();

    // The pictures it shows, for reading them ahead.
    static std::vector<std::string> pictures();

    // Once, with "de" or "en", after the language was stored and the picker faded out.
    Signal<const std::string&> chosen;

    std::map<std::string, TapButton*, std::less<>> cards;
    std::string sel;
    bool done = false;
    float t = 0.0f;

    // Marks a card as selected and restyles both; plays "menu" when asked and the code is known.
    void select(std::string_view code, bool sound = true);
    // Picks a language (once): stores it, plays the card and fade animations, then emits chosen.
    void pick(std::string_view code);
    Control* glass() const { return glass_; }
    // The scaling holder around a card (the card squishes inside it on its own).
    Control* holder(std::string_view code) const;

    void ready() override;
    void process(float dt) override;
    void gui_input(UiEvent& e) override;

private:
    void _build();
    void _entrance();
    void _scale_card(std::string_view code, float to, float seconds);
    Task _pick_run(std::string code);

    Control* glass_ = nullptr;
    std::map<std::string, Control*, std::less<>> holders_;
    std::map<std::string, Handle<Tween>, std::less<>> card_tweens_;
};

} // namespace pexo
