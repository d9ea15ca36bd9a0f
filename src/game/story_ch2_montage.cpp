// The morning montage: the four escaped clones around the city, shot by shot on the puppet stage,
// and with a game the way back to Pexo in the workshop.

#include <string>
#include <tuple>
#include <vector>

#include "core/audio_manager.h"
#include "engine/tree.h"
#include "engine/tween.h"
#include "game/dialogue_layout.h"
#include "game/game.h"
#include "game/pexo.h"
#include "game/staged_scenes.h"
#include "game/story_ch2.h"
#include "game/story_stage.h"
#include "game/story_van.h"

namespace pexo {

namespace {

constexpr float F = StoryStage::FLOOR;

// Each kind has its own folder: "power" and "lift" give "assets/chars/power/lift.png".
std::string pic(const std::string& kind, const std::string& frame) {
    return "assets/chars/" + kind + "/" + frame + ".png";
}

// Numbering starts at 0, so "sport", "rs" and 6 give rs0 to rs5. The order of the list is the
// order in which the animation shows them.
std::vector<std::string> frames(const std::string& kind, const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(pic(kind, prefix + std::to_string(i)));
    return out;
}

// With no audio manager the scene runs on without the sound.
void play(const char* id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}

// The power clone walks up to the van, which stops and flies up over her head.
void lift_van(StoryStage& st) {
    // Relies on the line before, which put both "power" and the van on the stage; this line places
    // no actors itself.
    st.anim("power", frames("power", "walk", 8), 14.0f);
    Tween* walk = st.move("power", 70.0f, 1.4f);
    // The whole lift hangs on the end of this walk, so without a walk tween the van stays on the
    // ground.
    if (!walk) return;
    // Runs when the walk is over, 1.4 seconds later. The stage may be gone or show another shot by
    // then, so the callback keeps a handle and looks both actors up by name again instead of
    // holding pointers.
    walk->tween_callback([h = st.handle_as<StoryStage>()] {
        StoryStage* s = h.get();
        Node* power = s ? s->find_actor("power") : nullptr;
        auto* van = s ? dynamic_cast<StoryStage::Van*>(s->find_actor("van")) : nullptr;
        if (!power) return;
        // A single standing picture ends the walk cycle. It is set before the van is checked, so
        // she stops treading even when there is no van.
        s->frame("power", pic("power", "idle0"));
        if (!van) return;
        van->park();
        // In front of everything while it is up.
        s->world->move_child(van, s->world->child_count());
        Tween& up = van->create_tween();
        // Parallel mode lets the rise and the slight tilt run together over the same 0.45 seconds;
        // the Back curve carries the van a little past its goal before it settles.
        up.set_parallel(true).set_trans(Trans::Back).set_ease(Ease::Out);
        // The goal is taken from where she stands now: with her at x 70 the van ends at x 58, 168
        // above her position, since y grows downwards.
        up.tween_position(van, power->position + Vec2{-12.0f, -168.0f}, 0.45f);
        up.tween_rotation(van, -0.08f, 0.45f);
        // chain() puts this step after both parallel tweens. Without it the lifting pose and the
        // thud would come while the van is still on its way up.
        up.chain().tween_callback([h] {
            if (StoryStage* s2 = h.get()) s2->frame("power", pic("power", "lift"));
            play("land");
        });
    });
}

// Chaos-Pexo pops out of the confetti: she grows from a fifth of her size with an overshoot.
void pop_in_chaos(StoryStage& st) {
    constexpr float SC = 0.95f;
    StageActor* a = st.actor("chaos", pic("chaos", "special"), 240.0f, SC, -1.0f);
    // The highlight keeps her full size as hers, not the size she pops in at.
    a->hl_saved = true;
    a->hl_mod = a->modulate;
    a->hl_scale = {SC, SC};
    // The negative x mirrors her, so she starts at (-0.19, 0.19) and the tween to (-0.95, 0.95)
    // keeps her facing the same way while she grows.
    a->scale = Vec2{-SC, SC} * 0.2f;
    // Made after the speaker's highlight of this line, so the pop decides her size while both run;
    // the highlight is applied again once she has popped.
    st.tree()->call_deferred(a->handle(), [h = st.handle_as<StoryStage>(), a] {
        Tween& pop = a->create_tween();
        pop.tween_scale(a, {-SC, SC}, 0.3f).set_trans(Trans::Back).set_ease(Ease::Out);
        pop.tween_callback([h] {
            if (StoryStage* s = h.get()) s->highlight(s->speaker);
        });
    });
}

// Goes from the mirrored pop-in pose to a walk in the other direction; does nothing if the line
// that brings her in has not put her on the stage.
void chaos_walks_off(StoryStage& st) {
    auto* a = dynamic_cast<StageActor*>(st.find_actor("chaos"));
    if (!a) return;
    // A pop still running must not turn her back round.
    a->kill_tweens();
    // A positive x turns her round, and setting the full size here also covers a pop that was cut
    // off halfway. The walk is started after the old tweens are killed, so it is not stopped with
    // them.
    a->scale = {0.95f, 0.95f};
    st.anim("chaos", frames("chaos", "walk", 8), 14.0f);
    st.move("chaos", 900.0f, 2.2f);
}

} // namespace

// Has to be kept in step with montage_lines by hand: a picture used there but absent here is not
// loaded ahead. The list holds 12 fixed pictures, up to six portraits (a speaker without one is
// left out) and 30 animation frames.
std::vector<std::string> StoryCh2::montage_pictures() {
    std::vector<std::string> out{"assets/bg/harbor.png",        "assets/bg/park.png",   "assets/bg/labor.png",
                                 "assets/bg/plaza.png",         "assets/npc7/mayor.png", "assets/props/vent_grate.png",
                                 pic("power", "idle0"),         pic("power", "lift"),    pic("mini", "idle0"),
                                 pic("chaos", "special"),       StoryStage::Van::PICTURE,
                                 StoryStage::Van::WHEEL_PICTURE};
    // The speakers' portraits.
    for (auto [who, emo] : {std::pair{"Power-Pexo", ""}, {"Mini-Pexo", ""}, {"Bürgermeister Albrecht", ""},
                            {"Chaos-Pexo", ""}, {"Pexo", "sad"}, {"Technik-Pexo", ""}})
        if (std::string p = DlgLayout::portrait_for(who, emo); !p.empty()) out.push_back(std::move(p));
    // Prefixes and counts must match the frames() calls of the scenes. The sport clone's first
    // picture, rs0, is already among her run frames, while the idle pictures of the others are
    // listed above.
    for (auto [kind, prefix, count] : {std::tuple{"power", "walk", 8}, {"sport", "rs", 6}, {"mini", "walk", 8},
                                       {"chaos", "walk", 8}})
        for (std::string& p : frames(kind, prefix, count))
            out.push_back(std::move(p));
    return out;
}

// Gives 13 lines without a game and 16 with one. The acts are not run here but when their line
// opens, and they build on each other: a line without a shot of its own goes on with the actors
// and view its predecessors left, so lines cannot be reordered freely.
std::vector<CsLine> StoryCh2::montage_lines(StoryStage& stage, Game* game) {
    StoryStage& s = stage;
    std::vector<CsLine> lines = {
        CsLine{.who = "Erzählerin",
               .text = "Am nächsten Morgen ist in Pexo City nichts mehr normal.",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   st.shot("assets/bg/harbor.png", 0.8f, {1.08f, 1.02f, 0.96f});
                                   st.actor("power", pic("power", "idle0"), -380.0f, 1.0f);
                                   st.van(160.0f);
                                   // The first camera call takes a hundredth of a second and so
                                   // works as a cut to the opening view; the second drifts slowly
                                   // from there. The other three shots open with the same pair.
                                   st.cam(-40.0f, 1.0f, 0.01f);
                                   st.cam(60.0f, 1.08f, 6.0f);
                               })},
        CsLine{.who = "Erzählerin",
               .text = "Am Hafen hebt eine ungewöhnlich starke Frau aus Versehen einen Lieferwagen hoch.",
               .act = on_stage(s, lift_van)},
        CsLine{.who = "Power-Pexo",
               .text = "Huch. Der war ja leichter, als er aussah.",
               .act = on_stage(s, [](StoryStage& st) { st.cam(40.0f, 1.25f, 1.2f); })},
        CsLine{.who = "Erzählerin",
               .text = "Im Park springt ein Mädchen in Windeseile zwischen Bäumen und Dächern hin und her.",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   st.shot("assets/bg/park.png", 0.8f);
                                   st.actor("sport", pic("sport", "rs0"), -760.0f, 0.95f);
                                   st.anim("sport", frames("sport", "rs", 6), 16.0f);
                                   st.hop_run("sport", 760.0f, 3.4f, 5, 150.0f);
                                   st.cam(-80.0f, 1.0f, 0.01f);
                                   // Lasts 3.4 seconds like the hop run, so the view drifts along
                                   // for as long as she crosses the picture.
                                   st.cam(80.0f, 1.05f, 3.4f);
                               })},
        CsLine{.who = "Erzählerin",
               .text = "Im Lüftungsschacht jammert ein winziges Stimmchen: Die Welt ist viel zu groß!",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   st.shot("assets/bg/labor.png", 0.93f, {0.55f, 0.5f, 0.65f});
                                   // Numbers the grates vent0 to vent3, because actors are found
                                   // by name and each needs its own. They stand 350 apart, and the
                                   // mini clone starts at the first one, x -520.
                                   int i = 0;
                                   for (float x : {-520.0f, -170.0f, 180.0f, 530.0f})
                                       st.actor("vent" + std::to_string(i++), "assets/props/vent_grate.png",
                                                x, 1.0f, 1.0f, 230.0f)
                                           ->modulate = {0.7f, 0.7f, 0.8f};
                                   st.actor("mini", pic("mini", "idle0"), -520.0f, 0.55f);
                                   st.anim("mini", frames("mini", "walk", 8), 12.0f);
                                   // When the walk ends she gets a standing picture, or she would
                                   // go on treading on the spot. The handle covers a stage that is
                                   // gone before the three seconds are over.
                                   if (Tween* walk = st.move("mini", -60.0f, 3.0f))
                                       walk->tween_callback([h = st.handle_as<StoryStage>()] {
                                           if (StoryStage* s2 = h.get())
                                               s2->frame("mini", pic("mini", "idle0"));
                                       });
                                   st.cam(-200.0f, 1.35f, 0.01f);
                                   st.cam(-40.0f, 1.45f, 3.0f);
                               })},
        CsLine{.who = "Mini-Pexo",
               .text = "Wer hat diese Welt bitte so riesig gebaut? Jede Schraube ist größer als ich!"},
        CsLine{.who = "Erzählerin",
               .text = "Auf dem Marktplatz regnet es plötzlich Konfetti.",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   st.shot("assets/bg/plaza.png", 0.86f);
                                   st.actor("mayor", "assets/npc7/mayor.png", -60.0f, 0.8f);
                                   st.confetti({0.0f, -40.0f}, 160);
                                   st.cam(0.0f, 1.0f, 0.01f);
                                   st.cam(-40.0f, 1.1f, 4.0f);
                               })},
        CsLine{.who = "Erzählerin",
               .text = "Sehr viel Konfetti.",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   // No new shot is opened, so the plaza and the mayor stay; the
                                   // burst grows from 160 pieces to 420.
                                   st.confetti({0.0f, -60.0f}, 420, false, 900.0f);
                               })},
        CsLine{.who = "Erzählerin",
               .text = "So viel, dass der Bürgermeister seine eigene Rede nicht mehr lesen kann.",
               .act = on_stage(s, [](StoryStage& st) { st.cam(-60.0f, 1.5f, 2.0f); })},
        CsLine{.who = "Bürgermeister Albrecht",
               .text = "Wer ist für dieses Chaos verantwortlich?!",
               .sfx = "error",
               .act = on_stage(s, [](StoryStage& st) { st.shake(); })},
        CsLine{.who = "Erzählerin",
               .text = "Aus einer Konfettiwolke ertönt eine fröhliche Stimme.",
               .act = on_stage(s,
                               [](StoryStage& st) {
                                   // Pans away from the mayor towards the place where she is about
                                   // to appear.
                                   st.cam(120.0f, 1.2f, 1.0f);
                                   // The cloud bursts at x 240, the same x at which pop_in_chaos
                                   // places her on the next line; move one and the other must
                                   // follow.
                                   st.confetti({240.0f, F - 120.0f}, 260, true);
                               })},
        CsLine{.who = "Chaos-Pexo",
               .text = "Ich! Ich war's! ... Äh, was war nochmal die Frage?",
               .act = on_stage(s, pop_in_chaos)},
        CsLine{.who = "Erzählerin", .text = "Das ist Chaos-Pexo.", .act = on_stage(s, chaos_walks_off)},
    };
    // Without a game the list ends on the stage, and none of its lines closes it.
    if (!game) return lines;

    Handle<Game> g = game->handle_as<Game>();
    lines.push_back(
        CsLine{.who = "Erzählerin",
               .text = "Währenddessen versucht die echte Pexo herauszufinden, wohin ihr Gerät gelaufen ist.",
               .act = [g, h = s.handle_as<StoryStage>()] {
                   // The stage is closed first so that the workshop can be seen again.
                   if (StoryStage* st = h.get(); st && st->active()) st->close();
                   Game* gm = g.get();
                   if (!gm) return;
                   // The position is read when the line opens, not when the list is built. A
                   // member at (1500, 640) puts the camera at (1500, 520), 120 above.
                   if (Pexo* p = gm->active_pexo()) gm->cam_override = p->position + Vec2{0.0f, -120.0f};
               }});
    lines.push_back(CsLine{.who = "Pexo",
                           .text = "Es ist einfach auf seinen kleinen Metallbeinen davongelaufen ...",
                           .emo = "sad"});
    // Looks at (2050, 500), which is 140 above the oil trail, so the camera is already there when
    // the hint is spoken.
    lines.push_back(CsLine{.who = "Technik-Pexo",
                           .text = "Schau mal! Da hinten an der Tür glitzert etwas auf dem Boden.",
                           .cam = Vec2{TRAIL_X, CAM_Y}});
    return lines;
}

} // namespace pexo
