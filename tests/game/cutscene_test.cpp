// The cut-scene player in a real game scene: it holds the world from play to its end, a skip runs
// only the actions of lines already shown and ends once, the camera point lasts until the end,
// which presses move it on, the player without a game, and sequences waiting on either box when
// the scene is freed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/task.h"
#include "engine/ui/gui.h"
#include "game/cutscene_player.h"
#include "game/dialogue_system.h"
#include "game/story_stage.h"
#include "story_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

struct CutsceneTest : StorySceneTest {
    void SetUp() override {
        StorySceneTest::SetUp();
        cs = scene->game->cs;
        ASSERT_NE(cs, nullptr);
        cs->finished.connect(owner.handle(), [this] {
            ++ends;
            cutscene_at_end = scene->game->cutscene;
        });
    }
    std::vector<CsLine> counted(int n) {
        std::vector<CsLine> out;
        for (int i = 0; i < n; ++i)
            out.push_back(CsLine{.who = i % 2 ? "Pexo" : "Erzählerin",
                                 .text = "Zeile " + std::to_string(i),
                                 .act = [this, i] { acted.push_back(i); }});
        return out;
    }

    CutscenePlayer* cs = nullptr;
    Node owner;
    int ends = 0;
    bool cutscene_at_end = true;
    std::vector<int> acted;
};

} // namespace

TEST_F(CutsceneTest, SkipRunsOnlyTheShownLinesActionsAndEndsOnce) {
    cs->play(counted(4));
    EXPECT_TRUE(scene->game->cutscene);
    EXPECT_EQ(acted, std::vector<int>{0});
    cs->skip();
    cs->skip();
    EXPECT_EQ(acted, std::vector<int>{0});
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(cutscene_at_end); // cleared before finished
    EXPECT_FALSE(cs->active);
    EXPECT_FALSE(cs->visible);
    // Played to its end, every action runs once, and the end clears a cutscene the caller set.
    scene->game->cutscene = true;
    acted.clear();
    cs->play(counted(3));
    for (int i = 0; i < 6; ++i)
        tap(i % 2 ? "jump" : "action");
    EXPECT_EQ(acted, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(scene->game->cutscene);
}

TEST_F(CutsceneTest, CameraPointLastsUntilTheEnd) {
    cs->play({CsLine{.who = "Pexo", .text = "Da hinten!", .cam = Vec2{900, 200}},
              CsLine{.who = "Technik-Pexo", .text = "Wo?"}});
    EXPECT_TRUE(scene->game->has_cam_override());
    cs->advance();
    cs->advance();
    EXPECT_EQ(cs->idx, 1);
    ASSERT_TRUE(scene->game->has_cam_override());
    EXPECT_FLOAT_EQ(scene->game->cam_override.x, 900);
    cs->advance();
    cs->advance();
    EXPECT_FALSE(cs->active);
    EXPECT_FALSE(scene->game->has_cam_override());
}

TEST_F(CutsceneTest, RevealsAtFiftyAndOnlyActionJumpAndTapsMoveOn) {
    cs->play(
        {CsLine{.who = "Erzählerin", .text = std::string(100, 'x')}, CsLine{.who = "Pexo", .text = "Ja."}});
    EXPECT_EQ(cs->side, 0); // the narrator never has a portrait
    tap("ui_skip");
    scene->step(116);
    EXPECT_LT(cs->reveal, 1.0f);
    EXPECT_EQ(cs->idx, 0);
    scene->step(2);
    EXPECT_GE(cs->reveal, 1.0f);
    tap("ui_skip");
    EXPECT_EQ(cs->idx, 0);
    tap("action");
    EXPECT_EQ(cs->idx, 1);
    EXPECT_EQ(cs->side, -1);
    tap("jump"); // completes
    Vec2 at = cs->parts.panel->get_global_rect().center();
    Gui::feed(scene->tree, UiEvent::mouse_button(at, true, UiEvent::LEFT, true));
    EXPECT_TRUE(cs->active);
    Gui::feed(scene->tree, UiEvent::touch(0, at, true));
    EXPECT_FALSE(cs->active);
}

TEST_F(CutsceneTest, WithoutAGameCameraAndShakeDoNothingButSoundAndActionRun) {
    auto* gallery = scene->tree.root()->add<CutscenePlayer>();
    bool ran = false;
    gallery->play({CsLine{
        .who = "Pexo", .text = "Galerie.", .cam = Vec2{10, 10}, .shake = 8, .sfx = "cheer", .act = [&] {
            ran = true;
        }}});
    EXPECT_TRUE(ran);
    EXPECT_FALSE(scene->game->cutscene);
    EXPECT_FALSE(scene->game->has_cam_override());
    EXPECT_FLOAT_EQ(scene->game->shake_amt, 0.0f);
    gallery->skip();
}

TEST_F(CutsceneTest, TheSpeakerIsLitOnAVisibleStageAndTheNarratorLightsNobody) {
    auto* stage = scene->game->add<StoryStage>();
    bool opened = false;
    cs->play({CsLine{.who = "Erzählerin",
                     .text = "Es war einmal …",
                     .act =
                         [&] {
                             stage->shot("assets/bg/plaza.png", 0.92f);
                             stage->actor("orig", "assets/chars/orig/idle0.png", -100);
                             opened = true;
                         }},
              CsLine{.who = "Pexo", .text = "Ich!"}, CsLine{.who = "Erzählerin", .text = "Ja, du."}});
    ASSERT_TRUE(opened);
    EXPECT_EQ(stage->speaker, "");
    cs->advance();
    cs->advance();
    EXPECT_EQ(stage->speaker, "orig"); // the action opened the shot before the highlight
    cs->advance();
    cs->advance();
    EXPECT_EQ(stage->speaker, "");
    cs->advance();
    cs->advance();
    cs->play({CsLine{.who = "Pexo", .text = "Nochmal."}});
    EXPECT_EQ(stage->speaker, "orig");
    cs->skip();
    EXPECT_EQ(stage->speaker, ""); // the end lights nobody
}

namespace {
// A story sequence owned by a node of the scene, waiting on a box.
struct Waiter : Node {
    bool* resumed;
    explicit Waiter(bool* r) : resumed(r) {}
    Task on_dialogue(DialogueSystem* d) {
        co_await d->finished;
        *resumed = true;
    }
    Task on_cutscene(CutscenePlayer* c) {
        co_await c->finished;
        *resumed = true;
    }
};
} // namespace

TEST_F(CutsceneTest, FreeingTheSceneMidDialogueOrMidCutsceneResumesNobody) {
    for (bool dialogue : {true, false}) {
        bool resumed = false;
        if (!scene) open();
        auto* w = scene->game->add<Waiter>(&resumed);
        if (dialogue) {
            scene->game->cutscene = true;
            scene->game->dialogue->start({DlgLine{"Pexo", "Gleich ist alles weg."}});
            w->start(w->on_dialogue(scene->game->dialogue));
        } else {
            scene->game->cs->play({CsLine{.who = "Pexo", .text = "Und tschüss."}});
            w->start(w->on_cutscene(scene->game->cs));
        }
        scene->step(5);
        scene.reset(); // the area changes: the scene with its boxes and sequences goes
        EXPECT_FALSE(resumed);
    }
}
