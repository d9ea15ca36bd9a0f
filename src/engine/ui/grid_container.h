#pragma once
// Children in rows of `columns`, each column as wide as its widest child and each row as high as
// its highest; columns whose children expand share the leftover width.

#include "engine/ui/container.h"

namespace pexo {

class GridContainer : public Container {
public:
    explicit GridContainer(int columns = 1) : Container("GridContainer"), columns(columns) {}

    int columns;
    static constexpr float DEFAULT_SEPARATION = 4.0f;

    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return "GridContainer"; }

protected:
    void _layout_children() override;

private:
    struct Sizes {
        std::vector<float> col_w, row_h;
        std::vector<bool> col_expand;
    };
    Sizes _sizes() const;
};

} // namespace pexo
