#include "game/interactable.h"

#include <array>

#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"

namespace pexo {

namespace {

struct KindRow {
    std::string_view kind;
    float reach;
    bool reusable;
};
constexpr std::array<KindRow, 7> KINDS{{
    {"warp", 120, true},
    {"npc", 110, true},
    {"recruit", 140, false},
    {"crane", 170, false},
    {"minigame", 130, true},
    {"small_switch", 70, false},
    {"hatch", 240, false},
}};
constexpr const char* PLATE_FONT = "assets/fonts/DejaVuSans-Bold.ttf";
constexpr int PLATE_FONT_SIZE = 14;

} // namespace

std::string Interactable::key_of(const std::string& kind, const Json& record) {
    if (const Json* id = json_find(record, "id")) {
        if (id->is_string()) return id->get<std::string>();
        if (std::optional<int> n = json_exact_int(*id)) return std::to_string(*n);
    }
    if (kind == "warp") return "warp_" + json_str(record, "to", "") + "_" + json_str(record, "spawn", "");
    return kind;
}

void Interactable::setup(const std::string& kind_, const Json& record) {
    kind = kind_;
    data = record.is_object() ? record : Json::object();
    id = key_of(kind, data);
    label = json_str(data, "label", "");
    set_name(id);
    add_to_group("interactable");
    for (const KindRow& r : KINDS) {
        if (r.kind != kind) continue;
        reach = r.reach;
        reusable_ = r.reusable;
    }
}

bool Interactable::usable() const {
    return visible && (reusable_ || !used);
}

void Interactable::draw(Canvas& canvas) {
    Color c = used ? Color{0.6f, 0.6f, 0.6f, 0.9f} : Color{0.4f, 0.85f, 1.0f, 0.95f};
    Vec2 size = kind == "warp" ? Vec2{96, 150} : Vec2{56, 64};
    Rect2 box{-size.x / 2, -size.y, size.x, size.y};
    canvas.draw_rect(box, c.with_alpha(0.3f));
    canvas.draw_rect(box, c, false, 3.0f);
    if (!font_) font_ = Font::get(PLATE_FONT, PLATE_FONT_SIZE);
    if (font_) canvas.draw_string(*font_, {box.pos.x, box.pos.y - 20}, label.empty() ? kind : label, c);
}

} // namespace pexo
