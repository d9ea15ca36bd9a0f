#include "game/story_ch3.h"

namespace pexo {

void StoryCh3::apply_state() {}

void StoryCh3::on_area_enter() {}

void StoryCh3::progress(float /*dt*/) {}

bool StoryCh3::interact(Pexo& /*member*/, Interactable& /*it*/) {
    return false;
}

} // namespace pexo
