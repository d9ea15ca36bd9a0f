#pragma once
// A full-screen painted picture, as large as it fits, over a blurred and darkened copy of itself
// that fills the rest of the screen. Regions of the picture can be made clickable (hotspots that
// lift and glow under the pointer), and a live version label can be patched over it. Everything
// placed on the picture is given in the picture's own pixels.

#include "engine/handle.h"
#include "engine/ui/control.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pexo {

class Button;
class Label;
class BlurredPicture;
class Texture;

class ArtScreen : public Control {
public:
    static constexpr Color GLOW{1.0f, 0.35f, 0.8f};
    static constexpr Rect2 VERSION_RECT{{274, 894}, {128, 26}};
    static constexpr const char* VERSION_FORMAT = "Version %s";

    ArtScreen();
    ~ArtScreen() override;

    // Builds the screen for a picture; returns itself.
    ArtScreen* setup(std::shared_ptr<Texture> t);
    // A clickable region of the picture (picture pixels); the button is returned.
    Button* hotspot(Rect2 r, std::function<void()> cb, const std::string& label = "");
    // Shows another picture (the language variant of the same art); the hotspots keep their regions.
    void set_art(std::shared_ptr<Texture> t);
    Label* live_version(Rect2 r = VERSION_RECT);

    std::shared_ptr<Texture> tex;
    // The holder in picture pixels: scaled and placed as a whole; others may add controls to it.
    Control* art = nullptr;
    // Fits the picture to the screen (contained) and the blurred copy behind it (covering).
    void fit();

    void process(float dt) override;

private:
    BlurredPicture* cover_ = nullptr;
    Control* sharp_ = nullptr;
    Control* hotspots_ = nullptr;
    std::vector<Handle<Control>> faces_;
    Vec2 fitted_;
};

} // namespace pexo
