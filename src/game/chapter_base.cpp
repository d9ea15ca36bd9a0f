/*
 * Gives chapter controllers guarded access to the story data: without a live game, reads yield
 * zero or an empty record and step changes are dropped.
 */
#include "game/chapter_base.h"

#include "game/game.h"
#include "game/game_hud.h"
#include "game/quest_manager.h"

namespace pexo {

Json& ChapterBase::st() {
    static Json none;
    Game* g = game.get();
    if (g) return g->state();
    // Emptied on every call, so nothing written without a game shows up in a later read.
    none = Json::object();
    return none;
}

int ChapterBase::q() const {
    Game* g = game.get();
    return g && g->quest ? g->quest->step : 0;
}

int ChapterBase::side(std::string_view id) {
    return json_int(json_find(st(), "side"), id, 0);
}

void ChapterBase::set_side(std::string_view id, int v) {
    Json& s = st()["side"];
    if (!s.is_object()) s = Json::object();
    s[std::string(id)] = v;
    if (Game* g = game.get(); g && g->hud) g->hud->refresh_all();
}

void ChapterBase::step(int s) {
    Game* g = game.get();
    if (!g || !g->quest) return;
    g->quest->set_step(s);
    g->persist();
}

} // namespace pexo
