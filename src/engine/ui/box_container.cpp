/*
 * Sizes and places children along one axis chosen by the vertical flag. get_minimum_size sums the
 * children's minimum lengths and takes the largest extent across; _layout_children starts from the
 * same minimums and hands out what is left. Both must count separations alike, or the reported
 * minimum would not fit the children.
 */
#include "engine/ui/box_container.h"

namespace pexo {

BoxContainer::BoxContainer(bool v, std::string name)
    : Container(name.empty() ? (v ? "VBoxContainer" : "HBoxContainer") : std::move(name)), vertical(v) {}

Vec2 BoxContainer::get_minimum_size() const {
    float sep = get_theme_constant("separation", DEFAULT_SEPARATION);
    float along = 0, across = 0;
    auto kids = layout_children();
    for (Control* c : kids) {
        Vec2 m = c->get_combined_minimum_size();
        along += vertical ? m.y : m.x;
        across = std::max(across, vertical ? m.x : m.y);
    }
    // Gaps lie between children, so one child adds none and an empty box stays at zero.
    if (kids.size() > 1) along += sep * float(kids.size() - 1);
    return vertical ? Vec2{across, along} : Vec2{along, across};
}

void BoxContainer::_layout_children() {
    float sep = get_theme_constant("separation", DEFAULT_SEPARATION);
    auto kids = layout_children();
    if (kids.empty()) return;
    const Vec2 size = get_size();
    const float avail = vertical ? size.y : size.x;
    const float across = vertical ? size.x : size.y;
    float need = 0, ratio_sum = 0;
    for (Control* c : kids) {
        Vec2 m = c->get_combined_minimum_size();
        need += vertical ? m.y : m.x;
        int flags = vertical ? c->size_flags_vertical : c->size_flags_horizontal;
        if (flags & SIZE_EXPAND) ratio_sum += c->size_flags_stretch_ratio;
    }
    need += sep * float(kids.size() - 1);
    // Never negative: in a box that is too small, children keep their minimum and run past the
    // end.
    float extra = std::max(0.0f, avail - need);
    float pos = 0;
    // Alignment matters only when no child takes up the extra space.
    if (ratio_sum <= 0) {
        if (alignment == Align::Center) pos = std::floor(extra * 0.5f);
        if (alignment == Align::End) pos = extra;
    }
    for (Control* c : kids) {
        Vec2 m = c->get_combined_minimum_size();
        float len = vertical ? m.y : m.x;
        int flags = vertical ? c->size_flags_vertical : c->size_flags_horizontal;
        // With 200 available, minimums 40 and 60 and separation 4, extra is 96; ratios 1 and 3 add
        // 24 and 72, giving 64 + 4 + 132 = 200.
        if ((flags & SIZE_EXPAND) && ratio_sum > 0) len += extra * c->size_flags_stretch_ratio / ratio_sum;
        Rect2 slot = vertical ? Rect2(0, pos, across, len) : Rect2(pos, 0, len, across);
        // Along the axis a child takes its whole slot; across it follows its own flags.
        Control& ch = *c;
        // Restored after fitting, because the next layout reads SIZE_EXPAND from these flags.
        int saved = vertical ? ch.size_flags_vertical : ch.size_flags_horizontal;
        (vertical ? ch.size_flags_vertical : ch.size_flags_horizontal) = SIZE_FILL;
        fit_child_in_rect(ch, slot);
        (vertical ? ch.size_flags_vertical : ch.size_flags_horizontal) = saved;
        pos += len + sep;
    }
}

} // namespace pexo
