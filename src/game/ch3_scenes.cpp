/*
 * Builds the cutscenes of a story chapter as lists of lines, which Ch3Scenes::build looks up by
 * name in a table. Building a list stages nothing: a line that changes the picture carries an act,
 * a closure wrapped by on_stage. The first act of a scene sets the background, the actors and the
 * camera, and later acts address those actors by name, so they rely on it having run. The campfire
 * also fits its seats and camera to the stage's width, through fire_k and fire_cam. The recruiting
 * dialogue at the end is plain text without staging.
 */
#include "game/ch3_scenes.h"

#include <algorithm>
#include <utility>

#include "engine/files.h"
#include "engine/tween.h"
#include "game/staged_scenes.h"
#include "game/story_stage.h"

namespace pexo {

namespace {

// The floor's y on the stage. Upward is negative, so F - 120 is a point 120 above the ground.
constexpr float F = StoryStage::FLOOR;
constexpr const char* CITY_BG = "assets/bg/city.png";
constexpr const char* HARBOR_BG = "assets/bg/harbor.png";
constexpr const char* PARK_BG = "assets/bg/park.png";
constexpr float CITY_F = 0.86f, PARK_F = 0.8f;
constexpr Color NIGHT_TINT{0.32f, 0.34f, 0.58f};
constexpr Color FIRE_LIGHT{1.0f, 0.86f, 0.72f};
constexpr Color LOG_TINT{0.55f, 0.45f, 0.45f};

// The kind is also the folder name of the character's pictures, so a misspelt kind leads to a path
// that doesn't exist.
std::string idle(std::string_view kind) {
    return "assets/chars/" + std::string(kind) + "/idle0.png";
}
std::string pic(std::string_view kind, std::string_view frame) {
    return "assets/chars/" + std::string(kind) + "/" + std::string(frame) + ".png";
}
// Eight frames, walk0 to walk7, in playing order; a character animated this way needs all of them.
std::vector<std::string> walk(std::string_view kind) {
    std::vector<std::string> out;
    for (int i = 0; i < 8; ++i)
        out.push_back(pic(kind, "walk" + std::to_string(i)));
    return out;
}

// One actor per kind with its idle frame and stage scale; `left` lists the kinds facing left.
void team(StoryStage& st, std::initializer_list<std::pair<std::string_view, float>> places,
          std::initializer_list<std::string_view> left = {}) {
    for (auto [kind, x] : places) {
        bool l = std::find(left.begin(), left.end(), kind) != left.end();
        // The kind doubles as the actor's name on the stage, which is how later acts find it to
        // move it or change its picture. A facing of -1 mirrors it.
        st.actor(std::string(kind), idle(kind), x, Ch3Scenes::sc(kind), l ? -1.0f : 1.0f);
    }
}

// Takes null, so the result of creating or looking up an actor can be passed straight in.
void tint(StageActor* a, Color c) {
    if (a) a->modulate = c;
}

std::vector<CsLine> intro(StoryStage& s) {
    return {
        CsLine{.who = "Erzählerin",
               .text = "Kapitel 3 – Doppelt hält nicht immer besser.",
               .act =
                   on_stage(s,
                            [](StoryStage& st) {
                                st.shot(CITY_BG, CITY_F);
                                team(st, {{"orig", -160.0f}, {"tech", -20.0f}, {"sport", 130.0f}}, {"sport"});
                                // The scenes open with a pair of camera moves like this one: the
                                // first, at 0.01 s, is as good as a cut to the starting view, and
                                // the second drifts slowly away from it, here to the centre over 5
                                // s.
                                st.cam(-60.0f, 1.0f, 0.01f);
                                st.cam(0.0f, 1.06f, 5.0f);
                                st.card("Kapitel 3", "Doppelt hält nicht immer besser");
                            })},
        CsLine{.who = "Erzählerin", .text = "Pexo beschließt, ihre Doppelgängerinnen zu finden. Alle."},
        CsLine{.who = "Pexo",
               .text = "Nicht, um sie einzusperren. Ich will wissen, wer sie sind!",
               .emo = "happy",
               .act = on_stage(s, [](StoryStage& st) { st.cam(-120.0f, 1.25f, 1.2f); })},
        CsLine{.who = "Technik-Pexo", .text = "Wissenschaftlich gesehen eine ausgezeichnete Frage."},
        CsLine{.who = "Sport-Pexo",
               .text = "Und unterwegs gibt's Fischbrötchen. Ich hab nachgesehen.",
               .act = on_stage(s, [](StoryStage& st) { st.cam(80.0f, 1.2f, 1.0f); })},
        CsLine{.who = "Pexo",
               .text = "Die Leute am Hafen haben bestimmt etwas gesehen. Fragen wir sie!",
               .act = on_stage(s, [](StoryStage& st) { st.cam(0.0f, 1.0f, 1.2f); })},
    };
}

std::vector<CsLine> race_intro(StoryStage& s) {
    return {
        CsLine{.who = "Erzählerin",
               .text = "Sport-Pexo zeigt als Erste, wer sie ist. Und zwar schnell.",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   st.shot(CITY_BG, CITY_F);
                                   team(st, {{"orig", -200.0f}, {"tech", -340.0f}});
                                   // Placed by hand because team gives out idle pictures only,
                                   // while this one comes in running. At -700 she starts left of
                                   // both others, who stand at -340 and -200.
                                   st.actor("sport", pic("sport", "walk0"), -700.0f, Ch3Scenes::sc("sport"));
                                   st.anim("sport", walk("sport"), 16.0f);
                                   // The run ends at 60, past the other two, so she stands to
                                   // their right for the talk that follows. The next line's act
                                   // puts her idle picture back.
                                   st.hop_run("sport", 60.0f, 1.6f, 3, 110.0f);
                                   st.cam(-100.0f, 1.0f, 0.01f);
                                   st.cam(-60.0f, 1.1f, 2.0f);
                               })},
        CsLine{.who = "Sport-Pexo",
               .text = "Wettrennen! Bis zum Wegweiser am Hafenende. Jetzt!",
               .act = on_stage(s, [](StoryStage& st) { st.frame("sport", idle("sport")); })},
        CsLine{.who = "Pexo", .text = "Das hier ist kein Wettbewerb!", .emo = "angry"},
        CsLine{.who = "Sport-Pexo",
               .text = "Alles! Start ist am Steg hinter dem Fischerschuppen. Mein Rekord: 5 Sekunden."},
        CsLine{.who = "Technik-Pexo",
               .text = "Ich stoppe die Zeit. Drei Sterne gibt's nur, wenn ihr den Rekord schlagt."},
    };
}

std::vector<CsLine> fight1(StoryStage& s) {
    return {
        CsLine{.who = "Erzählerin",
               .text = "Power-Pexo: stark, selbstsicher und überzeugt, dass man fast alles lösen kann, "
                       "indem man etwas Schweres hochhebt.",
               .act = on_stage(
                   s,
                   [](StoryStage& st) {
                       st.shot(HARBOR_BG, Ch3Scenes::HARBOR_F);
                       // Sport stands at the right end and is listed as facing left, so she looks
                       // at the others.
                       team(st, {{"tech", -330.0f}, {"orig", -180.0f}, {"power", 20.0f}, {"sport", 200.0f}},
                            {"sport"});
                       // The special picture replaces the idle one that team has just set, for the
                       // narrator's introduction; the next line's act returns to idle.
                       st.frame("power", pic("power", "special"));
                       st.cam(-40.0f, 1.0f, 0.01f);
                       st.cam(60.0f, 1.12f, 5.0f);
                   })},
        CsLine{.who = "Power-Pexo",
               .text = "Ganz einfach: Die Stärkste ist die Chefin. Also ich.",
               .act = on_stage(s, [](StoryStage& st) { st.frame("power", idle("power")); })},
        CsLine{.who = "Sport-Pexo",
               .text = "Stark vielleicht. Aber sooo langsam.",
               .act = on_stage(s, [](StoryStage& st) { st.hop_run("sport", 170.0f, 0.5f, 1, 40.0f); })},
        CsLine{.who = "Power-Pexo",
               .text = "Sag das noch mal.",
               .sfx = "land",
               .act = on_stage(s, [](StoryStage& st) { st.shake(8.0f); })},
        CsLine{.who = "Erzählerin", .text = "Anfangs kracht es zwischen den Kopien ständig."},
        CsLine{.who = "Pexo",
               .text = "Schluss jetzt! Wir brauchen euch beide!",
               .emo = "angry",
               .act = on_stage(s, [](StoryStage& st) { st.cam(-80.0f, 1.2f, 0.8f); })},
        CsLine{.who = "Technik-Pexo",
               .text = "Kopien streiten genauso oft, wie es das Original tun würde. Nur lauter."},
    };
}

std::vector<CsLine> mini(StoryStage& s) {
    return {
        CsLine{.who = "Erzählerin",
               .text = "Mini-Pexo: winzig, neugierig und mit einer sehr großen Klappe.",
               .act = on_stage(
                   s,
                   [](StoryStage& st) {
                       st.shot(HARBOR_BG, Ch3Scenes::HARBOR_F);
                       team(st, {{"orig", -260.0f}, {"power", -100.0f}, {"sport", 60.0f}, {"tech", 200.0f}});
                       // Starts at 420, right of the whole team, and faces left, the way she then
                       // walks.
                       st.actor("mini", idle("mini"), 420.0f, Ch3Scenes::sc("mini"), -1.0f);
                       st.anim("mini", walk("mini"), 12.0f);
                       // The callback runs when the walk ends, 1.2 s later, and the scene may be
                       // gone by then. It therefore captures a handle by value and asks it again,
                       // where a captured reference to the stage could dangle.
                       Handle<StoryStage> h = st.handle_as<StoryStage>();
                       // Without a tween there is nothing to hang the callback on, and the walking
                       // picture simply stays.
                       if (Tween* tw = st.move("mini", 340.0f, 1.2f))
                           tw->tween_callback([h] {
                               if (StoryStage* s2 = h.get()) s2->frame("mini", pic("mini", "special"));
                           });
                       st.cam(80.0f, 1.0f, 0.01f);
                       st.cam(160.0f, 1.25f, 3.0f);
                   })},
        CsLine{.who = "Mini-Pexo",
               .text = "Na, wer ist jetzt zu klein?",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   // 340 is where her walk ended, so the confetti bursts above her
                                   // head; if that target changes, this must follow.
                                   st.confetti({340.0f, F - 120.0f}, 60, true);
                               })},
        CsLine{.who = "Power-Pexo", .text = "Gut gemacht, Krümel."},
        CsLine{.who = "Mini-Pexo",
               .text = "Krümel? ... Okay, der Spitzname darf bleiben.",
               .act = on_stage(s, [](StoryStage& st) { st.frame("mini", idle("mini")); })},
        CsLine{.who = "Sport-Pexo", .text = "Respekt, Kleine. Echt jetzt."},
    };
}

std::vector<CsLine> crane(StoryStage& s) {
    return {
        CsLine{.who = "Technik-Pexo",
               .text = "Der Schaltkasten vom Kran ist offen. Da fehlt etwas Wichtiges!",
               .act = on_stage(
                   s,
                   [](StoryStage& st) {
                       st.shot(HARBOR_BG, Ch3Scenes::HARBOR_F);
                       team(st, {{"orig", -300.0f},
                                 {"tech", -150.0f},
                                 {"power", 0.0f},
                                 {"mini", 140.0f},
                                 {"sport", 260.0f}});
                       // The actor called chip shows the terminal picture, slightly blue. The name
                       // matters: the act in which the drone leaves looks it up to darken it.
                       tint(st.actor("chip", "assets/props/terminal.png", -40.0f, 0.5f), {0.9f, 0.95f, 1.0f});
                       st.cam(-60.0f, 1.0f, 0.01f);
                       st.cam(-40.0f, 1.1f, 3.0f);
                   })},
        CsLine{.who = "Erzählerin",
               .text = "Da surrt etwas über den Hafen.",
               .sfx = "error",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   // The drone starts far to the right of the team and high up, at
                                   // 420, facing left, the way it flies in.
                                   st.actor("drone", "assets/props/drone0.png", 700.0f, 0.7f, -1.0f, 420.0f);
                                   st.anim("drone",
                                           {"assets/props/drone0.png", "assets/props/drone1.png",
                                            "assets/props/drone2.png"},
                                           14.0f);
                                   // -40 is the chip's x, so the flight ends right over the
                                   // terminal while the height drops from 420 to 150.
                                   st.move("drone", -40.0f, 1.4f, 150.0f);
                               })},
        CsLine{.who = "Mini-Pexo",
               .text = "Eine Drohne! Sie hat den Kranchip!",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   // The lookup may find nothing or an actor of another type; the
                                   // cast then gives null and only the darkening is skipped, while
                                   // the drone still leaves. The grey tint shows the box as dead
                                   // once its part is gone.
                                   if (auto* chip = dynamic_cast<StageActor*>(st.find_actor("chip")))
                                       tint(chip, {0.5f, 0.5f, 0.55f});
                                   // Back out to the right, beyond the 700 where it came in, and
                                   // climbing from 150 to 480.
                                   st.move("drone", 760.0f, 1.2f, 480.0f);
                                   st.shake(6.0f);
                               })},
        CsLine{.who = "Technik-Pexo",
               .text = "Sie fliegt zu den Dächern. Und sie sendet ein Signal...",
               .act = on_stage(s, [](StoryStage& st) { st.cam(200.0f, 1.0f, 1.4f); })},
        CsLine{.who = "Pexo",
               .text = "Die schnappen wir uns später. Erst suchen wir die letzte Kopie im Park!",
               .act = on_stage(s, [](StoryStage& st) { st.cam(-100.0f, 1.15f, 1.2f); })},
    };
}

std::vector<CsLine> fight2(StoryStage& s) {
    return {
        CsLine{.who = "Erzählerin",
               .text = "Chaos-Pexo: eine wandelnde Katastrophe mit einem überraschend guten Herzen.",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   st.shot(PARK_BG, PARK_F);
                                   // The five fill the stage from -360 to 180, which leaves the
                                   // right side free for the newcomer at 330.
                                   team(st, {{"orig", -360.0f},
                                             {"tech", -230.0f},
                                             {"sport", -100.0f},
                                             {"power", 40.0f},
                                             {"mini", 180.0f}});
                                   // Set apart from the team because she starts with her special
                                   // picture; team would give her the idle one, which she gets two
                                   // lines of her own later.
                                   st.actor("chaos", pic("chaos", "special"), 330.0f, Ch3Scenes::sc("chaos"),
                                            -1.0f);
                                   st.cam(0.0f, 1.0f, 0.01f);
                                   st.cam(40.0f, 1.08f, 4.0f);
                               })},
        CsLine{.who = "Chaos-Pexo",
               .text = "Willkommen im Park! Konfetti für alle!",
               .sfx = "cheer",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   // Bursts over x = 40, the same x the camera is drifting to, so
                                   // it fills the middle of the view.
                                   st.confetti({40.0f, F - 180.0f}, 260, true);
                               })},
        CsLine{.who = "Power-Pexo",
               .text = "Das klebt überall! Sogar in meinen Ohren!",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   st.shake(6.0f);
                                   // The camera keeps its x of 40 and only moves closer, from 1.08
                                   // to 1.3.
                                   st.cam(40.0f, 1.3f, 0.8f);
                               })},
        CsLine{.who = "Chaos-Pexo",
               .text = "Aber es glitzert doch so schön!",
               .act = on_stage(s, [](StoryStage& st) { st.frame("chaos", idle("chaos")); })},
        CsLine{.who = "Mini-Pexo",
               .text = "Endlich ist mal jemand anderes das Problem.",
               .act = on_stage(s, [](StoryStage& st) { st.cam(180.0f, 1.4f, 0.8f); })},
        CsLine{.who = "Sport-Pexo", .text = "Wer als Letzte sauber ist, hat verloren!"},
        CsLine{.who = "Pexo",
               .text = "Genug! Heute Abend treffen wir uns alle am Hafen. Alle!",
               .emo = "angry",
               .act = on_stage(s, [](StoryStage& st) { st.cam(-300.0f, 1.25f, 1.0f); })},
    };
}

// The camera of the campfire: an offset that keeps the circle of seats inside the stage.
std::function<void()> fire_cam(StoryStage& s, float focus, float zoom, float seconds) {
    // The numbers are captured by value because the act runs after this call has returned. The
    // stage is not captured here; it comes in as the closure's own argument.
    return on_stage(s, [=](StoryStage& st) { Ch3Scenes::fire_cam(st, focus, zoom, seconds); });
}

void build_campfire(StoryStage& st) {
    // The factor for all distances around the fire: 1 on a wide stage, less on a narrow one.
    // Positions below are written for full spacing and multiplied by it.
    float k = Ch3Scenes::fire_k(st);
    // The figures shrink less than the gaps between them, to stay readable. A spacing of 0.8 gives
    // 0.896, 0.6 stops at the lower limit of 0.8, and 0.9 or more gives full size.
    float fs = std::clamp(k * 1.12f, 0.8f, 1.0f);
    // The harbour by night: its day picture tinted dark blue.
    st.shot(HARBOR_BG, Ch3Scenes::NIGHT_FLOOR_F, NIGHT_TINT);
    st.extend_floor();
    // The glow follows the spacing and not the milder figure scale, since it has to cover the
    // circle of seats.
    st.floor_glow(0.0f, 1000.0f * k);
    const float dy = Ch3Scenes::LOG_DY;
    // A shadow takes the name and x of the actor it lies under, so the two calls must be changed
    // together. The logs also share the offset dy.
    st.shadow("log_l", -315.0f * k, 170.0f * fs, dy);
    st.shadow("log_r", 315.0f * k, 170.0f * fs, dy);
    for (const Ch3Scenes::Seat& seat : Ch3Scenes::FIRE_SEATS)
        st.shadow(std::string(seat.kind), seat.x * k, (seat.kind == "mini" ? 80.0f : 128.0f) * fs);
    // The fire and its shadow stay at the centre at full size however narrow the stage is.
    st.shadow("fire", 0.0f, 210.0f);
    st.campfire(0.0f);
    // Both logs use one picture, the right one mirrored, at equal distances from the fire.
    tint(st.actor("log_l", "assets/props6/log.png", -315.0f * k, 1.25f * fs, 1.0f, dy), LOG_TINT);
    tint(st.actor("log_r", "assets/props6/log.png", 315.0f * k, 1.25f * fs, -1.0f, dy), LOG_TINT);
    for (const Ch3Scenes::Seat& seat : Ch3Scenes::FIRE_SEATS) {
        std::string kind(seat.kind);
        std::string sit = "assets/chars/" + kind + "/sit.png";
        // The sitting picture is optional: without it the character stands there in its idle
        // picture, and the lowering below falls away too.
        bool seated = Files::exists(Files::content_path(sit));
        // The sitting picture has to be set down by the kind's own amount. That amount is for full
        // size, so it shrinks with fs like the picture; otherwise a smaller figure would sink too
        // far.
        float lower = seated ? Ch3Scenes::sit_dy(seat.kind) * fs : 0.0f;
        // Seats right of the fire are mirrored, so both halves of the circle look inward.
        tint(st.actor(kind, seated ? sit : idle(kind), seat.x * k, Ch3Scenes::sc(seat.kind) * fs,
                      seat.x > 0 ? -1.0f : 1.0f, -lower),
             FIRE_LIGHT);
    }
    Ch3Scenes::fire_cam(st, 0.0f, 1.0f, 0.01f);
    // A barely visible push in, from 1.0 to 1.03 over 8 s, keeps the picture alive during the
    // opening line.
    Ch3Scenes::fire_cam(st, 0.0f, 1.03f, 8.0f);
}

// The focus values in the acts are in the units of the full spacing, from -440 to 440, and are
// scaled along with the seats, so they keep pointing at the speakers on a narrow stage. Their zoom
// must not exceed 1.05, the value fire_k reserves room for.
std::vector<CsLine> campfire(StoryStage& s) {
    return {
        CsLine{.who = "Erzählerin",
               .text = "Am Abend sitzen alle Kopien zusammen am Lagerfeuer am Hafen.",
               .act = on_stage(s, build_campfire)},
        CsLine{.who = "Power-Pexo",
               .text = "Manchmal frage ich mich, ob ich nur eine Kopie bin.",
               .act = fire_cam(s, 190.0f, 1.05f, 1.4f)},
        CsLine{.who = "Mini-Pexo",
               .text = "Ich hab Angst, dass mich niemand sieht. Weil ich so klein bin.",
               .act = fire_cam(s, 315.0f, 1.05f, 1.0f)},
        CsLine{.who = "Chaos-Pexo",
               .text = "Und ich, dass alle nur das Chaos sehen. Nicht mich.",
               .act = fire_cam(s, 440.0f, 1.05f, 1.0f)},
        CsLine{.who = "Sport-Pexo",
               .text = "Ich renne, damit ich nicht so viel nachdenken muss.",
               .act = fire_cam(s, -190.0f, 1.05f, 1.2f)},
        CsLine{.who = "Technik-Pexo",
               .text = "Aus derselben Person gemacht, und trotzdem wollen wir alle etwas anderes.",
               .act = fire_cam(s, -315.0f, 1.05f, 1.0f)},
        CsLine{.who = "Erzählerin",
               .text = "Sie bekommen eigene Wünsche. Und eigene Ängste.",
               .act = fire_cam(s, 0.0f, 1.05f, 2.0f)},
        CsLine{.who = "Pexo",
               .text = "Kopie sein heißt nicht, weniger wert sein. Ihr seid ihr. Und ich mag euch.",
               .emo = "happy",
               .act = fire_cam(s, -440.0f, 1.05f, 1.4f)},
        CsLine{.who = "Erzählerin",
               .text = "Langsam wächst eine Freundschaft.",
               .act = fire_cam(s, 0.0f, 1.0f, 2.5f)},
        CsLine{.who = "Chaos-Pexo", .text = "Darf ich jetzt Konfetti werfen?"},
        CsLine{.who = "Alle", .text = "NEIN!", .act = on_stage(s, [](StoryStage& st) { st.shake(5.0f); })},
        CsLine{.who = "Erzählerin",
               .text = "Sie wirft es trotzdem. Und alle lachen.",
               .sfx = "cheer",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   // Over the fire at x = 0 and 200 above the floor.
                                   st.confetti({0.0f, F - 200.0f}, 300, true);
                               })},
    };
}

using Builder = std::vector<CsLine> (*)(StoryStage&);
// Ties a scene's public name to the function that builds it. The view and the pointer refer to
// things that live as long as the program, so the table can be constant.
struct Row {
    std::string_view name;
    Builder build;
};
// A new scene needs its row here, or build won't find it. The names are searched from the front,
// so of two equal ones only the first would be reached.
constexpr Row SCENES[] = {{"intro", intro}, {"race_intro", race_intro}, {"fight1", fight1},    {"mini", mini},
                          {"crane", crane}, {"fight2", fight2},         {"campfire", campfire}};

} // namespace

float Ch3Scenes::sc(std::string_view kind) {
    for (const Scale& s : SC)
        if (s.kind == kind) return s.scale;
    // A kind missing from the table is drawn at its picture's own size.
    return 1.0f;
}

float Ch3Scenes::sit_dy(std::string_view kind) {
    // The padding is measured in the picture's pixels, so it takes the kind's scale to become a
    // distance on the stage.
    return SIT_PAD * sc(kind);
}

float Ch3Scenes::fire_k(const StoryStage& stage) {
    // The usable width is the stage without the share kept free on the left and without 16 px of
    // margin; the circle needs twice its half width at zoom 1.05. With, say, a width of 1280, a
    // free share of 0.2 and a half width of 500, that is 1008 / 1050 = 0.96. The cap keeps a wide
    // stage from spreading the seats.
    return std::min(1.0f, (stage.dw * (1.0f - FIRE_FREE_L) - 16.0f) / (2.0f * FIRE_HALF * 1.05f));
}

void Ch3Scenes::fire_cam(StoryStage& stage, float focus, float zoom, float seconds) {
    float k = fire_k(stage);
    float dw = stage.dw;
    float w = FIRE_HALF * k;
    // Aiming a tenth of the stage's width left of the focus puts the speaker right of the screen's
    // centre, away from the free strip. Dividing by the zoom turns a screen distance into a stage
    // distance.
    float want = focus * k - 0.1f * dw / zoom;
    // The leftmost camera position, at which the right end of the circle is still 8 px inside the
    // right edge. With width 1280, half width 480 and zoom 1 it is 480 - 632 = -152.
    float lo = w - (0.5f * dw - 8.0f) / zoom;
    // The rightmost position, at which the left end of the circle just touches the free strip:
    // with a share of 0.2, 384 - 480 = -96. The max is needed because clamp is undefined when its
    // limits are crossed, which a high zoom would cause.
    float hi = std::max(lo, (0.5f - FIRE_FREE_L) * dw / zoom - w);
    // In that example, with a spacing of 0.96, a focus of 0 asks for -128 and gets it, while 440
    // asks for 294.4 and stops at -96. The outer speakers are thus approached only as far as the
    // circle stays in view.
    stage.cam(std::clamp(want, lo, hi), zoom, seconds);
}

std::vector<CsLine> Ch3Scenes::build(StoryStage& stage, std::string_view name) {
    for (const Row& r : SCENES)
        if (r.name == name) return r.build(stage);
    // An unknown name gives an empty list and no error, so a caller sees a scene without lines.
    return {};
}

// Speaker and text only: these lines carry no acts, so they need no stage and can be asked for
// without one.
std::vector<DlgLine> Ch3Scenes::mini_recruit_lines() {
    return {
        DlgLine{"Mini-Pexo", "Hallo? Hier unten! Und nein, ich bin KEINE Möwe!"},
        DlgLine{"Power-Pexo", "Oh. Ich wollte dir gerade ein Fischbrötchen zuwerfen."},
        DlgLine{"Sport-Pexo", "Wie bist du überhaupt hinter das Rolltor gekommen?"},
        DlgLine{"Mini-Pexo",
                "Durch den Lüftungsschacht! Hinter dem Container ist ein Schalter. Da komm nur ich hin."},
        DlgLine{"Pexo", "Dann zeig uns, was in dir steckt, Mini-Pexo!"},
    };
}

} // namespace pexo
