#include "engine/gfx/cached_group.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/canvas.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"

namespace pexo {

namespace {
constexpr int MAX_SIDE = 4096;
}

CachedGroup::CachedGroup() : Node("CachedGroup") {}
CachedGroup::~CachedGroup() = default;

void CachedGroup::set_area(Rect2 r) {
    if (r == area_) return;
    area_ = r;
    dirty_ = true;
}

void CachedGroup::set_look(uint64_t key) {
    if (key == key_) return;
    key_ = key;
    dirty_ = true;
}

void CachedGroup::draw(Canvas& canvas) {
    if (area_.size.x <= 0 || area_.size.y <= 0) return;
    // One texel per screen pixel at the size the group is shown.
    Vec2 k = canvas.transform().get_scale() * canvas.pixel_scale();
    int w = std::clamp(int(std::ceil(area_.size.x * k.x)), 1, MAX_SIDE);
    int h = std::clamp(int(std::ceil(area_.size.y * k.y)), 1, MAX_SIDE);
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
        base.x = {float(w) / area_.size.x, 0};
        base.y = {0, float(h) / area_.size.y};
        base.origin = {-area_.pos.x * base.x.x, -area_.pos.y * base.y.y};
        Renderer().draw_children(this, *pass_, base);
        pass_->end();
        canvas.resume();
        dirty_ = false;
        ++redraws_;
    }
    canvas.draw_texture_rect(target_->texture(), area_);
}

} // namespace pexo
