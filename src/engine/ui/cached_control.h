#pragma once
// A control whose children are drawn into a picture of their own and shown from it until their look
// changes: for a mostly still bar of labels, pictures and buttons that would otherwise cost many draw
// calls every frame. The look is read from the children each frame (whether and where they show,
// their tint and size, the shown texts, the buttons' states) and mixed with what the owner adds for
// controls that draw state of their own. Input, layout and animation work as without it. The picture
// covers only where its visible child controls are (with room for a bump), so a full-screen parent
// costs no full-screen picture.

#include <cstdint>

#include "engine/gfx/cached_group.h"
#include "engine/ui/control.h"

namespace pexo {

class CachedControl : public Control {
public:
    explicit CachedControl(std::string name = "CachedControl");

    // The owner's part of the look: what its own controls draw that the generic reading misses.
    void set_extra(uint64_t key) { extra_ = key; }
    // The look of the children as read now.
    uint64_t read_look() const;
    int redraws() const { return picture_.redraws(); }
    // Draws the children afresh on the next frame whatever the look.
    void invalidate() { picture_.invalidate(); }
    // What the picture covers, in this control's space: the visible child controls' rects grown by
    // PAD, inside this control; empty when none shows.
    Rect2 picture_area() const;
    static constexpr float PAD = 24.0f;

    void draw(Canvas& canvas) override;
    bool draws_children() const override { return true; }

private:
    uint64_t extra_ = 0;
    ChildPicture picture_;
};

} // namespace pexo
