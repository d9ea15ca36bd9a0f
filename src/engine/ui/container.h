#pragma once
// The base of controls that place their children themselves (anchors of the children are ignored).

#include "engine/ui/control.h"

#include <vector>

namespace pexo {

class Container : public Control {
public:
    explicit Container(std::string name = "Container") : Control(std::move(name)) {
        mouse_filter = MouseFilter::Pass;
    }

    // Puts the child into r according to its size flags (fill, or its minimum size at the start,
    // centre or end).
    static void fit_child_in_rect(Control& child, const Rect2& r);
    // Visible child controls, in order.
    std::vector<Control*> layout_children() const;
    // Lays out this container again from the top (after a child's minimum size changed).
    void queue_sort() { update_layout_from_top(); }
};

} // namespace pexo
