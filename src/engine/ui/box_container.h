#pragma once
// A row or column of children with a separation between them; children that expand share the
// space left over by their stretch ratios.

#include "engine/ui/container.h"

namespace pexo {

class BoxContainer : public Container {
public:
    enum class Align { Begin, Center, End };

    explicit BoxContainer(bool vertical, std::string name = {});

    bool vertical;
    Align alignment = Align::Begin;

    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return vertical ? "VBoxContainer" : "HBoxContainer"; }
    const char* theme_base_type() const override { return "BoxContainer"; }
    static constexpr float DEFAULT_SEPARATION = 4.0f;

protected:
    void _layout_children() override;
};

class VBoxContainer : public BoxContainer {
public:
    VBoxContainer() : BoxContainer(true, "VBoxContainer") {}
};

class HBoxContainer : public BoxContainer {
public:
    HBoxContainer() : BoxContainer(false, "HBoxContainer") {}
};

} // namespace pexo
