/*
 * Leaves each interactable unclaimed and reports the zero point as objective; the remaining hooks
 * have empty bodies.
 */
#include "game/story3.h"

namespace pexo {

void Story3::apply_state() {}

void Story3::on_area_enter() {}

void Story3::progress(float /*dt*/) {}

bool Story3::interact(Pexo& /*member*/, Interactable& /*it*/) {
    return false;
}

Vec2 Story3::objective_pos() {
    return {};
}

void Story3::_core() {}

} // namespace pexo
