// Checkpoints the controlled member lights, pickups any member collects, and the wallets computed
// from the collected ids and the state's bonus and spent counts.

#include <algorithm>
#include <climits>

#include "core/audio_manager.h"
#include "game/checkpoint.h"
#include "game/collectible.h"
#include "game/fx_ring.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/quest_manager.h"

namespace pexo {

namespace {
struct PickupLook {
    std::string_view kind;
    std::string_view list;
    Color sparkle;
    int count;
};
constexpr std::array<PickupLook, 3> PICKUPS{{
    {"coin", "coins", {1.0f, 0.85f, 0.3f}, 6},
    {"secret", "secrets", {0.45f, 1.0f, 0.6f}, 12},
    {"gear", "gears", {0.5f, 0.9f, 1.0f}, 12},
}};

constexpr Color PICKUP_RING_COLOR{0.5f, 0.95f, 1.0f};
constexpr float PICKUP_RING_RADIUS = 60.0f;
constexpr float PICKUP_RING_WIDTH = 5.0f;
constexpr float PICKUP_RING_TIME = 0.4f;

int list_size(const Json& s, const char* key) {
    const Json* l = json_find(s, key);
    return l && l->is_array() ? static_cast<int>(l->size()) : 0;
}

// In 64 bits: a bonus and a spent count near the int limits cannot wrap the sum.
int wallet_of(const Json& s, const char* list, const char* bonus, const char* spent) {
    int64_t sum = int64_t{list_size(s, list)} + json_int(s, bonus, 0) - json_int(s, spent, 0);
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}
} // namespace

void Game::reach_checkpoint(Checkpoint& c) {
    Json& s = state();
    int saved = json_int(s, "checkpoint", 0);
    // Not yet in the story, or already lit and saved.
    if (quest && quest->step < c.min_step) return;
    if (saved >= c.id && c.active) return;
    // Lit; the saved checkpoint never goes down here.
    c.active = true;
    if (c.id > saved) s["checkpoint"] = c.id;
    // Full hearts, the cheer, the toast, the save and the HUD.
    hearts = max_hearts();
    if (AudioManager* am = AudioManager::get()) am->play("cheer");
    toast("Checkpoint! Spiel gespeichert.");
    persist();
    if (hud) hud->refresh_all();
}

void Game::collect(Collectible& p) {
    // Taken once, and only the kinds that are pickups.
    if (p.is_queued_for_deletion()) return;
    const PickupLook* look = nullptr;
    for (const PickupLook& l : PICKUPS)
        if (l.kind == p.kind) look = &l;
    if (!look) return;
    // The kind's list in the state.
    Json& s = state();
    std::string key(look->list);
    if (!s.contains(key) || !s[key].is_array()) s[key] = Json::array();
    // The secret's story hook comes with the villager quests.
    // The id joins its list once.
    if (!json_list_has(s[key], p.id)) s[key].push_back(p.id);
    // The sound and the sparkle.
    if (AudioManager* am = AudioManager::get()) am->play("coin");
    spawn_sparkle(p.position, look->sparkle, look->count);
    // A ring for the rarer pickups.
    if (p.kind == "gear" || p.kind == "secret")
        FxRing::spawn(world, p.position, PICKUP_RING_COLOR, PICKUP_RING_RADIUS, PICKUP_RING_WIDTH,
                      PICKUP_RING_TIME);
    // Gone from the world. Nothing is saved here: the id reaches the file with the next save.
    p.queue_free();
    if (hud) hud->refresh_all();
}

int Game::wallet() const {
    return coin_wallet(state());
}

int Game::coin_wallet(const Json& s) {
    return wallet_of(s, "coins", "bonus", "spent");
}

int Game::gears_wallet() const {
    return wallet_of(state(), "gears", "gear_bonus", "gears_spent");
}

} // namespace pexo
