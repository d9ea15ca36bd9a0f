/*
 * Ends the chain of objective queries with the zero point and leaves each interactable unclaimed.
 */
#include "game/story6.h"

namespace pexo {

void Story6::apply_state() {}

void Story6::on_area_enter() {}

void Story6::progress(float /*dt*/) {}

bool Story6::interact(Pexo& /*member*/, Interactable& /*it*/) {
    return false;
}

Vec2 Story6::objective_pos() {
    return {};
}

} // namespace pexo
