#include "core/loc.h"
#include "engine/log.h"
#include "flow_fixture.h"
#include "scenes/scene_registry.h"
#include "ui/loading_screen.h"

#include <thread>

namespace pexo::test {
namespace {

// A scene that reports `before` as progress and then waits for its gate; off the main thread it
// can be made to fail.
struct Gate {
    std::atomic<bool> open{false};
    float before = 0.0f;
    bool fail_off_main = false;
};

class GatedSource : public SceneSource {
public:
    GatedSource(std::shared_ptr<Gate> g, std::thread::id main) : gate_(std::move(g)), main_(main) {}
    void prepare(SceneProgress& p) override {
        if (gate_->fail_off_main && std::this_thread::get_id() != main_) throw std::runtime_error("no");
        p.set(gate_->before);
        while (!gate_->open.load() && !p.cancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        p.set(1.0f);
    }
    std::unique_ptr<Node> build() override { return std::make_unique<Node>("Target"); }

private:
    std::shared_ptr<Gate> gate_;
    std::thread::id main_;
};

class SceneFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        register_scenes();
        tree().set_root(std::make_unique<Node>("Before"));
    }
    std::shared_ptr<Gate> target(const std::string& path) {
        auto g = std::make_shared<Gate>();
        auto main = std::this_thread::get_id();
        Scenes::register_prepared_scene(path, [g, main] { return std::make_unique<GatedSource>(g, main); });
        return g;
    }
    LoadingScreen* loading() { return dynamic_cast<LoadingScreen*>(tree().root()); }
    // Frames (counted from the loading scene's start) until the root is no longer the loading scene.
    int frames_until_switch(int open_at, int limit = 400) {
        for (int f = 1; f <= limit; ++f) {
            if (f == open_at) {
                gates.back()->open = true;
                settle_load();
            }
            if (f == 1 && open_at <= 0) settle_load();
            frame();
            if (!loading()) return f;
        }
        return -1;
    }
    std::vector<std::shared_ptr<Gate>> gates;
};

TEST_F(SceneFlowTest, LoadingSwitchTime) {
    // The bar fills at 1.6 per second (a full bar takes 0.625 s, 38 frames at 60 Hz) and the scene
    // stays at least 0.5 s; a slow load's reported progress fills the bar up to it meanwhile.
    struct Case {
        const char* what;
        int open_at; // frame the load finishes; 0: at once
        float before;
        int switch_frame;
    } cases[] = {
        {"instant", 0, 0.0f, 38},
        {"a second, nothing reported", 60, 0.0f, 97},
        {"a second, half reported", 60, 0.5f, 78},
        {"three seconds", 180, 0.9f, 183},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gates.push_back(target(std::string("test/") + c.what));
        gates.back()->before = c.before;
        gates.back()->open = c.open_at == 0;
        game().goto_scene(std::string("test/") + c.what);
        EXPECT_TRUE(badge().active);
        frame();
        ASSERT_NE(loading(), nullptr);
        EXPECT_TRUE(game().load_target.empty());
        EXPECT_EQ(loading()->target, std::string("test/") + c.what);
        EXPECT_EQ(frames_until_switch(c.open_at), c.switch_frame);
        EXPECT_EQ(root_name(), "Target");
        EXPECT_EQ(app->scenes().current_scene_path(), std::string("test/") + c.what);
    }
}

TEST_F(SceneFlowTest, NoTargetLoadsTheMenu) {
    GameManager::change_scene_deferred(GameManager::LOADING_SCENE);
    frame();
    ASSERT_NE(loading(), nullptr);
    EXPECT_EQ(loading()->target, GameManager::MENU_SCENE);
    EXPECT_TRUE(badge().active); // first scene: nothing had put it up
    settle_load();
    frames(60);
    EXPECT_EQ(app->scenes().current_scene_path(), GameManager::MENU_SCENE);
    // The menu ends the badge.
    frames(60);
    EXPECT_FALSE(badge().is_showing());
}

TEST_F(SceneFlowTest, FailedBackgroundLoadFallsBackToAPlainChange) {
    gates.push_back(target("test/fragile"));
    gates.back()->fail_off_main = true;
    gates.back()->open = true;
    game().goto_scene("test/fragile");
    frame();
    ASSERT_NE(loading(), nullptr);
    settle_load();
    frames(2);
    EXPECT_EQ(root_name(), "Target");
    EXPECT_EQ(app->scenes().current_scene_path(), "test/fragile");
}

TEST_F(SceneFlowTest, UnknownTargetEndsInTheMenuInsteadOfLoadingForever) {
    set_log_quiet(true);
    int errors = error_count();
    game().goto_scene("scenes/nowhere");
    frames(3);
    set_log_quiet(false);
    EXPECT_EQ(app->scenes().current_scene_path(), GameManager::MENU_SCENE);
    EXPECT_GE(error_count(), errors + 1); // "loading: request failed scenes/nowhere"
}

TEST_F(SceneFlowTest, ContinueWithoutASaveStartsANewGameStraightIntoTheFilm) {
    ASSERT_FALSE(services->saves.has_save());
    game().continue_game();
    EXPECT_TRUE(services->saves.has_save());
    EXPECT_EQ(game().intro_next, "game");
    EXPECT_FALSE(LoadIndicator::peek() && LoadIndicator::peek()->active);
    frame();
    EXPECT_EQ(app->scenes().current_scene_path(), GameManager::INTRO_SCENE);

    // With the save there, continuing adopts it and goes through the loading scene.
    game().state = Json::object();
    game().continue_game();
    EXPECT_EQ(game().load_target, GameManager::GAME_SCENE);
    EXPECT_TRUE(badge().active);
    EXPECT_FALSE(game().state.empty());
    frame();
    EXPECT_EQ(app->scenes().current_scene_path(), GameManager::LOADING_SCENE);
}

TEST_F(SceneFlowTest, TravelFromAPausedGameUnpausesSavesAndRebuildsTheArea) {
    game().state = GameManager::new_state();
    game().state["checkpoint"] = 3;
    tree().paused = true;
    game().travel("harbor", "steg");
    EXPECT_FALSE(tree().paused);
    EXPECT_EQ(game().state["area"], "harbor");
    EXPECT_EQ(game().state["spawn"], "steg");
    EXPECT_EQ(game().state["checkpoint"], 0);
    std::optional<Json> saved = services->saves.load_game();
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["area"], "harbor");
    EXPECT_EQ((*saved)["checkpoint"], 0);
    EXPECT_EQ(game().load_target, GameManager::GAME_SCENE);
    EXPECT_TRUE(badge().active);
    frame();
    EXPECT_EQ(app->scenes().current_scene_path(), GameManager::LOADING_SCENE);

    // An area no level file belongs to changes nothing.
    Json before = game().state;
    tree().paused = true;
    game().travel("mars", "x");
    EXPECT_EQ(game().state, before);
    EXPECT_TRUE(tree().paused);
}

TEST_F(SceneFlowTest, GotoLeavesABadgeThatIsAlreadyUp) {
    badge().begin("Der Hafen");
    game().goto_scene(GameManager::GAME_SCENE);
    EXPECT_EQ(badge().title(), "Der Hafen");
    frame();
    EXPECT_EQ(badge().title(), "Der Hafen");
    EXPECT_TRUE(loading() && loading()->bar_text().empty()); // the badge says it already
}

TEST_F(SceneFlowTest, PercentIsTheShownProgressRounded) {
    LoadingScreen screen;
    struct Case {
        float shown;
        int percent;
    } cases[] = {{0, 0}, {0.004f, 0}, {0.424f, 42}, {0.426f, 43}, {0.995f, 100}, {1, 100}};
    for (const Case& c : cases) {
        screen.shown = c.shown;
        EXPECT_EQ(screen.percent(), c.percent) << c.shown;
    }
    // With no badge up the bar says it, with one to three dots.
    LoadIndicator::destroy();
    screen.t = 0.5f;
    EXPECT_EQ(screen.bar_text(), Loc::t("Wird geladen") + "..");
}

TEST_F(SceneFlowTest, ReplayAndMenuRoutes) {
    game().replay_intro();
    EXPECT_EQ(game().intro_next, "menu");
    frame();
    EXPECT_EQ(app->scenes().current_scene_path(), GameManager::INTRO_SCENE);
    tree().paused = true;
    game().to_menu();
    EXPECT_FALSE(tree().paused);
    EXPECT_EQ(game().load_target, GameManager::MENU_SCENE);
}

} // namespace
} // namespace pexo::test
