#pragma once
// A picture in the tree: the whole texture, a region of it, or one cell of an hframes x vframes sheet;
// centred on the node by default, flippable, tinted by the node's modulate, optionally through a material.

#include <memory>
#include <string>

#include "engine/gfx/material.h"
#include "engine/gfx/texture.h"
#include "engine/node.h"

namespace pexo {

class Canvas;

class Sprite : public Node {
public:
    explicit Sprite(std::shared_ptr<Texture> texture = nullptr, std::string name = "Sprite");

    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> material;
    bool centered = true;
    Vec2 offset;
    bool flip_h = false, flip_v = false;
    bool region_enabled = false;
    Rect2 region_rect;
    int hframes = 1, vframes = 1, frame = 0;

    // Local rectangle the picture covers (before the node's transform).
    Rect2 rect() const;
    void draw(Canvas& canvas) override;

private:
    Rect2 _source() const;
};

} // namespace pexo
