// Hearts, hits, falls, water and the respawn of the whole party at the last checkpoint. World
// objects report here; nothing else changes hearts during play.

#include <algorithm>

#include "core/audio_manager.h"
#include "core/dev_mode.h"
#include "engine/physics/world.h"
#include "engine/tree.h"
#include "game/enemy.h"
#include "game/fx_ring.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr Vec2 LIFT{0.0f, -4.0f};
constexpr float PIT_INVULN = 1.3f;
constexpr float SHIELD_INVULN = 1.2f;
constexpr float SPLASH_INVULN = 0.8f;
constexpr float RESPAWN_INVULN = 1.5f;
constexpr int HURT_VIBRATE_MS = 45;
constexpr float HURT_SHAKE = 6.0f;
constexpr float HURT_HITSTOP = 0.06f;
constexpr Color HURT_FLASH{1.0f, 0.15f, 0.3f};
constexpr float HURT_FLASH_ALPHA = 0.22f;
constexpr Vec2 HURT_RING_AT{0, -50};
constexpr Color HURT_RING_COLOR{1.0f, 0.3f, 0.4f};
constexpr float HURT_RING_RADIUS = 64.0f;
constexpr float HURT_RING_WIDTH = 6.0f;
constexpr float HURT_RING_TIME = 0.3f;
constexpr Color RESPAWN_FLASH{0.0f, 0.0f, 0.0f};
constexpr float RESPAWN_FLASH_ALPHA = 0.9f;

void play_sound(std::string_view id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}

// Puts a member somewhere and stops it there.
void put(Pexo& m, Vec2 at) {
    m.teleport(at);
}
} // namespace

int Game::max_hearts() const {
    const Json* up = json_find(state(), "upgrades");
    return up && json_list_has(*up, "heart4") ? MAX_HEARTS + 1 : MAX_HEARTS;
}

void Game::damage(Pexo& m, float from_x, bool pit) {
    // God mode: no hit; a pit fall still puts the member back.
    if (Dev* dev = Dev::get(); dev && dev->god_on()) {
        if (pit) put(m, m.last_safe + LIFT);
        return;
    }
    // Still blinking from the last hit, or in a scripted sequence.
    if (m.invuln > 0.0f || cutscene) return;
    // The ice shield takes a hit that is no fall.
    Json& s = state();
    if (!pit && json_bool(s, "ice_shield", false)) {
        s["ice_shield"] = false;
        m.protect(SHIELD_INVULN);
        play_sound("switch");
        toast("Das Eis-Schild fängt den Treffer ab!");
        if (hud) hud->refresh_all();
        return;
    }
    // A heart lost, felt: sound, vibration, shake and hitstop.
    hearts -= 1;
    play_sound("hurt");
    if (AudioManager* am = AudioManager::get()) am->vibrate(HURT_VIBRATE_MS);
    shake(HURT_SHAKE);
    hitstop(HURT_HITSTOP);
    // Seen: the ring, the red flash and the HUD.
    FxRing::spawn(world, m.position + HURT_RING_AT, HURT_RING_COLOR, HURT_RING_RADIUS, HURT_RING_WIDTH,
                  HURT_RING_TIME);
    if (hud) {
        hud->flash_screen(HURT_FLASH, HURT_FLASH_ALPHA);
        hud->refresh_all();
    }
    // The last heart: everyone back to the checkpoint.
    if (hearts <= 0) {
        respawn_all();
        return;
    }
    // Back to safe ground after a fall, else the knock-back.
    if (pit) {
        put(m, m.last_safe + LIFT);
        m.protect(PIT_INVULN);
    } else {
        m.take_hit(from_x);
    }
}

void Game::on_fell(Pexo& m) {
    // The controlled member pays a heart; a follower is just put back.
    if (m.controlled) {
        damage(m, m.position.x, true);
    } else {
        put(m, m.last_safe);
    }
    // Falling out again: a hit that was ignored, or a safe point with no ground under it (a member placed in
    // the air or in a wall), must not leave the member falling out over and over.
    bool grounded = ground_at(m.position.x, m.position.y, 64.0f);
    if (m.position.y > kill_y || !grounded) {
        m.place_safe(checkpoint_pos(json_int(state(), "checkpoint", 0)));
    }
}

void Game::splash(Pexo& m) {
    if (m.invuln > 0.0f) return;
    play_sound("land");
    spawn_poof(m.position);
    put(m, m.last_safe + LIFT);
    m.protect(SPLASH_INVULN);
    toast("Platsch! Zurück auf den Steg.");
}

void Game::respawn_all() {
    // Full hearts, at the reached checkpoint.
    hearts = max_hearts();
    Vec2 p = checkpoint_pos(json_int(state(), "checkpoint", 0));
    // The party in a line behind it, on free ground, never inside a wall or past the level's edge.
    const std::vector<Vec2> line = party_line(p, pexos.size());
    size_t i = 0;
    for (auto& [kind, h] : pexos) {
        Pexo* m = h.get();
        if (!m) continue;
        m->respawn_at(line[i++], RESPAWN_INVULN);
    }
    // Robots and drones go back to their posts.
    if (Tree* t = tree())
        for (Node* n : t->nodes_in_group("enemy"))
            if (auto* e = dynamic_cast<Enemy*>(n)) e->reset();
    // The flash, the toast, the camera and the HUD.
    if (hud) hud->flash_screen(RESPAWN_FLASH, RESPAWN_FLASH_ALPHA);
    toast("Zurück zum letzten Checkpoint");
    _snap_camera();
    if (hud) hud->refresh_all();
}

void Game::restart_from_checkpoint() {
    respawn_all();
}

void Game::on_crates_broken() {
    set_flag("crates");
    toast("Krach! Der Weg ist frei.");
    persist();
}

} // namespace pexo
