#include "game/story_director.h"

#include "core/audio_manager.h"
#include "core/json_read.h"
#include "core/loc.h"
#include "game/carry_crate.h"
#include "game/corgi.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/interactable.h"
#include "game/pexo.h"
#include "game/quest_manager.h"

namespace pexo {

namespace {
constexpr const char* NOT_YET = "Noch nicht: ";
constexpr const char* BOSS_BLOCKS = "Der Schrottbrummer versperrt den Weg!";
constexpr const char* DOG_SEEN =
    "Ein Corgi mit Halstuch. Er schaut sich suchend um... Vielleicht vermisst ihn jemand?";
constexpr const char* DOG_FOLLOWS = "Keks läuft dir hinterher! Bring ihn zu Timo.";
} // namespace

bool StoryDirector::interact(Pexo& member, Interactable& it) {
    Game* g = game.get();
    if (!g) return false;
    if (first && first(member, it)) return true;
    if (it.kind == "warp") {
        int need = json_int(it.data, "need", 0);
        if (g->quest && g->quest->step < need) {
            g->toast(Loc::t(NOT_YET) + Loc::t(g->quest->text()), true);
            if (AudioManager* am = AudioManager::get()) am->play("error");
            return true;
        }
        std::string to = json_str(it.data, "to", "");
        if (g->area == "boss" && to == "city" && !g->flag("boss_down")) {
            g->toast(BOSS_BLOCKS, true);
            return true;
        }
        g->go_area(to, json_str(it.data, "spawn", "start"));
        return true;
    }
    if (it.kind == "shop" && it.id == "outfits") {
        if (g->hud) g->hud->open_outfits(true);
        return true;
    }
    if (it.kind == "carry") {
        if (!member.has("carry")) {
            g->toast("Viel zu schwer! Das schafft nur Power-Pexo.", true);
            if (AudioManager* am = AudioManager::get()) am->play("error");
        } else if (auto* crate = dynamic_cast<CarryCrate*>(it.parent()); crate && !member.carrying) {
            crate->pick(member);
        }
        return true;
    }
    return false;
}

void StoryDirector::corgi_found() {
    Game* g = game.get();
    if (!g) return;
    Json& side = g->state()["side"];
    if (!side.is_object()) side = Json::object();
    int stage = json_int(side, "corgi", 0);
    if (stage == 0) {
        g->toast(DOG_SEEN);
    } else if (stage == 1) {
        if (auto* dog = g->objects.find<Corgi>("corgi")) dog->following = true;
        side["corgi"] = 2;
        if (AudioManager* am = AudioManager::get()) am->play("cheer");
        g->toast(DOG_FOLLOWS);
        g->persist();
    }
}

} // namespace pexo
