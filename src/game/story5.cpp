/*
 * Hands the objective over to story6 from step 59 on, so at step 60 a query to Story4 passes
 * through here; interact claims nothing.
 */
#include "game/story5.h"

#include "game/game.h"
#include "game/story6.h"

namespace pexo {

void Story5::apply_state() {}

void Story5::on_area_enter() {}

bool Story5::interact(Pexo& /*member*/, Interactable& /*it*/) {
    return false;
}

Vec2 Story5::objective_pos() {
    Game* g = game.get();
    if (g && q() >= 59) return g->story6 ? g->story6->objective_pos() : Vec2{};
    return {};
}

void Story5::on_flag(const std::string& /*flag*/) {}

} // namespace pexo
