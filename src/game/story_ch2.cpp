#include "game/story_ch2.h"

namespace pexo {

void StoryCh2::apply_state() {}

void StoryCh2::on_area_enter() {}

std::vector<DlgLine> StoryCh2::sport_lines() {
    return {DlgLine{"Sport-Pexo", "Hallo!"}};
}

std::vector<CsLine> StoryCh2::boss_lines(Vec2 p) {
    return {CsLine{.who = "Pexo", .text = "Hallo!", .cam = p}};
}

bool StoryCh2::interact(Pexo& /*member*/, Interactable& /*it*/) {
    return false;
}

} // namespace pexo
