#include "engine/gfx/cached_group.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/canvas.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"

namespace pexo {

namespace {
constexpr int MAX_SIDE = 4096;

// The area widened to whole screen pixels, so each texel of the picture lands on one pixel and
// nothing is blurred by filtering between them; unchanged under a rotation or a mirror.
Rect2 on_pixel_grid(Rect2 area, const Transform2D& xf, float px) {
    if (xf.x.y != 0 || xf.y.x != 0 || xf.x.x <= 0 || xf.y.y <= 0) return area;
    Vec2 k = Vec2{xf.x.x, xf.y.y} * px, o = xf.origin * px;
    Vec2 lo{std::floor(o.x + area.pos.x * k.x), std::floor(o.y + area.pos.y * k.y)};
    Vec2 hi{std::ceil(o.x + area.end().x * k.x), std::ceil(o.y + area.end().y * k.y)};
    Vec2 a{(lo.x - o.x) / k.x, (lo.y - o.y) / k.y};
    Vec2 b{(hi.x - o.x) / k.x, (hi.y - o.y) / k.y};
    return {a, b - a};
}

} // namespace

ChildPicture::ChildPicture() = default;
ChildPicture::~ChildPicture() = default;

void ChildPicture::set_look(uint64_t key) {
    if (key == key_) return;
    key_ = key;
    dirty_ = true;
}

void ChildPicture::draw(Node& owner, Canvas& canvas, Rect2 area) {
    if (area.size.x <= 0 || area.size.y <= 0) return;
    area = on_pixel_grid(area, canvas.transform(), canvas.pixel_scale());
    if (!(area == area_)) {
        area_ = area;
        dirty_ = true;
    }
    // One texel per screen pixel at the size the group is shown.
    Vec2 k = canvas.transform().get_scale() * canvas.pixel_scale();
    // (A snapped size is whole up to rounding.)
    int w = std::clamp(int(std::ceil(area.size.x * k.x - 1e-3f)), 1, MAX_SIDE);
    int h = std::clamp(int(std::ceil(area.size.y * k.y - 1e-3f)), 1, MAX_SIDE);
    if (!target_ || target_->width() != w || target_->height() != h) {
        target_ = std::make_unique<RenderTarget>(w, h);
        dirty_ = true;
    }
    if (!target_->ok()) return;
    if (dirty_) {
        canvas.flush();
        if (!pass_) pass_ = std::make_unique<Canvas>();
        pass_->begin(*target_);
        pass_->clear({0, 0, 0, 0});
        Transform2D base;
        base.x = {float(w) / area.size.x, 0};
        base.y = {0, float(h) / area.size.y};
        base.origin = {-area.pos.x * base.x.x, -area.pos.y * base.y.y};
        Renderer().draw_children(&owner, *pass_, base);
        pass_->end();
        canvas.resume();
        dirty_ = false;
        ++redraws_;
    }
    canvas.draw_texture_rect(target_->texture(), area);
    Renderer().draw_live(&owner, canvas);
}

CachedGroup::CachedGroup() : Node("CachedGroup") {}

} // namespace pexo
