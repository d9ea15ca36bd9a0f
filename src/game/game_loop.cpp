// The scene's two loops: the physics step (gates, interaction, buttons, story) and the frame step
// (camera, shake, pause), with the buttons, the switch handler and the hitstop.

#include <cmath>

#include "core/audio_manager.h"
#include "core/input_manager.h"
#include "core/loc.h"
#include "core/save_manager.h"
#include "core/services.h"
#include "core/text_format.h"
#include "core/tutorials.h"
#include "engine/gfx/camera_2d.h"
#include "engine/physics/world.h"
#include "engine/random.h"
#include "engine/tree.h"
#include "game/barrier_door.h"
#include "game/carry_crate.h"
#include "game/character_switcher.h"
#include "game/companion_ai.h"
#include "game/cutscene_player.h"
#include "game/dialogue_system.h"
#include "game/fx_ring.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/heavy_plate.h"
#include "game/interaction_system.h"
#include "game/pexo.h"
#include "game/pressure_plate.h"
#include "game/quest_manager.h"
#include "game/scooter.h"
#include "game/shutter.h"
#include "game/story2.h"
#include "game/story3.h"
#include "game/story4.h"
#include "game/story5.h"
#include "game/story6.h"
#include "game/story_ch3.h"
#include "game/story_director.h"

namespace pexo {

namespace {
constexpr Vec2 CAM_LEAD{110, -120};
constexpr float CAM_RATE = 6.0f;
constexpr float CAM_RATE_OVERRIDE = 2.5f;
constexpr float SHAKE_DECAY = 40.0f;
// Rounding leaves a residue far below a pixel; it counts as still.
constexpr float SHAKE_GONE = 1e-4f;
constexpr float HITSTOP_SCALE = 0.05f;
constexpr float SLOW_MOTION_BELOW = 0.5f;
constexpr Vec2 SWITCH_SQUASH{0.82f, 1.18f};
constexpr Vec2 SWITCH_RING_AT{0, -60};
constexpr Color SWITCH_RING_COLOR{1.0f, 0.45f, 0.85f};
constexpr float SWITCH_RING_RADIUS = 84.0f;
constexpr float SWITCH_RING_WIDTH = 6.0f;
constexpr float SWITCH_RING_TIME = 0.38f;
// Seconds of free play before a kind's first card.
constexpr float TUTORIAL_AFTER = 1.0f;
} // namespace

Vec2 Game::objective_pos() {
    return story ? story->objective_pos() : Vec2{};
}

bool Game::dialogue_open() const {
    return dialogue && dialogue->active;
}

bool Game::has_cam_override() const {
    return std::isfinite(cam_override.x) && std::isfinite(cam_override.y);
}

void Game::physics_process(float dt) {
    if (!world) return; // no level could be built
    space->begin_tick(dt);
    Pexo* a = active_pexo();
    // Gates: the door follows plate "p"; every shutter follows its flag.
    if (auto* d = objects.find<BarrierDoor>("door"))
        if (PressurePlate* p = plates.find("p")) d->set_open(p->pressed);
    for (auto& [sid, sh] : shutters.items)
        if (Shutter* s = sh.get()) s->set_open(flag(s->flag));
    // Heavy plates: a newly pressed one sets its flag, then the chapters that answer plates hear it.
    for (auto& [pid, ph] : heavy_plates.items) {
        HeavyPlate* p = ph.get();
        if (!p || !p->pressed || pid.empty() || flag(pid)) continue;
        set_flag(pid);
        story2->on_flag(pid);
        story5->on_flag(pid);
    }
    // The rest needs a controlled member.
    if (!a) return;
    // A press that moves a dialogue on is used up before the buttons and the party read it.
    if (cs) cs->take_input();
    if (dialogue) dialogue->take_input();
    // The interaction target (none during a scripted sequence or a dialogue).
    bool held = cutscene || dialogue_open();
    interaction->update(held ? nullptr : a);
    // The buttons, ignored during a scripted sequence or a dialogue.
    InputManager* in = InputManager::get();
    if (!held && in) {
        if (in->just("action")) do_action();
        if (in->just("switch")) do_switch();
        if (in->just("command")) do_command();
        // The chapter story decides riding once it exists; until then the scooter's own rule does.
        if (in->just("ride")) Scooter::toggle(*this);
    }
    // The story: the hub's own checks, then the chapters that have them.
    story->progress(dt);
    story2->progress(dt);
    ch3->progress(dt);
    story3->progress(dt);
    story4->progress(dt);
    story6->progress(dt);
}

void Game::_physics_flush() {
    space->end_tick();
}

void Game::process(float dt) {
    if (!active_pexo()) return;
    _tutorial_tick(dt);
    _camera_step(dt);
}

void Game::_tutorial_tick(float dt) {
    Services* sv = Services::get();
    if (tutorial || !open_tutorial || !sv) return;
    // A card never opens over a scripted sequence, a minigame or a dialogue: the wait starts again
    // after it.
    if (cutscene || minigame || dialogue_open()) {
        tutorial_wait = 0.0f;
        return;
    }
    Pexo* a = active_pexo();
    std::string kind;
    if (!Tutorials::seen(sv->saves, a->kind)) {
        kind = a->kind;
    } else {
        for (auto& [k, h] : pexos)
            if (h && !Tutorials::seen(sv->saves, k)) {
                kind = k;
                break;
            }
    }
    if (kind.empty()) return;
    tutorial_wait += dt;
    if (tutorial_wait < TUTORIAL_AFTER) return;
    tutorial_wait = 0.0f;
    if (Node* card = open_tutorial(*this, kind)) tutorial = card->handle();
}

void Game::_camera_step(float dt) {
    Pexo* a = active_pexo();
    bool over = has_cam_override();
    Vec2 target = over ? cam_override : a->position + Vec2{CAM_LEAD.x * a->facing, CAM_LEAD.y};
    float k = over ? CAM_RATE_OVERRIDE : CAM_RATE;
    cam_pos = cam_pos + (target - cam_pos) * (1.0f - std::exp(-k * dt));
    shake_amt = move_toward(shake_amt, 0.0f, SHAKE_DECAY * dt);
    if (shake_amt < SHAKE_GONE) shake_amt = 0.0f;
    Rng& rng = Rng::shared();
    Vec2 jitter{rng.randf_range(-1.0f, 1.0f) * shake_amt, rng.randf_range(-1.0f, 1.0f) * shake_amt};
    if (camera) {
        camera->position = cam_pos;
        camera->offset = jitter;
    }
    InputManager* in = InputManager::get();
    if (in && hud && !dialogue_open()) {
        if (in->just("pause") && !minigame && !tutorial) hud->open_pause();
        if (in->just("map") && !cutscene) hud->open_map();
    }
}

void Game::_snap_camera() {
    Pexo* a = active_pexo();
    if (!a) return;
    cam_pos = a->position + CAM_LEAD;
    if (camera) {
        camera->position = cam_pos;
        camera->reset_smoothing();
    }
}

void Game::shake(float amount) {
    Services* sv = Services::get();
    if (sv && !sv->saves.shake_enabled()) return;
    shake_amt = std::max(shake_amt, amount * SHAKE_SCALE);
}

void Game::hitstop(float seconds) {
    Tree* t = tree();
    if (!t || hitstop_running || cutscene || t->time_scale < SLOW_MOTION_BELOW) return;
    restore_scale_ = t->time_scale;
    t->time_scale = HITSTOP_SCALE;
    hitstop_running = true;
    start(_hitstop(seconds));
}

Task Game::_hitstop(float seconds) {
    co_await wait_real(seconds, true);
    if (Tree* t = tree()) t->time_scale = restore_scale_;
    hitstop_running = false;
}

void Game::toast(const std::string& text, bool warn) {
    if (hud) hud->toast(text, warn);
}

void Game::do_action() {
    Pexo* a = active_pexo();
    if (!a) return;
    if (auto* crate = dynamic_cast<CarryCrate*>(a->carrying.get())) {
        crate->throw_out();
        return;
    }
    if (interaction->act(a)) return;
    // A kind's own action, only with nothing in reach.
    AudioManager* am = AudioManager::get();
    if (a->has("confetti")) {
        throw_bomb(*a);
    } else if (a->has("shield")) {
        toast(a->toggle_shield() ? "Schild an! (Aktion: Schild aus)" : "Schild aus.");
        if (am) am->play("shield");
    } else if (a->has("small")) {
        toast("Mini-Pexo passt durch Lüftungsschächte!");
    } else if (a->has("dash")) {
        a->try_dash();
    } else if (a->has("repair")) {
        toast("Hier gibt es nichts zu reparieren.");
    }
}

void Game::do_switch() {
    if (pexos.size() < 2) {
        toast("Noch keine Kopie da!", true);
        if (AudioManager* am = AudioManager::get()) am->play("error");
        return;
    }
    switcher->switch_next();
}

std::string Game::do_command() {
    if (pexos.size() < 2) {
        toast("Noch keine Kopie da!", true);
        return "";
    }
    Pexo* a = active_pexo();
    bool any_waiting = false;
    for (auto& [k, h] : pexos)
        if (Pexo* p = h.get(); p && p != a && p->ai && p->ai->mode == "wait") any_waiting = true;
    std::string mode = any_waiting ? "follow" : "wait";
    for (auto& [k, h] : pexos)
        if (Pexo* p = h.get(); p && p != a && p->ai) p->ai->mode = mode;
    toast(mode == "follow" ? "Alle folgen dir!" : "Die anderen warten hier.");
    if (AudioManager* am = AudioManager::get()) am->play("menu");
    if (hud) hud->refresh_all();
    return mode;
}

void Game::_on_switched(Pexo* m) {
    if (!m) return;
    // Only the controlled member rides.
    for (auto& [k, h] : pexos)
        if (Pexo* p = h.get(); p && p != m && p->riding) p->set_riding(false);
    // The new one leads; its brain goes back to following for later.
    if (m->ai) m->ai->mode = "follow";
    // Seen: the ring, the squash, and the one left behind waits.
    if (!cutscene && pexos.size() >= 2) {
        FxRing::spawn(world, m->position + SWITCH_RING_AT, SWITCH_RING_COLOR, SWITCH_RING_RADIUS,
                      SWITCH_RING_WIDTH, SWITCH_RING_TIME);
        m->squish(SWITCH_SQUASH);
        Pexo* prev = switcher->previous();
        if (prev && prev != m) {
            if (prev->ai) prev->ai->mode = "wait";
            std::string fmt = Loc::t("%s wartet hier.  (Folgen ruft alle)");
            toast(TextFormat::fill(fmt, {Loc::t(prev->display_name)}));
        }
    }
    if (hud) hud->refresh_all();
}

} // namespace pexo
