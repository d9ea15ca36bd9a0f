/*
 * Measures children in reading order into column widths and row heights, then uses those figures
 * twice: get_minimum_size() sums them with the gaps, and _layout_children() places each child in
 * its cell. _sizes() is worked out afresh on every call, so nothing is cached between measuring
 * and placing.
 */
#include "engine/ui/grid_container.h"

namespace pexo {

GridContainer::Sizes GridContainer::_sizes() const {
    Sizes s;
    const int cols = std::max(1, columns);
    auto kids = layout_children();
    s.col_w.assign(static_cast<size_t>(cols), 0.0f);
    s.col_expand.assign(static_cast<size_t>(cols), false);
    // Rounds up so a part-filled last row counts: 5 children in 2 columns give (5 + 1) / 2 = 3
    // rows, and no children give 0.
    s.row_h.assign((kids.size() + cols - 1) / cols, 0.0f);
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 m = kids[i]->get_combined_minimum_size();
        size_t c = i % cols, r = i / cols;
        s.col_w[c] = std::max(s.col_w[c], m.x);
        s.row_h[r] = std::max(s.row_h[r], m.y);
        if (kids[i]->size_flags_horizontal & SIZE_EXPAND) s.col_expand[c] = true;
    }
    return s;
}

Vec2 GridContainer::get_minimum_size() const {
    Sizes s = _sizes();
    float hs = get_theme_constant("h_separation", DEFAULT_SEPARATION);
    float vs = get_theme_constant("v_separation", DEFAULT_SEPARATION);
    Vec2 m;
    for (float w : s.col_w)
        m.x += w;
    for (float h : s.row_h)
        m.y += h;
    if (s.col_w.size() > 1) m.x += hs * float(s.col_w.size() - 1);
    if (s.row_h.size() > 1) m.y += vs * float(s.row_h.size() - 1);
    return m;
}

void GridContainer::_layout_children() {
    Sizes s = _sizes();
    float hs = get_theme_constant("h_separation", DEFAULT_SEPARATION);
    float vs = get_theme_constant("v_separation", DEFAULT_SEPARATION);
    // The minimum already holds the gaps, so this is the width left beyond columns and gaps. With
    // 30 spare and 2 expanding columns each gains 15; a negative value leaves the columns at their
    // minimum.
    float extra = get_size().x - get_minimum_size().x;
    int expanding = 0;
    for (bool e : s.col_expand)
        expanding += e ? 1 : 0;
    if (extra > 0 && expanding > 0)
        for (size_t c = 0; c < s.col_w.size(); ++c)
            if (s.col_expand[c]) s.col_w[c] += extra / float(expanding);
    auto kids = layout_children();
    const size_t cols = s.col_w.size();
    float y = 0;
    for (size_t r = 0; r < s.row_h.size(); ++r) {
        float x = 0;
        for (size_t c = 0; c < cols; ++c) {
            size_t i = r * cols + c;
            if (i >= kids.size()) break;
            fit_child_in_rect(*kids[i], {x, y, s.col_w[c], s.row_h[r]});
            x += s.col_w[c] + hs;
        }
        y += s.row_h[r] + vs;
    }
}

} // namespace pexo
