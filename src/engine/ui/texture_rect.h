#pragma once
// A picture in a rectangle, scaled by its stretch mode.

#include "engine/gfx/blur.h"
#include "engine/ui/control.h"

#include <memory>

namespace pexo {

class Texture;

class TextureRect : public Control {
public:
    enum class Stretch { Scale, Keep, KeepCentered, KeepAspect, KeepAspectCentered, KeepAspectCovered };

    TextureRect() : Control("TextureRect") { mouse_filter = MouseFilter::Ignore; }

    std::shared_ptr<Texture> texture;
    Stretch stretch_mode = Stretch::Scale;
    // Whether the picture's own size counts as the minimum size.
    bool expand = false;
    bool flip_h = false, flip_v = false;

    // Where the picture goes inside `size` and which region of it (texture pixels) shows.
    static void fit(Stretch mode, Vec2 size, Vec2 tex, Rect2& dst, Rect2& src);

    Vec2 get_minimum_size() const override;

protected:
    void _draw(Canvas& canvas) override;
};

// A picture from a file, blurred and dimmed once and stretched to the rectangle (backgrounds).
class BlurredPicture : public Control {
public:
    explicit BlurredPicture(std::shared_ptr<Texture> tex) : Control("Blurred"), texture(std::move(tex)) {
        mouse_filter = MouseFilter::Ignore;
        blur.still = true;
    }
    std::shared_ptr<Texture> texture;
    Blur blur;

protected:
    void _draw(Canvas& canvas) override;
};

} // namespace pexo
