// The story stage in a real tree: stage width and zoom per viewport, the camera's clamp, keeping
// the speaker in view, shots and closes, animations, the card, shadows, the van and a stage
// cleared while its actors are still moving.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <vector>

#include "../engine/ui/ui_fixture.h"
#include "core/services.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/input.h"
#include "engine/tween.h"
#include "engine/ui/translation.h"
#include "game/story_stage.h"
#include "game/story_van.h"

namespace pexo::test {
namespace {

constexpr const char* BG = "assets/bg/plaza.png";
constexpr const char* ORIG = "assets/chars/orig/idle0.png";
constexpr const char* TECH = "assets/chars/tech/idle0.png";
constexpr const char* MAYOR = "assets/npc7/mayor.png";

// Each test puts a stage into the fixture's tree and drives it by whole frames. Calls such as
// move, cam or close only start something; its result shows after enough run() time, while checks
// placed right after a call with no run() between pin what must happen at once.
class StoryStageTest : public UiTest {
protected:
    // The viewport is set before the stage is added, so the stage meets the final size from the
    // start. The tree owns the stage; the returned pointer is good until the stage is freed.
    StoryStage* make(Vec2 viewport = {1280, 720}) {
        Control::set_viewport_size(viewport);
        return tree.root()->add<StoryStage>();
    }
    void run(float seconds) {
        // Seconds become frames at 60 a second, rounded to the nearest: 0.1 gives 6 steps, 0.15
        // gives 9. Rounding keeps a float product just under a whole number from losing a frame.
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i)
            step();
    }
    // The id must be on stage, as the lookup result is dereferenced unchecked.
    static Vec2 pos_of(StoryStage* s, const char* id) { return s->find_actor(id)->position; }
};

TEST_F(StoryStageTest, StageWidthAndBaseZoomFollowTheViewport) {
    struct Case {
        Vec2 viewport;
        float dw, zoom;
    } cases[] = {{{960, 720}, 960, 1.0f}, {{1280, 720}, 1280, 1.3f}, {{1600, 720}, 1600, 1.42f}};
    for (const Case& c : cases) {
        StoryStage* s = make(c.viewport);
        s->shot(BG, 0.92f);
        EXPECT_FLOAT_EQ(s->dw, c.dw) << c.viewport.x;
        EXPECT_FLOAT_EQ(s->base_zoom(), c.zoom) << c.viewport.x;
        EXPECT_FLOAT_EQ(s->world->scale.x, c.zoom) << c.viewport.x;
        // The free is deferred, so the step afterwards lets this stage go before the next case
        // changes the viewport.
        s->queue_free();
        step();
    }
}

TEST_F(StoryStageTest, CameraCutMatchesTheShotAndStopsAtTheBackgroundsEdge) {
    StoryStage* s = make();
    s->shot(BG, 0.92f);
    const Vec2 start = s->world->position;
    // Position 0 at zoom factor 1 is the framing the shot itself opens with, so this nearly
    // instant cut must leave the world where it was.
    s->cam(0, 1.0f, 0.01f);
    run(0.1f);
    EXPECT_NEAR(s->world->position.x, start.x, 0.01f);
    EXPECT_NEAR(s->world->position.y, start.y, 0.01f);

    // Far past the right edge: the background's right edge meets the screen's.
    s->cam(5000, 1.0f, 0.5f);
    run(0.6f);
    // Turns the background's right edge into screen pixels: its local edge is position plus scaled
    // width, then the world's zoom and pan are applied. If the camera went further right, this
    // would fall below dw and bare screen would show.
    const float right = (s->bg->position.x + s->bg->texture->size().x * s->bg->scale.x) * s->world->scale.x +
                        s->world->position.x;
    EXPECT_NEAR(right, s->dw, 0.01f);
    // Never above the background's top either.
    EXPECT_LE(s->world->position.y, -s->bg->position.y * s->world->scale.x + 0.01f);
}

TEST_F(StoryStageTest, HighlightLightsTheSpeakerDimsTheOthersAndAnUnknownIdClears) {
    StoryStage* s = make();
    s->shot(BG, 0.92f);
    s->actor("orig", ORIG, -100);
    // The last argument is the facing. It mirrors the sprite through a negative scale.x, so
    // highlighting has to scale the size without losing the sign.
    s->actor("mayor", MAYOR, 100, 1.0f, -1.0f);
    s->highlight("orig");
    run(0.3f);
    Node* orig = s->find_actor("orig");
    Node* mayor = s->find_actor("mayor");
    EXPECT_NEAR(orig->modulate.r, 1.1f, 1e-3f);
    // An actor's default scale is 1.1 and the speaker grows by a further 6 percent, to 1.166.
    EXPECT_NEAR(orig->scale.x, 1.1f * 1.06f, 1e-3f);
    EXPECT_NEAR(mayor->modulate.b, 0.6f, 1e-3f);
    EXPECT_NEAR(mayor->scale.x, -1.0f, 1e-3f) << "the facing stays";

    // Someone coming on while orig speaks is dimmed at once; orig's own id comes in lit.
    s->actor("tech", TECH, 0);
    // No frame has run since the actor came on, so the dimming has to be set directly and not
    // faded in.
    EXPECT_NEAR(s->find_actor("tech")->modulate.r, 0.52f, 1e-3f);

    const Vec2 cam = s->cam_pos;
    // An id that is not on stage ends the highlight: the speaker becomes empty, tints and sizes go
    // back to normal, and the camera target stays where it is.
    s->highlight("nobody");
    run(0.3f);
    EXPECT_EQ(s->speaker, "");
    for (const char* id : {"orig", "mayor", "tech"}) {
        EXPECT_NEAR(s->find_actor(id)->modulate.r, 1.0f, 1e-3f) << id;
        // The y scale is read because facing only flips x. The mayor was placed at scale 1.0, the
        // others at the default 1.1. Wrapping the literal in std::string compares text and not
        // pointers.
        EXPECT_NEAR(std::abs(s->find_actor(id)->scale.y), id == std::string("mayor") ? 1.0f : 1.1f, 1e-3f)
            << id;
    }
    EXPECT_EQ(s->cam_pos, cam);
}

TEST_F(StoryStageTest, KeepInViewZoomsOutForTheGroupButNotBelowOne) {
    StoryStage* s = make();
    s->shot(BG, 0.92f);
    // The zoom argument is a factor on the base zoom, so dividing by it makes cam_zoom 1.4: at
    // this viewport 1.4 / 1.3 is about 1.077.
    s->cam(0, 1.4f / s->base_zoom(), 0.01f);
    run(0.1f);
    // Close enough to fit together at some zoom above 1.
    s->actor("a", ORIG, -420);
    s->actor("b", TECH, 0);
    s->actor("c", MAYOR, 420);
    s->highlight("b");
    EXPECT_LT(s->cam_zoom, 1.4f);
    EXPECT_GE(s->cam_zoom, 1.0f);
    run(0.7f);
    for (const char* id : {"a", "c"}) {
        const float x = pos_of(s, id).x * s->world->scale.x + s->world->position.x;
        EXPECT_GT(x, 0) << id;
        EXPECT_LT(x, s->dw) << id;
    }

    // Spread wider than the screen at zoom 1: only the speaker is brought into view.
    s->actor("a", ORIG, -650);
    s->actor("c", MAYOR, 650);
    s->highlight("c");
    EXPECT_FLOAT_EQ(s->cam_zoom, 1.0f);
    run(0.7f);
    const float cx = pos_of(s, "c").x * s->world->scale.x + s->world->position.x;
    EXPECT_GT(cx, 0);
    EXPECT_LT(cx, s->dw);
}

TEST_F(StoryStageTest, CloseEmptiesTheStageUnlessAShotFollows) {
    StoryStage* s = make();
    s->shot(BG, 0.92f);
    s->actor("orig", ORIG, 0);
    s->close();
    run(0.4f);
    EXPECT_FALSE(s->active());
    EXPECT_TRUE(s->actors.empty());

    s->shot(BG, 0.92f);
    s->close();
    run(0.1f);
    // The new shot arrives while the close is still under way. The 0.5 seconds that follow run
    // past the moment the close would have emptied the stage, so a pending close must be dropped
    // by shot().
    s->shot(BG, 0.92f);
    s->actor("orig", ORIG, 0);
    run(0.5f);
    EXPECT_TRUE(s->active());
    EXPECT_NE(s->find_actor("orig"), nullptr);
}

TEST_F(StoryStageTest, FrameStopsAnAnimationAndAnimRestartsFromTheFirstPicture) {
    StoryStage* s = make();
    s->shot(BG, 0.92f);
    s->actor("orig", ORIG, 0);
    const std::vector<std::string> walk = {"assets/chars/orig/walk0.png", "assets/chars/orig/walk1.png",
                                           "assets/chars/orig/walk2.png"};
    s->anim("orig", walk, 12.0f);
    auto* a = static_cast<Sprite*>(s->find_actor("orig"));
    // At 12 pictures a second, 0.1 seconds is 1.2 pictures in, so the second one shows.
    run(0.1f);
    EXPECT_EQ(a->texture, Texture::load(walk[1]));
    s->frame("orig", ORIG);
    // Long enough for two more picture changes, which would replace the still if the animation
    // kept running.
    run(0.2f);
    EXPECT_EQ(a->texture, Texture::load(ORIG));
    s->anim("orig", walk, 12.0f);
    // Checked without a step: starting an animation shows its first picture immediately and does
    // not resume where the earlier run stopped.
    EXPECT_EQ(a->texture, Texture::load(walk[0]));
}

TEST_F(StoryStageTest, CardShowsForItsFadesAndHoldThenGoes) {
    StoryStage* s = make();
    s->shot(BG, 0.92f);
    s->card("Kapitel 2", "Die Stadt feiert", 2.6f);
    // The hold is 2.6 seconds and the fades come on top. The card is still faintly visible at 3.6
    // seconds and its node is gone by 3.75.
    run(3.6f);
    ASSERT_NE(s->card_node(), nullptr);
    EXPECT_GT(s->card_node()->modulate.a, 0.0f);
    run(0.15f);
    EXPECT_EQ(s->card_node(), nullptr);
}

TEST_F(StoryStageTest, AutomaticShadowShrinksAndFadesAsItsActorRises) {
    StoryStage* s = make();
    s->shot(BG, 0.92f);
    s->actor("orig", ORIG, 0);
    // The stage makes this shadow itself and files it under "shadow_" plus the actor's id.
    Node* sh = s->find_actor("shadow_orig");
    ASSERT_NE(sh, nullptr);
    const float full = sh->scale.x;
    // The last argument is the height above the floor. At 160 the shadow is down to 40 percent
    // opacity and 65 percent size, and landing restores both.
    s->move("orig", 0, 0.1f, 160);
    run(0.2f);
    EXPECT_NEAR(sh->modulate.a, 0.4f, 1e-3f);
    EXPECT_NEAR(sh->scale.x, full * 0.65f, 1e-4f);
    s->move("orig", 0, 0.1f, 0);
    run(0.2f);
    EXPECT_NEAR(sh->modulate.a, 1.0f, 1e-3f);
    EXPECT_NEAR(sh->scale.x, full, 1e-4f);
}

TEST_F(StoryStageTest, VanRollsLeansBackThenForwardAndDanglesItsWheelsWhenLifted) {
    StoryStage* s = make();
    s->shot(BG, 0.92f);
    StoryStage::Van* v = s->van(0);
    float first_tilt = 0, max_tilt = 0, last_wheel = v->wheel(0)->rotation;
    bool rolled_forward = true;
    for (int i = 0; i < 120; ++i) {
        step();
        // Keeps the first tilt that is not zero, since the van may not lean yet on its very first
        // frame.
        if (first_tilt == 0) first_tilt = v->tilt();
        max_tilt = std::max(max_tilt, v->tilt());
        // Only the first second, while the van drives in, has to turn the wheels steadily one way.
        if (i < 60 && v->wheel(0)->rotation < last_wheel) rolled_forward = false;
        last_wheel = v->wheel(0)->rotation;
    }
    EXPECT_TRUE(rolled_forward);
    EXPECT_LT(first_tilt, 0.0f) << "leans back as it sets off";
    EXPECT_GT(max_tilt, 0.0f) << "leans forward as it slows down";
    EXPECT_NEAR(v->position.x, s->dw * 0.5f, 0.01f);

    // Lifted: the wheels hang 4 lower and stop turning.
    v->position.y -= 40;
    run(2.0f);
    EXPECT_NEAR(v->hang(), 4.0f, 0.01f);
    EXPECT_NEAR(v->wheel(0)->position.y, StoryStage::Van::WHEELS[0].y + StoryStage::Van::SINK + 4.0f, 0.01f);
    EXPECT_LT(std::abs(v->spin()), 0.5f);

    // A frame without time changes nothing (and divides by nothing).
    const float tilt = v->tilt();
    v->process(0.0f);
    EXPECT_EQ(v->tilt(), tilt);
    EXPECT_TRUE(std::isfinite(v->spin()));
}

TEST_F(StoryStageTest, VanSignShrinksForALongTranslationButNotBelowEleven) {
    struct Case {
        const char* text;
        int lo, hi;
    } cases[] = {
        {"Pexo Lieferdienst", 14, 20},
        {"Pexo's Extraordinarily Speedy Neighbourhood Delivery Service", 11, 13},
        {"Pexosupercalifragilisticexpialidociousdeliveries", 11, 11}, // no size fits: the smallest
    };
    StoryStage* s = make();
    s->shot(BG, 0.92f);
    for (const Case& c : cases) {
        const std::string shown = c.text;
        // The lambda holds its own copy of the text, and language_changed() announces the new
        // translator. Both are global, so they are put back after the loop to keep the long texts
        // out of other tests.
        Translation::set_translator([shown](const std::string&) { return shown; });
        Translation::language_changed();
        StoryStage::Van* v = s->van(0, false);
        step();
        EXPECT_EQ(v->sign_text(), shown);
        EXPECT_GE(v->sign_size(), c.lo) << c.text;
        EXPECT_LE(v->sign_size(), c.hi) << c.text;
    }
    Translation::set_translator(nullptr);
    Translation::language_changed();
}

TEST_F(StoryStageTest, ExtendFloorUsesAllRowsOfAShortPicture) {
    // Four bytes per pixel for a picture 64 wide and only 30 high, so the floor strip has to
    // settle for the whole height.
    std::vector<uint8_t> px(64 * 30 * 4, 200);
    const std::string file = (std::filesystem::temp_directory_path() / "pexo_stage_short.png").string();
    ASSERT_TRUE(Renderer::save_png(file, px, 64, 30));
    StoryStage* s = make();
    s->shot(file, 0.5f);
    Node* ext = s->find_actor("floor_ext");
    ASSERT_NE(ext, nullptr);
    auto* rows = static_cast<Sprite*>(ext->child(0));
    EXPECT_FLOAT_EQ(rows->region_rect.pos.y, 0.0f);
    EXPECT_FLOAT_EQ(rows->region_rect.size.y, 30.0f);
    // Right above the background, under everything else.
    EXPECT_EQ(ext->index_in_parent(), s->bg->index_in_parent() + 1);
    std::filesystem::remove(file);
}

TEST_F(StoryStageTest, ConfettiEmittersAreBounded) {
    StoryStage* s = make();
    s->shot(BG, 0.92f);
    for (int i = 0; i < 10; ++i)
        s->confetti({0, 100}, 100000, i % 2 == 1);
    step();
    int live = 0;
    // The world also holds the background and other nodes, so the cast picks out the emitters. Ten
    // bursts of 100000 must end as exactly MAX_CONFETTI emitters, each with a capped amount.
    for (const auto& c : s->world->children())
        if (auto* p = dynamic_cast<Particles*>(c.get())) {
            ++live;
            EXPECT_LE(p->amount, StoryStage::MAX_CONFETTI_AMOUNT);
        }
    EXPECT_EQ(live, StoryStage::MAX_CONFETTI);
}

TEST_F(StoryStageTest, ClearingTheStageMidMoveFreesActorsAndTheirTweens) {
    struct Case {
        const char* how;
        bool shot_again;
    } cases[] = {{"close", false}, {"new shot", true}};
    for (const Case& c : cases) {
        StoryStage* s = make();
        s->shot(BG, 0.92f);
        s->actor("orig", ORIG, -200);
        s->actor("tech", TECH, 200);
        bool arrived = false;
        s->move("orig", 300, 2.0f)->tween_callback([&] { arrived = true; });
        s->hop_run("tech", -300, 2.0f);
        s->van(0);
        s->cam(400, 1.2f, 2.0f);
        run(0.5f);
        // A handle turns null once its node is destroyed, which a raw pointer could not tell.
        Handle<Node> orig = s->find_actor("orig")->handle();
        if (c.shot_again)
            s->shot(BG, 0.92f);
        else
            s->close();
        // With the earlier half second this makes 3 seconds, past the 2 second moves. A tween that
        // outlived its actor would have reached its callback and set arrived.
        run(2.5f);
        EXPECT_EQ(orig.get(), nullptr) << c.how;
        EXPECT_FALSE(arrived) << c.how;
        EXPECT_EQ(s->active(), c.shot_again) << c.how;
        s->queue_free();
        step();
    }
}

TEST_F(StoryStageTest, ShakeMovesOnlyTheViewAndNothingWhenSwitchedOff) {
    const std::string dir = (std::filesystem::temp_directory_path() / "pexo_stage_shake").string() + "/";
    std::filesystem::create_directories(dir);
    Tree svc_tree;
    Input svc_input;
    // Declared after the tree and input it is given, and reset before its directory is removed, so
    // nothing it uses goes away first. The shake setting is switched through its saves.
    auto services = std::make_unique<Services>(svc_tree, svc_input, dir);
    StoryStage* s = make();
    s->shot(BG, 0.92f);
    const Vec2 cam = s->world->position;
    s->shake(14.0f);
    float widest = 0;
    for (int i = 0; i < 24; ++i) { // 0.36 s and the step it starts in
        step();
        widest = std::max({widest, std::abs(s->view()->position.x), std::abs(s->view()->position.y)});
    }
    EXPECT_GT(widest, 0.0f);
    // The offset may reach three quarters of the strength per axis, here 10.5 pixels, and must be
    // exactly zero at the end.
    EXPECT_LE(widest, 14.0f * 0.75f);
    EXPECT_EQ(s->view()->position, Vec2{});
    EXPECT_EQ(s->world->position, cam) << "zoom and pan stay";

    services->saves.set_setting("screenshake", false);
    s->shake(14.0f);
    // Switched off, the shake must not even start a tween.
    EXPECT_EQ(s->view()->tween_count(), 0u);
    step();
    EXPECT_EQ(s->view()->position, Vec2{});
    services.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(StoryStageTest, DumpListsActorsWithPositionAndVisibility) {
    StoryStage* s = make();
    EXPECT_FALSE(s->dump()["active"]);
    s->shot(BG, 0.92f);
    s->actor("orig", ORIG, 10, 1.1f, 1.0f, 5);
    const nlohmann::json d = s->dump();
    EXPECT_TRUE(d["active"]);
    bool found = false;
    for (const auto& a : d["actors"])
        if (a["id"] == "orig") {
            found = true;
            // Actor x counts from the middle of the stage: 1280 / 2 + 10 = 650.
            EXPECT_FLOAT_EQ(a["position"][0].get<float>(), 650.0f);
            EXPECT_FLOAT_EQ(a["position"][1].get<float>(), 413.0f);
            EXPECT_TRUE(a["visible"]);
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(s->tree()->nodes_in_group(StoryStage::GROUP).front(), s);
}

} // namespace
} // namespace pexo::test
