// Every staged scene the game has, played headless through its own cut-scene player on its own
// stage and tapped through line by line: it runs without an error, shows its stage mid-way (a
// screenshot of each; kept in PEXO_SHOT_DIR when set) and closes it at the end.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/staged_scenes.h"

namespace pexo::test {
namespace {

namespace fs = std::filesystem;

// One tap a line, late enough for the longest line to be typed out.
constexpr int FIRST_TAP = 60, TAP_EVERY = 100;

class StagedScenesRun : public ::testing::TestWithParam<StagedScene> {
protected:
    void SetUp() override {
        const char* exe = std::getenv("PEXO_EXE");
        if (!exe || !fs::exists(exe)) GTEST_SKIP() << "no game executable";
        std::string pattern = (fs::temp_directory_path() / "pexo_stage_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    // Runs the scene for `frames` frames; a screenshot after frame `shot_at` when given.
    nlohmann::json play(const std::string& id, int frames, int shot_at, const fs::path& shot) {
        const fs::path dump = dir / (id + ".json");
        const fs::path script = dir / "taps.txt";
        {
            std::ofstream taps(script);
            for (int f = FIRST_TAP; f < frames; f += TAP_EVERY)
                taps << f << " tap action\n";
        }
        std::string cmd = std::string(std::getenv("PEXO_EXE")) + " --headless --data-dir " +
                          (dir / "data").string() + " --scene demo/stage --frames " + std::to_string(frames) +
                          " --dump " + dump.string() + " --input-script " + script.string();
        if (shot_at >= 0) cmd += " --screenshot " + shot.string() + ":" + std::to_string(shot_at);
        cmd += " -- --staged " + id + " > " + (dir / "out.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(dump);
        return nlohmann::json::parse(in, nullptr, false);
    }
    fs::path dir;
};

TEST_P(StagedScenesRun, PlaysThroughWithoutErrors) {
    const StagedScene& s = GetParam();
    const int length = FIRST_TAP + s.lines * TAP_EVERY;
    const char* keep = std::getenv("PEXO_SHOT_DIR");
    const fs::path shot = (keep ? fs::path(keep) : dir) / (std::string("stage_") + s.id + ".png");

    nlohmann::json mid = play(s.id, length / 2 + 1, length / 2, shot);
    ASSERT_TRUE(mid.is_object());
    EXPECT_EQ(mid["errors"], 0);
    EXPECT_TRUE(mid["stage"]["active"]);
    EXPECT_FALSE(mid["stage"]["actors"].empty());
    EXPECT_GT(fs::file_size(shot), 0u);

    nlohmann::json end = play(s.id, length + 60, -1, {});
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["errors"], 0);
    EXPECT_FALSE(end["stage"]["active"]) << "the scene closes its stage";
}

INSTANTIATE_TEST_SUITE_P(All, StagedScenesRun,
                         ::testing::ValuesIn(staged_scenes().begin(), staged_scenes().end()),
                         [](const auto& info) { return std::string(info.param.id); });

} // namespace
} // namespace pexo::test
