// The opening film: its timeline from the scene table, subtitles in both languages, skipping from
// every scene without leaving anything running, and where it leads.

#include "../scenes/flow_fixture.h"
#include "engine/gfx/particles.h"
#include "engine/tween.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "scenes/scene_registry.h"
#include "ui/intro_film.h"
#include "ui/loading_screen.h"
#include "ui/tap_button.h"

#include <cmath>

namespace pexo::test {
namespace {

using K = IntroFilm::Event::Kind;

class FilmTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        register_scenes();
        services->loc.set_language("de");
    }
    IntroFilm* open() {
        EXPECT_TRUE(app->scenes().change_scene(GameManager::INTRO_SCENE));
        frame();
        return dynamic_cast<IntroFilm*>(tree().root());
    }
    // Runs the film up to a moment in one long step, the way a slow frame would.
    void jump(IntroFilm* film, float t) {
        tree().frame(t - film->clock);
        frame();
    }
    static float first(K kind, int scene, int item = 0) {
        for (const auto& e : IntroFilm::build_timeline())
            if (e.kind == kind && e.scene == scene && e.item == item) return e.time;
        return -1;
    }
    // The film's own tweens; the loading badge carried over the scene change is not the film's.
    static size_t tweens_below(Node* n) {
        if (dynamic_cast<LoadIndicator*>(n)) return 0;
        size_t c = n->tween_count();
        for (const auto& ch : n->children())
            c += tweens_below(ch.get());
        return c;
    }
};

TEST_F(FilmTest, TimelineFollowsTheSceneTable) {
    // Without voice files the lines are timed by their German text.
    EXPECT_NEAR(IntroFilm::total_length(), 229.257f, 0.01f);
    EXPECT_NEAR(first(K::Line, 0, 0), 0.2f, 1e-4);
    EXPECT_NEAR(first(K::Line, 0, 1), 2.9f, 1e-4);
    EXPECT_NEAR(first(K::HideSubs, 0), 10.686f, 1e-3);
    EXPECT_NEAR(first(K::Clear, 1), 10.886f, 1e-3);
    // Four pictures share their scene in quarters.
    const float start = first(K::Clear, 1), next = first(K::Clear, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(first(K::Picture, 1, i), start + i * (next - start) / 4, 1e-3) << i;
    // The chapter card starts the night music and lasts its 3 s.
    EXPECT_NEAR(first(K::Music, 6), first(K::Card, 6), 1e-5);
    EXPECT_NEAR(first(K::Clear, 7) - first(K::Card, 6), 3.0f, 1e-4);
    EXPECT_NEAR(IntroFilm::line_duration("INT_99_99", "kurz"), 2.7f, 1e-5);

    // Which row is on screen at which moment, as the film plays it.
    struct At {
        float t;
        int scene;
    };
    IntroFilm* film = open();
    ASSERT_TRUE(film);
    for (At at : {At{5, 0}, At{11, 1}, At{60, 4}, At{95, 6}, At{150, 11}, At{222, 14}}) {
        jump(film, at.t);
        EXPECT_EQ(film->scene, at.scene) << at.t;
    }
}

TEST_F(FilmTest, SubtitlesQuoteSpeakersInTheShownLanguage) {
    struct Case {
        const char* lang;
        float t;          // a moment inside the line
        const char* name; // shown speaker
        const char* text; // shown text
    };
    const float pexo_line = first(K::Line, 8, 2) + 0.1f;
    const Case cases[] = {
        {"de", 1.0f, "Erzählerin", "Willkommen in Pexo City."},
        {"en", 1.0f, "Narrator", "Welcome to Pexo City."},
        {"de", pexo_line, "Pexo",
         "\u201EHeute Nacht ist es so weit. Du wirst die ganze Stadt retten, meine kleine Schraubine!\u201C"},
        {"en", pexo_line, "Pexo",
         "\u201CTonight is the night. You are going to save the whole city, my little Boltina!\u201D"},
    };
    for (const Case& c : cases) {
        services->loc.set_language(c.lang);
        IntroFilm* film = open();
        ASSERT_TRUE(film);
        jump(film, c.t);
        EXPECT_TRUE(film->subtitles()->is_visible_in_tree());
        EXPECT_EQ(film->speaker_label()->shown_text(), c.name) << c.lang;
        EXPECT_EQ(film->text_label()->shown_text(), c.text) << c.lang;
    }
}

TEST_F(FilmTest, SkipFromEverySceneLeavesNothingRunning) {
    const float starts[] = {0.5f, 12, 26, 41, 57, 85, 94.5f, 97, 107, 129, 142, 151, 165, 200, 221, 228};
    for (float t : starts) {
        game().intro_next = "game";
        IntroFilm* film = open();
        ASSERT_TRUE(film);
        jump(film, t);
        film->skip_film();
        ASSERT_TRUE(film->finished) << t;
        for (const auto& h : film->particles())
            if (auto* p = dynamic_cast<Particles*>(h.get())) EXPECT_FALSE(p->emitting) << t;
        // Nothing of the film runs on behind the scene change, which leads to the game.
        const float clock = film->clock;
        tree().frame(DT);
        EXPECT_EQ(tweens_below(film), 0u) << t;
        EXPECT_EQ(film->clock, clock);
        tree().end_of_frame();
        auto* loading = dynamic_cast<LoadingScreen*>(tree().root());
        ASSERT_TRUE(loading) << t;
        EXPECT_EQ(loading->target, GameManager::GAME_SCENE);
    }
}

TEST_F(FilmTest, EndsWhereItWasStartedFrom) {
    struct Case {
        const char* next;
        const char* target;
    };
    for (const Case& c : {Case{"game", GameManager::GAME_SCENE}, Case{"menu", GameManager::MENU_SCENE}}) {
        game().intro_next = c.next;
        IntroFilm* film = open();
        ASSERT_TRUE(film);
        film->skip_film(); // refused this early
        EXPECT_FALSE(film->finished);
        film->handle_back();
        EXPECT_FALSE(film->finished);
        jump(film, IntroFilm::total_length() + 0.1f);
        auto* loading = dynamic_cast<LoadingScreen*>(tree().root());
        ASSERT_TRUE(loading) << c.next;
        EXPECT_EQ(loading->target, c.target);
        EXPECT_EQ(game().intro_next, "game");
    }
}

TEST_F(FilmTest, BackRequestSkipsAndAMissingPictureIsPassedOver) {
    IntroFilm* film = open();
    ASSERT_TRUE(film);
    jump(film, 3.0f);
    Control* shown = film->current_layer();
    film->_show_picture("NO_SUCH_PICTURE", "push", 2.0f);
    EXPECT_EQ(film->current_layer(), shown);
    services->input.back();
    EXPECT_TRUE(film->finished);
}

TEST_F(FilmTest, ShakeStaysStillWhenTheSettingIsOff) {
    for (bool on : {true, false}) {
        services->saves.set_setting("screenshake", on);
        IntroFilm* film = open();
        ASSERT_TRUE(film);
        jump(film, first(K::SceneFx, 11, 0) - 0.05f); // the sparks shake the camera
        auto* cam = dynamic_cast<Control*>(film->find_child("Camera"));
        ASSERT_TRUE(cam);
        float moved = 0;
        for (int i = 0; i < 20; ++i) {
            frame();
            moved = std::max(moved, std::abs(cam->get_position().x) + std::abs(cam->get_position().y));
        }
        if (on)
            EXPECT_GT(moved, 0.5f);
        else
            EXPECT_EQ(moved, 0.0f);
    }
}

} // namespace
} // namespace pexo::test
