#pragma once
// Keeps its children inside margins (theme constants margin_left/right/top/bottom).

#include "engine/ui/container.h"

namespace pexo {

class MarginContainer : public Container {
public:
    MarginContainer() : Container("MarginContainer") {}
    void set_margins(float l, float r, float t, float b);
    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return "MarginContainer"; }

protected:
    void _layout_children() override;

private:
    Sides margins() const;
};

} // namespace pexo
