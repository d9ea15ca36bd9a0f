#include "game/story_ch2.h"

namespace pexo {

void StoryCh2::apply_state() {}

void StoryCh2::on_area_enter() {}

bool StoryCh2::interact(Pexo& /*member*/, Interactable& /*it*/) {
    return false;
}

} // namespace pexo
