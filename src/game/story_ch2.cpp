/*
 * Plays the search for the oil trail in the workshop: a montage on arrival, a trail to examine,
 * the scene it starts, and a factory door that refuses until the trail has been read. MONTAGE_FLAG
 * and TRAIL_FLAG in the game state record which scenes are past, while busy_ keeps a second scene
 * from starting during a running one. apply_state rebuilds the trail from the flags, on_area_enter
 * starts _montage and interact starts _trail. Both scenes hand their lines to cut, which waits
 * until the game's cutscene player has finished.
 */
#include "game/story_ch2.h"

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/tree.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/interactable.h"
#include "game/pexo.h"
#include "game/story_stage.h"

namespace pexo {

namespace {
constexpr const char* TRAIL_LABEL = "Spur untersuchen";
constexpr const char* MONTAGE_HINT = "Untersuch die Spur hinten an der Tür";
constexpr const char* TRAIL_HINT = "Auf zur Fabrik – Tür rechts!";
constexpr const char* DOOR_REFUSES = "Erst herausfinden, wohin das Helfer-Gerät verschwunden ist!";
// Where the tech member kneels beside the trail.
constexpr float TECH_X = StoryCh2::TRAIL_X - 90.0f;

// Without an audio manager the sound is simply left out.
void play(const char* id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}

// The height is fixed, so the shots of the trail differ in x only.
Vec2 cam_at(float x) {
    return {x, StoryCh2::CAM_Y};
}

// The drops, their scratches and the glint, relative to the marks' position.
constexpr int DROPS = 9;
// Nine drops at this distance put the last one at x = 336.
constexpr float DROP_STEP = 42.0f;
constexpr Color OIL{0.08f, 0.06f, 0.10f, 0.85f};
constexpr Color SCRATCH{0.75f, 0.8f, 0.9f, 0.7f};
constexpr Color GLINT{0.5f, 0.85f, 1.0f, 0.25f};
// The party reads the trail in the workshop itself: the camera walks along it to the door.
std::vector<CsLine> trail_lines() {
    return {
        CsLine{.who = "Erzählerin",
               .text = "Hinten an der Tür glänzen Öltropfen auf dem Boden. Daneben: winzige Kratzer.",
               .cam = cam_at(StoryCh2::TRAIL_X)},
        CsLine{.who = "Technik-Pexo",
               .text = "Zwei kleine Metallbeine! Die Spur führt direkt zur Tür hinaus.",
               .cam = cam_at(2170.0f)},
        CsLine{.who = "Erzählerin",
               .text = "Die Kratzer ziehen sich bis zur alten Fabrik. Dorthin ist das Gerät geflohen.",
               .cam = cam_at(2400.0f)},
        CsLine{.who = "Erzählerin",
               .text = "Und wer weiß – vielleicht hat es dort drinnen schon weitere Kopien gemacht ..."},
        CsLine{.who = "Pexo",
               .text = "Noch mehr Pexos?! Na warte, Gerät. Ich hol dich zurück!",
               .emo = "surprised",
               .cam = cam_at(1850.0f)},
    };
}

} // namespace

void TrailMarks::draw(Canvas& canvas) {
    for (int i = 0; i < DROPS; ++i) {
        // Odd drops are shifted by 7 to break the even row: drop 2 lies at 84, drop 3 at 133. The
        // radius below repeats 5, 6, 7.
        const float x = DROP_STEP * float(i) + (i % 2 ? 7.0f : 0.0f);
        canvas.draw_circle({x, -3.0f}, 5.0f + float(i % 3), OIL);
        canvas.draw_line({x + 14.0f, -2.0f}, {x + 30.0f, -6.0f}, SCRATCH, 2.0f);
    }
    canvas.draw_circle({180.0f, -8.0f}, 14.0f, GLINT);
}

// A state without "story_rev" counts as 0, which keeps apply_state and on_area_enter from doing
// anything.
bool StoryCh2::active() {
    return json_int(st(), "story_rev", 0) >= 1;
}

void StoryCh2::apply_state() {
    Game* g = game.get();
    if (!g || !active() || g->area != AREA || q() != STEP || g->flag(TRAIL_FLAG) || !g->world) return;
    // A second call for the same area must not place a second trail.
    if (g->inters.find(TRAIL_FLAG)) return;
    auto* it = g->world->add<Interactable>();
    it->position = TRAIL_POS;
    // The flag's name is also the interactable's id. _trail relies on this when it looks up the
    // object to hide after the scene.
    it->setup("trail", Json{{"id", TRAIL_FLAG}, {"label", TRAIL_LABEL}}, g);
    g->inters.put(TRAIL_FLAG, it);
    g->world->add<TrailMarks>()->position = MARKS_POS;
}

// Works on the state passed in, without a running game. Its conditions repeat those of
// on_area_enter, apart from busy_, and have to be changed together with them, or the pictures
// named here no longer fit the montage that plays.
std::vector<std::string> StoryCh2::pictures_due(const Json& state) {
    const Json* flags = json_find(state, "flags");
    bool due = json_int(state, "story_rev", 0) >= 1 && json_str(state, "area", "") == AREA &&
               json_int(state, "story", 0) == STEP && !(flags && json_bool(*flags, MONTAGE_FLAG, false));
    return due ? montage_pictures() : std::vector<std::string>{};
}

void StoryCh2::on_area_enter() {
    Game* g = game.get();
    if (!g || !active() || g->area != AREA || q() != STEP || g->flag(MONTAGE_FLAG) || busy_) return;
    // Set before the deferred call, so another arrival in between cannot queue a second montage
    // and the trail cannot be used yet.
    busy_ = true;
    // After the load: the party, the camera and the HUD are in place before the first shot.
    if (Tree* t = tree())
        t->call_deferred(handle(), [this] { start(_montage()); });
    else
        start(_montage());
}

bool StoryCh2::interact(Pexo& /*member*/, Interactable& it) {
    Game* g = game.get();
    if (!g) return false;
    if (it.kind == "trail") {
        // A trail that is already read, or touched during a scene, starts nothing but is still
        // claimed by the return below.
        if (!busy_ && !g->flag(TRAIL_FLAG)) {
            busy_ = true;
            start(_trail());
        }
        return true;
    }
    // Only the way to the factory is held, and only at this step until the trail is read. Other
    // warps fall through to false and are left to the caller.
    if (it.kind == "warp" && g->area == AREA && json_str(it.data, "to", "") == "factory" && q() == STEP &&
        !g->flag(TRAIL_FLAG)) {
        g->toast(DOOR_REFUSES, true);
        play("error");
        return true;
    }
    return false;
}

// Creates the stage on first use as a child of the game. Only a handle is kept, so a stage that
// has gone away is replaced by a new one on the next call.
StoryStage* StoryCh2::_stage() {
    if (!stage) {
        Game* g = game.get();
        if (!g) return nullptr;
        stage = g->add<StoryStage>()->handle_as<StoryStage>();
    }
    return stage.get();
}

// Without a cutscene player this returns at once, and the calling scene goes on to set its flags
// as if the lines had been shown.
Task StoryCh2::cut(std::vector<CsLine> lines) {
    Game* g = game.get();
    if (!g || !g->cs) co_return;
    g->cs->play(std::move(lines));
    co_await g->cs->finished;
}

Task StoryCh2::_montage() {
    Game* g = game.get();
    StoryStage* s = _stage();
    if (!g || !s) co_return;
    // Behind whatever else holds the screen on arrival (a minigame the runner opened, a dialogue).
    while (g->minigame || g->dialogue_open() || (g->cs && g->cs->active))
        co_await frames(1);
    // Seen once it starts, so a skip never brings it back.
    g->set_flag(MONTAGE_FLAG);
    co_await cut(montage_lines(*s, g));
    // The chapter lives no longer than its game: both are still here.
    if (StoryStage* st = stage.get(); st && st->active()) st->close();
    // Released only after the stage is closed, so the trail cannot start its scene over the
    // montage.
    busy_ = false;
    if (g->hud) {
        g->hud->refresh_all();
        g->hud->flash_hint(MONTAGE_HINT);
    }
    g->persist();
}

Task StoryCh2::_trail() {
    Game* g = game.get();
    if (!g) co_return;
    // The party is held by handles, so a member may be gone; without a tech member the scene plays
    // with nobody moved.
    for (auto& [kind, h] : g->pexos)
        if (Pexo* p = h.get(); p && kind == "tech") {
            p->teleport({TECH_X, TRAIL_POS.y});
            p->facing = 1;
        }
    co_await cut(trail_lines());
    // Set after the scene, unlike the montage's flag: if the game ends during the lines, the trail
    // can be examined again. From here on the factory door no longer refuses.
    g->set_flag(TRAIL_FLAG);
    // The object is used up and hidden but stays registered. On the next build of the area,
    // apply_state sees the flag and leaves out both the trail and its marks.
    if (Interactable* it = g->inters.find(TRAIL_FLAG)) {
        it->set_used();
        it->visible = false;
    }
    busy_ = false;
    if (g->hud) {
        // The objective of this step reads the flag.
        g->hud->refresh_all();
        g->hud->flash_hint(TRAIL_HINT);
    }
    g->persist();
}

std::vector<DlgLine> StoryCh2::sport_lines() {
    return {
        DlgLine{"Pexo", "Huch! Noch eine von mir? Und die trägt Turnschuhe!"},
        DlgLine{"Sport-Pexo", "Hi! Ich bin heute früh durch den Park gerannt, bis dein Gerät hier "
                              "reingeflitzt ist. Ich bin hinterher!"},
        DlgLine{"Technik-Pexo", "Doppelsprung und Wandsprung! Mit dir kommen wir überall hoch."},
        DlgLine{"Sport-Pexo", "Wände sind nur Böden, die sich falsch hingestellt haben."},
        DlgLine{"Pexo", "Dann los: Wir schaffen die Fabrik als Team. Und keiner rennt allein vor!"},
    };
}

// The first shot is placed relative to the given point: (1000, 500) puts the camera at (800, 380).
// The later lines name no camera position.
std::vector<CsLine> StoryCh2::boss_lines(Vec2 p) {
    return {
        CsLine{.who = "Schrottbrummer",
               .text = "Brrzzt... Speicher... beschädigt... Ich wollte doch nur... aufräumen...",
               .cam = p + Vec2{-200.0f, -120.0f}},
        CsLine{.who = "Erzählerin",
               .text = "Der Schrottbrummer sackt zusammen. Ein letztes Brummen, dann ist Ruhe."},
        CsLine{.who = "Erzählerin",
               .text =
                   "Zwischen den Trümmern sitzen drei Pexos und schnaufen. Jede auf ihre ganz eigene Art."},
        CsLine{.who = "Sport-Pexo", .text = "Nochmal! Das war besser als jeder Hindernislauf!"},
        CsLine{.who = "Technik-Pexo",
               .text = "Ich nehm mir lieber seine Platinen mit. Die sind viel zu schön zum Rosten.",
               .emo = "happy"},
        CsLine{.who = "Erzählerin", .text = "Die eine will rennen, die andere will basteln."},
        CsLine{.who = "Erzählerin", .text = "Keine von beiden hat Lust, einfach nur Befehle abzuarbeiten."},
        CsLine{.who = "Erzählerin", .text = "Und da versteht Pexo etwas Wichtiges."},
        CsLine{.who = "Pexo",
               .text = "Ich hab keine Helferinnen gemacht. Ich hab Personen gemacht! Mit eigenen Wünschen!",
               .emo = "surprised"},
        CsLine{.who = "Erzählerin",
               .text = "Aus dem Speicher des Schrottbrummers flackert noch eine letzte Nachricht."},
        CsLine{.who = "Technik-Pexo",
               .text = "Hier steht's: Drei weitere Kopien sind entwischt. Richtung Hafen von Pexo City!"},
        CsLine{.who = "Pexo",
               .text = "Dann holen wir sie ab. Nicht als Dienerinnen. Als Familie!",
               .emo = "happy"},
    };
}

} // namespace pexo
