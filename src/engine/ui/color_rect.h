#pragma once
// A plain filled rectangle.

#include "engine/ui/control.h"

namespace pexo {

class ColorRect : public Control {
public:
    explicit ColorRect(Color c = {1, 1, 1, 1}) : Control("ColorRect"), color(c) {}
    Color color;

protected:
    void _draw(Canvas& canvas) override;
};

} // namespace pexo
