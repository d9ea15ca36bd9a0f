#pragma once
// The outfit table: how each outfit recolours a member's clothing, which accessory it wears, and how
// it is unlocked; plus the clothing hue band of each party kind.

#include <array>
#include <optional>
#include <string_view>

#include "core/outfits_data.h"
#include "engine/math.h"

namespace pexo {

class Material;

struct OutfitRow {
    std::string_view id;
    std::string_view name;
    float target; // clothing hue 0..1; -1 keeps the picture's colours
    float sat;
    float val;
    std::string_view acc; // empty: none
    std::optional<Color> acc_col;
    std::string_view how;
    int price; // 0: not sold
};

struct ClothBand {
    std::string_view kind;
    float center, width, min_sat;
};

class Outfits {
public:
    static constexpr std::array<OutfitRow, 15> LIST{{
        {"klassisch", "Klassisch", -1, 1, 1, "", std::nullopt, "Von Anfang an", 0},
        {"mitternacht", "Mitternacht", 0.7f, 1.0f, 0.75f, "", std::nullopt, "Besiege den Schrottbrummer", 0},
        {"baeckerin", "Bäckerin", -1, 1, 1, "chef", std::nullopt, "Nebenauftrag: Die Brotlieferung", 0},
        {"matrosin", "Matrosin", 0.6f, 0.9f, 0.85f, "sailor", std::nullopt, "Nebenauftrag: Fietes Angelkiste",
         0},
        {"corgi", "Corgi-Fan", 0.08f, 0.9f, 1.0f, "ears", std::nullopt, "Nebenauftrag: Wo ist Keks?", 0},
        {"goldglanz", "Goldglanz", 0.13f, 1.0f, 1.1f, "star", std::nullopt, "Kleiderladen: 20 Münzen", 20},
        {"hafenmuetze", "Hafenmütze", 0.0f, 0.8f, 0.9f, "beanie", Color{0.86f, 0.25f, 0.2f},
         "Nebenauftrag: Möwen-Ärger", 0},
        {"barista", "Barista", 0.08f, 0.55f, 0.7f, "bow", Color{0.62f, 0.4f, 0.26f},
         "Nebenauftrag: Café-Ansturm", 0},
        {"korbjaegerin", "Korbjägerin", 0.55f, 1.0f, 1.0f, "headband", std::nullopt, "Basketball: 30 Punkte",
         0},
        {"neon", "Neon-Nacht", 0.83f, 1.2f, 1.05f, "star", std::nullopt, "Nebenauftrag: Nova's Platten", 0},
        {"strandkind", "Strandkind", 0.48f, 0.9f, 1.05f, "bow", Color{0.3f, 0.8f, 0.82f},
         "Nebenauftrag: Muschelsammlerin", 0},
        {"mechanikerin", "Mechanikerin", 0.6f, 0.7f, 0.8f, "beanie", Color{0.32f, 0.42f, 0.72f},
         "Stadtauftrag: Max' Werkzeugkiste", 0},
        {"eisprinzessin", "Eisprinzessin", 0.52f, 0.6f, 1.1f, "bow", Color{0.68f, 0.86f, 1.0f},
         "Boutique: 25 Münzen", 25},
        {"stadtheldin", "Stadtheldin", 0.15f, 1.0f, 1.0f, "star", std::nullopt, "Kapitel 5 abschließen", 0},
        {"festkleid", "Festkleid", 0.9f, 1.0f, 1.05f, "bow", Color{1.0f, 0.45f, 0.68f},
         "Stadtauftrag: Das große Stadtfest", 0},
    }};
    static constexpr const std::array<std::string_view, 15>& ORDER = OutfitsData::ORDER;
    static constexpr std::array<ClothBand, 6> CLOTH{{
        {"orig", 0.93f, 0.07f, 0.3f},
        {"tech", 0.115f, 0.035f, 0.8f},
        {"sport", 0.99f, 0.05f, 0.45f},
        {"mini", 0.29f, 0.06f, 0.45f},
        {"power", 0.07f, 0.025f, 0.72f},
        {"chaos", 0.78f, 0.06f, 0.35f},
    }};

    // Null for an id outside the table.
    static const OutfitRow* find(std::string_view id);
    // The row of the id, or "klassisch" for an unknown id.
    static const OutfitRow& row_or_default(std::string_view id);
    // The kind's clothing band; a band that matches nothing for an unknown kind.
    static ClothBand cloth(std::string_view kind);
    // The accessory's tint; white when the row has none or the id is unknown.
    static Color acc_tint(std::string_view id);
    // Gives the outfit shader the kind's clothing band and the outfit's recolouring (an unknown id
    // dresses in "klassisch").
    static void dress(Material& m, std::string_view kind, std::string_view id);
};

} // namespace pexo
