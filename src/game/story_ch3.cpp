/*
 * Starts the chapter's staged scenes when the quest reaches certain steps or the game calls
 * intro() or crane(), and runs what follows each of them. apply_state() hooks _on_step() to the
 * quest once; from there a scene goes through scene() to the task _play(), which waits for its
 * turn, plays the lines on the shared stage and then saves. The busy flag keeps waiting scenes
 * apart, and race_on, set by the race code, holds them back during a run.
 */
#include "game/story_ch3.h"

#include "core/audio_manager.h"
#include "game/ch3_scenes.h"
#include "game/cutscene_player.h"
#include "game/dialogue_system.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/quest_manager.h"
#include "game/story_stage.h"

namespace pexo {

namespace {
constexpr const char* CHIP_GONE =
    "Die Drohne ist mit dem Kranchip weg! Erst zur letzten Kopie in den Pexo Park.";
constexpr const char* TALK_TO_PEOPLE = "Sprich mit den Leuten am Hafen";
constexpr const char* TO_START_LINE = "Zur Startlinie am Steg hinter dem Fischerschuppen!";
constexpr const char* GALLERY_NEWS =
    "Neu: Szenen-Galerie im Hauptmenü – dort gibt es den Lagerfeuer-Abend aus Kapitel 3.";
constexpr const char* EVENING_TITLE = "Kapitel 3 geschafft!";
constexpr const char* EVENING_TEASER =
    "Aus sechs Kopien werden Freundinnen.\nWeiter in Kapitel 4: Die Drohne flog mit "
    "dem\nKranchip zu den Dächern – die Leiter hinauf!";
// A state without the entry counts as revision 0, which leaves the chapter inactive.
constexpr int STORY_REV = 2;
constexpr int RACE_STEP = 17, FIGHT_STEP = 23, MINI_STEP = 25, PARK_STEP = 26, EVENING_STEP = 29;

void play(const char* id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}
} // namespace

bool StoryCh3::active() const {
    Game* g = game.get();
    return g && json_int(g->state(), "story_rev", 0) >= STORY_REV;
}

void StoryCh3::apply_state() {
    Game* g = game.get();
    if (!g) return;
    // The value -1 marks the first call. Later area builds skip this block, or every step would be
    // handled once more per area visited.
    if (prev_step < 0) {
        // Connected after the load has forced the step, so loading starts no scene.
        prev_step = q();
        if (g->quest) g->quest->changed.connect(handle(), [this](int s, const std::string&) { _on_step(s); });
    }
    // From step 17 on the start line is rebuilt with the city, also after the race is won, so it
    // can be run again.
    if (g->area == "city" && q() >= RACE_STEP) _spawn_race();
}

void StoryCh3::on_area_enter() {
    Game* g = game.get();
    if (!g || !g->flag("ch3_gallery_hint")) return;
    g->set_flag("ch3_gallery_hint", false);
    g->toast(GALLERY_NEWS);
}

void StoryCh3::_on_step(int s) {
    Game* g = game.get();
    int before = prev_step;
    prev_step = s;
    // A repeated or lower step starts nothing, but it is remembered: after 23, 17, 23 the last one
    // counts as new again.
    if (!g || s <= before) return;
    if (s == RACE_STEP) {
        // In another area nothing is placed now; apply_state() does it when the city is built.
        if (g->area == "city") _spawn_race();
        scene("race_intro", "ch3_race_intro", [this] {
            if (Game* gg = game.get(); gg && gg->hud) gg->hud->flash_hint(TO_START_LINE);
        });
    } else if (s == FIGHT_STEP && !g->flag("ch3_fight1")) {
        scene("fight1", "ch3_fight1");
    } else if (s == MINI_STEP && !g->flag("ch3_mini") && g->flag("duct_switch")) {
        scene("mini", "ch3_mini");
    } else if (s == EVENING_STEP && !g->flag("ch3_campfire") && g->area == "park") {
        start(_evening());
    }
}

void StoryCh3::scene(const std::string& name, const std::string& flag, std::function<void()> then) {
    if (Game* g = game.get()) g->set_flag(flag);
    start(_play(name, flag, std::move(then)));
}

// The strings are taken by value because the task outlives the call that started it. The flag is
// not used here, so callers set it themselves.
Task StoryCh3::_play(std::string name, std::string /*flag*/, std::function<void()> then) {
    Game* g = game.get();
    if (!g) co_return;
    // One at a time, after whatever holds the screen; a race run is never interrupted.
    auto waiting = [this, g] {
        bool cs_on = g->cs && g->cs->active;
        return g->dialogue_open() || cs_on || g->minigame || busy || race_on;
    };
    while (waiting())
        co_await frames(1);
    if (!g->cs) co_return;
    // Nothing suspends between the last check and this line, so of two waiting scenes the first to
    // wake takes the turn and the other goes on waiting.
    busy = true;
    if (!stage) stage = g->add<StoryStage>()->handle_as<StoryStage>();
    g->cs->play(Ch3Scenes::build(*stage.get(), name));
    co_await g->cs->finished;
    if (StoryStage* st = stage.get(); st && st->active()) st->close();
    busy = false;
    if (g->hud) g->hud->refresh_all();
    g->persist();
    // Comes after the save, so a follow-up that changes the state has to save again, as the one in
    // crane() does.
    if (then) then();
}

void StoryCh3::intro() {
    Game* g = game.get();
    if (!g) return;
    g->set_flag("city_intro");
    scene("intro", "ch3_intro", [this] {
        if (Game* gg = game.get(); gg && gg->hud) gg->hud->flash_hint(TALK_TO_PEOPLE);
    });
}

void StoryCh3::crane() {
    Game* g = game.get();
    if (!g) return;
    g->set_flag("chip_stolen");
    scene("crane", "ch3_crane", [this] {
        Game* gg = game.get();
        if (!gg) return;
        // The step moves on when the scene has ended, not when the crane is used. Step 26 has no
        // branch in _on_step(), so this starts no further scene.
        if (gg->quest) gg->quest->set_step(PARK_STEP);
        gg->toast(CHIP_GONE);
        gg->persist();
    });
}

Task StoryCh3::_evening() {
    Game* g = game.get();
    if (!g) co_return;
    g->set_flag("ch3_fight2");
    // Awaited directly instead of going through scene(), so the campfire cannot begin before the
    // fight has ended.
    co_await _play("fight2", "ch3_fight2", {});
    g->set_flag("ch3_campfire");
    co_await _play("campfire", "ch3_campfire", {});
    play("cheer");
    if (g->hud) g->hud->show_complete(3, EVENING_TITLE, EVENING_TEASER);
    g->persist();
}

} // namespace pexo
