/*
 * Picks the part of the texture to show, places it around the node's origin and draws it, setting
 * the sprite's material for that one call.
 */
#include "engine/gfx/sprite.h"

#include "engine/gfx/canvas.h"

namespace pexo {

Sprite::Sprite(std::shared_ptr<Texture> tex, std::string name)
    : Node(std::move(name)), texture(std::move(tex)) {}

Rect2 Sprite::_source() const {
    if (!texture) return {};
    if (region_enabled) return region_rect;
    // Zero or negative counts act as 1 and frame is clamped: frame 5 of a 4 x 2 sheet is column 1,
    // row 1.
    int hf = std::max(hframes, 1), vf = std::max(vframes, 1);
    Vec2 cell{texture->size().x / float(hf), texture->size().y / float(vf)};
    int f = std::clamp(frame, 0, hf * vf - 1);
    return {Vec2{float(f % hf) * cell.x, float(f / hf) * cell.y}, cell};
}

Rect2 Sprite::rect() const {
    Vec2 size = _source().size;
    Vec2 pos = offset - (centered ? size * 0.5f : Vec2{});
    return {pos, size};
}

void Sprite::draw(Canvas& canvas) {
    if (!texture) return;
    const Material* before = canvas.material();
    if (material) canvas.set_material(material.get());
    canvas.draw_texture_region(texture, rect(), _source(), Color{}, flip_h, flip_v);
    if (material) canvas.set_material(before);
}

} // namespace pexo
