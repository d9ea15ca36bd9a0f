#pragma once
// Places each child at its minimum size in its middle.

#include "engine/ui/container.h"

namespace pexo {

class CenterContainer : public Container {
public:
    CenterContainer() : Container("CenterContainer") {}
    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return "CenterContainer"; }

protected:
    void _layout_children() override;
};

} // namespace pexo
