#include "game/story2.h"

#include "game/game.h"
#include "game/story3.h"
#include "game/story4.h"

namespace pexo {

void Story2::apply_state() {}

void Story2::on_area_enter() {}

void Story2::progress(float /*dt*/) {}

bool Story2::interact(Pexo& /*member*/, Interactable& /*it*/) {
    return false;
}

Vec2 Story2::objective_pos() {
    Game* g = game.get();
    if (!g) return {};
    if (q() >= 49) return g->story4 ? g->story4->objective_pos() : Vec2{};
    if (q() >= 37) return g->story3 ? g->story3->objective_pos() : Vec2{};
    return {};
}

void Story2::on_flag(const std::string& /*flag*/) {}

bool Story2::lever_blocked(const Interactable& /*it*/) {
    return false;
}

void Story2::on_lever(const std::string& /*id*/) {}

void Story2::_crane() {}

} // namespace pexo
