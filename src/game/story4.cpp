/*
 * Hands the objective over to story5 from step 53 on; before that, or without story5, it is the
 * zero point.
 */
#include "game/story4.h"

#include "game/game.h"
#include "game/story5.h"

namespace pexo {

void Story4::apply_state() {}

void Story4::on_area_enter() {}

void Story4::progress(float /*dt*/) {}

Vec2 Story4::objective_pos() {
    Game* g = game.get();
    if (g && q() >= 53) return g->story5 ? g->story5->objective_pos() : Vec2{};
    return {};
}

} // namespace pexo
