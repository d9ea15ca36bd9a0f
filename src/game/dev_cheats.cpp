#include "game/dev_cheats.h"

#include <array>
#include <string>

#include "core/dev_mode.h"
#include "core/json_read.h"
#include "core/outfits_data.h"
#include "engine/log.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/pexo.h"
#include "game/story2.h"
#include "game/story3.h"
#include "game/turret.h"

namespace pexo::dev {

namespace {

// The enemy kinds the switch hides and stops; the turret only stops.
constexpr std::array<std::string_view, 3> ENEMY_KINDS{"robot", "drone", "crab"};
constexpr std::string_view TURRET = "turret";

bool has_member(const Game& game, std::string_view kind) {
    for (const auto& [k, h] : game.pexos)
        if (k == kind && h.get()) return true;
    return false;
}

void run(Node& n, bool on) {
    n.process_mode = on ? ProcessMode::Inherit : ProcessMode::Disabled;
}

} // namespace

void unlock_all(Game& game) {
    // Members join beside the controlled one, or at the origin without one.
    Vec2 point;
    if (Pexo* lead = game.active_pexo()) point = lead->position;
    for (std::string_view kind : Game::ALL_KINDS)
        if (!has_member(game, kind)) game.make_pexo(std::string(kind), point + JOIN_OFFSET);
    // The unlocked kinds in party order, and every outfit.
    Json& s = game.state();
    Json unlocked = Json::array();
    for (const auto& [kind, h] : game.pexos)
        if (h.get()) unlocked.push_back(kind);
    s["unlocked"] = std::move(unlocked);
    Json outfits = Json::array();
    for (std::string_view id : OutfitsData::ORDER)
        outfits.push_back(id);
    s["outfits"] = std::move(outfits);
    // The coin wallet shows exactly UNLOCK_COINS; in 64 bits, so a hand-edited bonus near the int
    // limit cannot wrap.
    long long bonus = static_cast<long long>(json_int(s, "bonus", 0)) + UNLOCK_COINS - game.wallet();
    s["bonus"] = bonus;
    if (game.hud) game.hud->refresh_all();
    game.persist();
}

void set_enemies(Dev& dev, Game& game, bool on) {
    dev.enemies = on;
    // Stopped, an enemy's hit area tests nobody.
    for (std::string_view kind : ENEMY_KINDS)
        for (Node* e : game.objects.group(kind)) {
            e->visible = on;
            run(*e, on);
        }
    // The turret stays in sight, silent, its bolts gone.
    if (auto* t = game.objects.find<Turret>(TURRET)) {
        run(*t, on);
        if (!on) t->bolts.clear();
    }
}

void after_load(Dev& dev, Game& game) {
    if (!dev.enabled) return;
    if (!dev.enemies) set_enemies(dev, game, false);
    // The developer overlay joins here once it exists.
    // Cleared first, so a replay that loads another area does not run again.
    if (dev.pending == Dev::CH2_END || dev.pending == Dev::CH3_END) {
        std::string which = std::move(dev.pending);
        dev.pending.clear();
        replay_chapter_end(game, which);
    }
}

void replay_chapter_end(Game& game, std::string_view which) {
    // The harbour crane's use ends chapter 2, the data core's use chapter 3.
    if (which == Dev::CH2_END && game.story2) game.story2->_crane();
    if (which == Dev::CH3_END && game.story3) game.story3->_core();
}

} // namespace pexo::dev
