/*
 * Boils what the children show down to one key each frame, by which picture_ can tell whether it
 * still holds. draw() paints the control's own look, hands over the key and then has the picture
 * drawn within picture_area(). Anything visible that read_look() does not mix in has to reach the
 * key through set_extra().
 */
#include "engine/ui/cached_control.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/translation.h"

namespace pexo {

namespace {

uint64_t mix_node(uint64_t key, const Node& n) {
    // Drawn afresh every frame over the picture.
    if (n.live_in_picture) return key;
    key = look_mix(key, n.visible);
    // A hidden node ends here, so changes below it leave the key alone; showing it again changes
    // the key through visible.
    if (!n.visible) return key;
    key = look_mix(key, n.position);
    key = look_mix(key, n.scale);
    key = look_mix(key, n.rotation);
    key = look_mix(key, n.modulate);
    key = look_mix(key, n.self_modulate);
    key = look_mix(key, n.z_index);
    if (const auto* c = dynamic_cast<const Control*>(&n)) key = look_mix(key, c->get_size());
    if (const auto* l = dynamic_cast<const Label*>(&n)) key = look_mix_text(key, l->shown_text());
    if (const auto* b = dynamic_cast<const Button*>(&n)) {
        key = look_mix_text(key, b->shown_text());
        key = look_mix(key, b->draw_mode());
        key = look_mix(key, b->has_focus());
        // Mixed in by address: another texture changes the key, new content in the same texture
        // does not.
        key = look_mix(key, b->icon.get());
    }
    for (const auto& c : n.children())
        key = mix_node(key, *c);
    return key;
}

} // namespace

CachedControl::CachedControl(std::string name) : Control(std::move(name)) {
    mouse_filter = MouseFilter::Ignore;
}

uint64_t CachedControl::read_look() const {
    uint64_t key = look_mix(LOOK_SEED, extra_);
    key = look_mix(key, Translation::epoch());
    for (const auto& c : children())
        key = mix_node(key, *c);
    return key;
}

Rect2 CachedControl::picture_area() const {
    Rect2 out;
    bool any = false;
    for (const auto& c : children()) {
        const auto* ctl = dynamic_cast<const Control*>(c.get());
        if (!ctl || !ctl->visible) continue;
        // With PAD at 24, a child from 100 to 150 claims 76 to 174; the intersection below cuts
        // that at the control's edges.
        Rect2 r = ctl->get_rect().grown(PAD);
        out = any ? out.merged(r) : r;
        any = true;
    }
    return any ? out.intersection(Rect2({}, get_size())) : Rect2();
}

void CachedControl::draw(Canvas& canvas) {
    _draw(canvas);
    // Read here, after every child has moved and changed this frame.
    picture_.set_look(read_look());
    picture_.draw(*this, canvas, picture_area());
}

} // namespace pexo
