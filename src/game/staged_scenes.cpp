/*
 * Pairs scene ids with coroutines that hand a list of lines to the cutscene player and then wait
 * in finish for it to end. Stage directions travel inside the lines as callbacks wrapped by
 * on_stage, so pictures, actors and camera change as the dialogue advances and not when the scene
 * starts. Both the callbacks and finish reach the stage through a handle, because it can disappear
 * while a scene is still playing. Lookups return pointers or a span into one static table, which
 * callers can keep without owning.
 */
#include "game/staged_scenes.h"

#include <functional>
#include <utility>

#include "game/ch3_scenes.h"
#include "game/cutscene_player.h"
#include "game/story_ch2.h"
#include "game/story_stage.h"

namespace pexo {

namespace {

constexpr float F = StoryStage::FLOOR;

constexpr auto on = on_stage;

// Waits for the end and closes the stage when the lines left it open.
Task finish(StoryStage& s, CutscenePlayer& cs) {
    // Taken before the wait, since the reference may be dangling once the coroutine resumes. A
    // stage that is gone or already closed by its lines is left alone.
    Handle<StoryStage> h = s.handle_as<StoryStage>();
    co_await cs.finished;
    if (StoryStage* st = h.get(); st && st->active()) st->close();
}

// The stage's show-piece: a delivery in the plaza, a party with the title card, and the evening
// at the campfire.
Task demo_scene(StoryStage& s, CutscenePlayer& cs) {
    cs.play({
        CsLine{.who = "Erzählerin",
               .text = "Nachmittags auf dem Marktplatz. Der Bürgermeister wartet auf ein Paket.",
               .act = on(
                   s,
                   [](StoryStage& st) {
                       st.shot("assets/bg/plaza.png", 0.92f);
                       st.actor("mayor", "assets/npc7/mayor.png", 360.0f, 0.95f, -1.0f);
                       st.actor("orig", "assets/chars/orig/idle0.png", 120.0f);
                       st.anim("orig", {"assets/chars/orig/idle0.png", "assets/chars/orig/idle1.png"}, 3.0f);
                       st.cam(-260.0f, 1.2f, 0.01f);
                       st.cam(0.0f, 1.0f, 2.5f);
                   })},
        CsLine{.who = "Pexo",
               .text = "Keine Sorge, Herr Bürgermeister! Diesmal kommt es pünktlich. Ganz sicher!"},
        CsLine{.who = "Bürgermeister Albrecht",
               .text = "Das sagten Sie letzte Woche auch. Dann kam eine Kiste voller Socken."},
        CsLine{.who = "Technik-Pexo",
               .text = "Platz da! Lieferung mit Überschallgeschwindigkeit!",
               .act = on(s,
                         [](StoryStage& st) {
                             st.van(-270.0f);
                             // Added at the van's own x, so the run starts from there. Later lines
                             // reach this actor by its id: the next one swaps the frame of
                             // \"tech\", so it relies on this action having run first.
                             st.actor("tech", "assets/chars/tech/idle0.png", -270.0f);
                             st.hop_run("tech", -90.0f, 1.2f, 3, 90.0f);
                         })},
        CsLine{.who = "Pexo",
               .text = "Siehst du? Pünktlich wie ein Toaster!",
               .act = on(s,
                         [](StoryStage& st) {
                             st.frame("tech", "assets/chars/tech/happy.png");
                             st.confetti({0.0f, -20.0f});
                             st.confetti({0.0f, F - 120.0f}, 160, true);
                             st.shake();
                             st.card("Kapitel 2", "Die Stadt feiert");
                         })},
        CsLine{.who = "Bürgermeister Albrecht",
               .text = "Na gut, na gut. Heute Abend wird gefeiert!",
               .act = on(s, [](StoryStage& st) { st.cam(120.0f, 1.25f, 1.5f); })},
        CsLine{.who = "Erzählerin",
               .text = "Am Abend knistert am Stadtrand ein Lagerfeuer.",
               .act = on(s,
                         [](StoryStage& st) {
                             st.shot("assets/bg/night.png", 0.9f, {0.8f, 0.8f, 1.0f});
                             st.campfire(0.0f);
                             st.floor_glow(0.0f, 520.0f);
                             // The new shot places \"orig\" again with its own start position; the
                             // last line's hop depends on that id.
                             st.actor("orig", "assets/chars/orig/idle0.png", -220.0f);
                             st.actor("power", "assets/chars/power/idle0.png", 230.0f, 1.1f, -1.0f);
                             st.cam(0.0f, 1.15f, 2.0f);
                         })},
        CsLine{.who = "Power-Pexo", .text = "Ich hab die Würstchen mitgebracht. Alle vierzig."},
        CsLine{.who = "Pexo",
               .text = "Vierzig?! Dann hüpfe ich jetzt vor Freude!",
               .act = on(s, [](StoryStage& st) { st.hop_run("orig", -180.0f, 0.9f, 2, 160.0f); })},
    });
    co_await finish(s, cs);
}

// The morning montage as the gallery shows it: without a game, so without the way back home.
Task montage_scene(StoryStage& s, CutscenePlayer& cs) {
    cs.play(StoryCh2::montage_lines(s));
    co_await finish(s, cs);
}

// The harbour chapter's scenes, by their row in the gallery.
template <size_t I> Task ch3_scene(StoryStage& s, CutscenePlayer& cs) {
    // The row number is a template argument so that each instance is a plain function that fits
    // StagedScene::play, which has no room for a captured index. The ids in SCENES rely on the
    // order of GALLERY: moving a row there changes which scene an id plays.
    cs.play(Ch3Scenes::build(s, Ch3Scenes::GALLERY[I].name));
    co_await finish(s, cs);
}

// The number in each row has to match the lines the scene really plays; demo, for example, has
// nine CsLine entries. Adding or removing a line means changing its row as well.
constexpr StagedScene SCENES[] = {
    {"demo", 9, demo_scene},
    {"ch2_montage", 13, montage_scene},
    {"ch3_intro", 6, ch3_scene<0>},
    {"ch3_race_intro", 5, ch3_scene<1>},
    {"ch3_fight1", 7, ch3_scene<2>},
    {"ch3_mini", 5, ch3_scene<3>},
    {"ch3_crane", 5, ch3_scene<4>},
    {"ch3_fight2", 7, ch3_scene<5>},
    {"ch3_campfire", 12, ch3_scene<6>},
};

} // namespace

std::function<void()> on_stage(StoryStage& s, std::function<void(StoryStage&)> fn) {
    // The callback owns the moved function and holds only a handle, so it can outlive both the
    // caller's scope and the stage.
    return [h = s.handle_as<StoryStage>(), fn = std::move(fn)] {
        if (StoryStage* st = h.get()) fn(*st);
    };
}

std::span<const StagedScene> staged_scenes() {
    return SCENES;
}

const StagedScene* find_staged_scene(std::string_view id) {
    for (const StagedScene& s : SCENES)
        if (id == s.id) return &s;
    // An unknown id gives null, so callers must check before using the row.
    return nullptr;
}

} // namespace pexo
