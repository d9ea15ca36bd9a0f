/*
 * Looks up outfits and clothing bands by id and hands the pair to the outfit material as six
 * parameters. An unknown outfit falls back to the first row and an unknown kind to a band of zero
 * width, so dress() has values for both.
 */
#include "game/outfits.h"

#include "engine/gfx/material.h"

namespace pexo {

static_assert(Outfits::LIST.size() == Outfits::ORDER.size());

const OutfitRow* Outfits::find(std::string_view id) {
    for (const OutfitRow& r : LIST)
        if (r.id == id) return &r;
    return nullptr;
}

const OutfitRow& Outfits::row_or_default(std::string_view id) {
    const OutfitRow* r = find(id);
    return r ? *r : LIST[0];
}

ClothBand Outfits::cloth(std::string_view kind) {
    for (const ClothBand& b : CLOTH)
        if (b.kind == kind) return b;
    // The result keeps the caller's own view, so it must not outlive that string.
    return {kind, 0.0f, 0.0f, 1.0f};
}

Color Outfits::acc_tint(std::string_view id) {
    const OutfitRow* r = find(id);
    return r && r->acc_col ? *r->acc_col : Color{1, 1, 1, 1};
}

void Outfits::dress(Material& m, std::string_view kind, std::string_view id) {
    const OutfitRow& row = row_or_default(id);
    ClothBand band = cloth(kind);
    m.set_param("center", band.center);
    m.set_param("width", band.width);
    m.set_param("min_sat", band.min_sat);
    m.set_param("target", row.target);
    m.set_param("sat_mul", row.sat);
    m.set_param("val_mul", row.val);
}

} // namespace pexo
