#pragma once
// The card that introduces one party kind: its name, its ability, how to use it and a little
// animation of her. The game opens it the first time a kind is in play; the settings open it again
// on request. It pauses the game while open, gives back the pause state it found, and records the
// kind as seen when it closes.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/screen_layer.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/signal.h"

namespace pexo {

class Control;
class Label;
class PanelContainer;
class SaveManager;
class TapButton;
class Texture;
class TextureRect;

class PexoTutorial : public ScreenLayer {
public:
    static constexpr int LAYER = 60;
    static constexpr float FRAME_TIME = 0.55f;
    static constexpr float MAX_W = 1000;

    struct Info {
        std::string_view kind, title, text, hint;
        std::array<std::string_view, 4> frames;
    };
    static const std::array<Info, 6>& INFO();
    static const Info& info(std::string_view kind);
    // The kind's colour, shared with the party's speech.
    static Color color_for(std::string_view kind);
    // The card's safe-area margins (left, top, right, bottom) in viewport units.
    static std::array<float, 4> insets(Vec2 viewport);

    PexoTutorial(std::string kind, bool forced);

    std::string kind;
    bool forced = false;
    // The settings store the card records into; null: the running services'.
    SaveManager* saves = nullptr;
    Control* root = nullptr;
    PanelContainer* card = nullptr;
    TextureRect* anim = nullptr;
    Label* tag = nullptr;
    TapButton* main_button = nullptr;
    TapButton* skip_button = nullptr;
    std::vector<std::shared_ptr<Texture>> frames;
    size_t fi = 0;
    bool was_paused = false;

    Signal<> closed;

    // Lets the settings panel replay cards and binds a game scene's cards opened by themselves.
    static void install();
    static void bind(class Game& game);
    // Makes a card for the kind under the root of host's tree and returns it.
    static PexoTutorial* open(Node& host, const std::string& kind, bool force = false);
    // The card on screen, or null.
    static PexoTutorial* current();
    void close();
    void skip_all();

    void ready() override;
    void process(float dt) override;
    void exit_tree() override;

private:
    void _build();
    void _layout();
    SaveManager* _saves() const;

    Control* text_col_ = nullptr;
    PanelContainer* stage_ = nullptr;
    PanelContainer* soft_ = nullptr;
    Control* buttons_ = nullptr;
    Label* body_ = nullptr;
    float frame_t_ = 0.0f;
    bool closing_ = false;
    bool focus_pending_ = true;
    Vec2 laid_out_for_{-1, -1};
};

} // namespace pexo
