#include "game/outfits.h"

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
    return {kind, 0.0f, 0.0f, 1.0f};
}

Color Outfits::acc_tint(std::string_view id) {
    const OutfitRow* r = find(id);
    return r && r->acc_col ? *r->acc_col : Color{1, 1, 1, 1};
}

} // namespace pexo
