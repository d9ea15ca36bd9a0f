/*
 * Fills the control's laid-out rectangle with one colour.
 */
#include "engine/ui/color_rect.h"

#include "engine/gfx/canvas.h"

namespace pexo {

void ColorRect::_draw(Canvas& canvas) {
    canvas.draw_rect({{}, get_size()}, color);
}

} // namespace pexo
