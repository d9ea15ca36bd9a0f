#include "game/interaction_system.h"

#include "engine/tree.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/pexo.h"
#include "game/story_director.h"

namespace pexo {

void InteractionSystem::update(Pexo* member) {
    current = {};
    if (!member || !tree()) return;
    float best = 1e9f;
    for (Node* n : tree()->nodes_in_group("interactable")) {
        auto* it = dynamic_cast<Interactable*>(n);
        if (!it || !it->usable()) continue;
        float d = it->global_position().distance_to(member->global_position());
        if (d < it->reach && d < best) {
            best = d;
            current = it->handle_as<Interactable>();
        }
    }
}

bool InteractionSystem::act(Pexo* member) {
    Interactable* it = current.get();
    Game* g = game.get();
    if (!it || !member || !g) return false;
    if (g->story) g->story->interact(*member, *it);
    return true;
}

std::string InteractionSystem::prompt() const {
    Interactable* it = current.get();
    if (!it) return "";
    if (it->kind == "warp") return it->label;
    return "Benutzen";
}

} // namespace pexo
