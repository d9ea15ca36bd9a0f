#include "game/story_director.h"

#include "core/json_read.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/quest_manager.h"

namespace pexo {

bool StoryDirector::interact(Pexo& /*member*/, Interactable& it) {
    Game* g = game.get();
    if (!g) return false;
    if (it.kind == "warp") {
        int need = json_int(it.data, "need", 0);
        if (g->quest && g->quest->step < need) {
            g->toast("Noch nicht: " + g->quest->objective(), true);
            return true;
        }
        g->go_area(json_str(it.data, "to", ""), json_str(it.data, "spawn", "start"));
        return true;
    }
    return false;
}

} // namespace pexo
