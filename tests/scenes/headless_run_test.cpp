// The real game, headless: started in the loading scene with a target, it shows the badge, reaches
// the target and reports both in the dump.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pexo::test {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int code = -1;
    nlohmann::json dump;
};

GameRun run_game(const std::string& args, const fs::path& dir) {
    const char* exe = std::getenv("PEXO_EXE");
    GameRun r;
    if (!exe || !fs::exists(exe)) return r;
    fs::path dump = dir / "d.json";
    std::string cmd = std::string(exe) + " --headless --data-dir " + (dir / "data").string() + " --dump " +
                      dump.string() + " " + args + " > " + (dir / "out.txt").string() + " 2>&1";
    r.code = std::system(cmd.c_str());
    std::ifstream in(dump);
    r.dump = nlohmann::json::parse(in, nullptr, false);
    return r;
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* exe = std::getenv("PEXO_EXE");
        if (!exe || !fs::exists(exe)) GTEST_SKIP() << "no game executable";
        std::string pattern = (fs::temp_directory_path() / "pexo_run_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(HeadlessRunTest, LoadingSceneShowsTheBadgeAndReachesItsTarget) {
    struct Case {
        int frames;
        const char* scene;
        const char* badge;
    } cases[] = {
        {10, "scenes/loading", "showing"}, // still loading, the badge up
        {45, "scenes/menu", "finishing"},  // switched; the menu ended the badge, it shows its minimum
        {120, "scenes/menu", "hidden"},
    };
    for (const Case& c : cases) {
        GameRun r = run_game("--frames " + std::to_string(c.frames) +
                                 " --scene scenes/loading -- --load-target scenes/menu",
                             dir);
        ASSERT_EQ(r.code, 0) << c.frames;
        ASSERT_TRUE(r.dump.is_object()) << c.frames;
        EXPECT_EQ(r.dump["scene"], c.scene) << c.frames;
        EXPECT_EQ(r.dump["ui"]["badge"]["state"], c.badge) << c.frames;
        EXPECT_EQ(r.dump["errors"], 0) << c.frames;
        if (std::string(c.scene) == "scenes/loading") {
            EXPECT_EQ(r.dump["ui"]["loading"]["target"], "scenes/menu");
        }
    }
}

TEST_F(HeadlessRunTest, DemoFocusMovesByKeyboard) {
    std::ofstream(dir / "in.txt") << "5 key Right down\n6 key Right up\n";
    GameRun r = run_game("--frames 10 --scene demo/ui --input-script " + (dir / "in.txt").string(), dir);
    ASSERT_EQ(r.code, 0);
    // The demo starts on its language button; Right moves to the one beside it.
    EXPECT_EQ(r.dump["ui"]["focused"], "/MarginContainer/VBoxContainer/HBoxContainer[2]/TapButton[1]");
    EXPECT_EQ(r.dump["ui"]["badge"]["state"], "hidden");
}

} // namespace
} // namespace pexo::test
