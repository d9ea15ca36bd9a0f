#include "game/story_ch3.h"

#include "game/game.h"
#include "game/quest_manager.h"

namespace pexo {

namespace {
constexpr const char* CHIP_GONE =
    "Die Drohne ist mit dem Kranchip weg! Erst zur letzten Kopie in den Pexo Park.";
constexpr int PARK_STEP = 26;
} // namespace

void StoryCh3::apply_state() {}

void StoryCh3::on_area_enter() {}

void StoryCh3::progress(float /*dt*/) {}

bool StoryCh3::interact(Pexo& /*member*/, Interactable& /*it*/) {
    return false;
}

void StoryCh3::crane() {
    Game* g = game.get();
    if (!g) return;
    g->set_flag("chip_stolen");
    g->set_flag("ch3_crane");
    if (g->quest) g->quest->set_step(PARK_STEP);
    g->toast(CHIP_GONE);
    g->persist();
}

} // namespace pexo
