// The kept input scripts: each plays a round of its minigame in the real runner, over the game scene,
// to a win or a loss, and the dump reports the result.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One scripted round: the game id handed to the runner, the script's file name without its ending,
// the number of frames to run, and the outcome the dump must show.
struct Round {
    const char* game;
    const char* script;
    int frames;
    bool won;
    // The game state's best time for this game, booked only by a win; null for games without one.
    const char* best = nullptr;
};

class MinigameScript : public ::testing::TestWithParam<Round> {};

TEST_P(MinigameScript, PlaysARoundToItsEnd) {
    const Round& r = GetParam();
    const char* exe = std::getenv("PEXO_EXE");
    ASSERT_TRUE(exe && fs::exists(exe));
    // Script name and process id keep rounds that run side by side in separate folders.
    fs::path dir =
        fs::temp_directory_path() / ("pexo_mg_" + std::string(r.script) + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left. The data folder then starts
    // without a save, which the check for a best time of 0.0 after a loss relies on.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script =
        fs::path(PEXO_SOURCE_DIR) / "tests/minigames/scripts" / (std::string(r.script) + ".txt");
    std::string cmd = std::string(exe) + " --headless --scene scenes/game --frames " +
                      std::to_string(r.frames) + " --input-script " + script.string() + " --data-dir " +
                      (dir / "data").string() + " --dump " + (dir / "dump.json").string() +
                      " -- --minigame " + r.game + " > " + (dir / "log.txt").string() + " 2>&1";
    // The runner's own output goes to log.txt; here only its exit status counts, and the command
    // is printed on failure so that it can be run by hand.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir / "dump.json");
    // With exceptions switched off, a missing or broken dump does not throw at this call but
    // yields a discarded value.
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json& mg = dump["minigame"];
    ASSERT_TRUE(mg.is_object()) << dump.dump();
    EXPECT_EQ(mg["id"], r.game);
    EXPECT_EQ(mg["state"], "over");
    ASSERT_TRUE(mg["result"].is_object());
    EXPECT_EQ(mg["result"]["won"], r.won) << mg.dump();
    EXPECT_EQ(dump["errors"], 0);
    // Games without a best time leave the pointer null and skip this. For the others a win must
    // book exactly the time in the result.
    if (r.best) {
        const nlohmann::json& best = dump["state"][r.best];
        if (r.won)
            EXPECT_EQ(best, mg["result"]["time"]);
        else
            EXPECT_EQ(best, 0.0) << "a loss books no time";
    }
    // A failed ASSERT returns before this line, so the log and the dump then stay on disk.
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Rounds, MinigameScript,
                         ::testing::Values(Round{"basket", "basket_win", 540, true},
                                           Round{"basket", "basket_loss", 540, false},
                                           Round{"cafe", "cafe_win", 800, true},
                                           Round{"cafe", "cafe_loss", 800, false},
                                           Round{"sled", "sled_win", 860, true, "best_sled"},
                                           Round{"sled", "sled_loss", 1120, false, "best_sled"},
                                           Round{"raft", "raft_win", 940, true, "best_raft"},
                                           Round{"raft", "raft_loss", 520, false, "best_raft"}),
                         [](const auto& info) { return std::string(info.param.script); });

} // namespace
