/*
 * Draws a texture, or a blurred one, into a control's rectangle; for plain pictures fit works out
 * the target rectangle and the texture region from the stretch mode.
 */
#include "engine/ui/texture_rect.h"

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"

namespace pexo {

void TextureRect::fit(Stretch mode, Vec2 size, Vec2 tex, Rect2& dst, Rect2& src) {
    dst = {{}, size};
    src = {{}, tex};
    // An empty texture keeps the defaults, as the scales below divide by its sides.
    if (tex.x <= 0 || tex.y <= 0) return;
    switch (mode) {
    case Stretch::Scale:
        break;
    case Stretch::Keep:
        dst = {{}, tex};
        break;
    case Stretch::KeepCentered:
        dst = {(size - tex) * 0.5f, tex};
        break;
    case Stretch::KeepAspect:
    case Stretch::KeepAspectCentered: {
        // The smaller ratio shows the whole picture: 200x100 in 100x100 gives 0.5, so 100x50,
        // placed at y = 25 when centred.
        float s = std::min(size.x / tex.x, size.y / tex.y);
        Vec2 d = tex * s;
        dst = {mode == Stretch::KeepAspectCentered ? (size - d) * 0.5f : Vec2{}, d};
        break;
    }
    case Stretch::KeepAspectCovered: {
        // The picture fills the rectangle; what overflows is cut off evenly on both sides.
        float s = std::max(size.x / tex.x, size.y / tex.y);
        // The rectangle measured in texture pixels: for 200x100 in 100x100 the scale is 1, and the
        // region is 100x100 starting at x = 50.
        Vec2 shown = size / s;
        src = {(tex - shown) * 0.5f, shown};
        break;
    }
    }
}

Vec2 TextureRect::get_minimum_size() const {
    // With expand set the minimum is zero, so layout may make the control smaller than its
    // texture.
    if (!texture || expand) return {};
    return {float(texture->width()), float(texture->height())};
}

void TextureRect::_draw(Canvas& canvas) {
    if (!texture) return;
    Rect2 dst, src;
    fit(stretch_mode, get_size(), {float(texture->width()), float(texture->height())}, dst, src);
    canvas.draw_texture_region(texture, dst, src, {}, flip_h, flip_v);
}

void BlurredPicture::_draw(Canvas& canvas) {
    blur.draw(canvas, texture, {{}, get_size()});
}

} // namespace pexo
