// Headless runs of the game on the shipped factory level: a pit fall costs a heart and returns the
// member to its last safe ground; jumping the pit and the block reaches checkpoint 1.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/save_manager.h"
#include "core/tutorials.h"

namespace fs = std::filesystem;

namespace {

nlohmann::json read_json(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in, nullptr, false);
}

// Runs a script from the factory entry with orig alone and returns the dump.
nlohmann::json run(const std::string& script, int frames) {
    const char* exe = std::getenv("PEXO_EXE");
    if (!exe || !fs::exists(exe)) return nullptr;
    fs::path dir = fs::temp_directory_path() / ("pexo_party_" + std::to_string(::getpid()) + "_" + script);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    nlohmann::json state = {{"area", "factory"},    {"spawn", "from_workshop"},
                            {"unlocked", {"orig"}}, {"active", "orig"},
                            {"story", 5},           {"checkpoint", 0}};
    std::ofstream(dir / "data" / "save.json") << pexo::SaveManager::envelope(state);
    // Every tutorial card seen: the cards have their own tests, and these runs play past them.
    std::ofstream(dir / "data" / "settings.json")
        << pexo::SaveManager::envelope({{"tutorials_seen", pexo::Tutorials::all_seen()}});
    fs::path file = fs::path(PEXO_SOURCE_DIR) / "tests/game/scripts" / (script + ".txt");
    std::string cmd = std::string(exe) + " --headless --scene scenes/game --frames " +
                      std::to_string(frames) + " --seed 1 --input-script " + file.string() + " --data-dir " +
                      (dir / "data").string() + " --dump " + (dir / "dump.json").string() + " > " +
                      (dir / "log.txt").string() + " 2>&1";
    if (std::system(cmd.c_str()) != 0) return nullptr;
    nlohmann::json dump = read_json(dir / "dump.json");
    fs::remove_all(dir);
    return dump;
}

} // namespace

TEST(PartyRun, FactoryPitFallCostsAHeartAndReturnsToSafeGround) {
    nlohmann::json d = run("factory_pit", 280);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["area"], "factory");
    EXPECT_EQ(d["hearts"], 2);
    EXPECT_EQ(d["wallet"]["coins"], 2);
    // The pit column starts at x 832; safe ground ends 20 px before it.
    double x = d["party"][0]["position"][0].get<double>();
    EXPECT_LT(x, 812.0);
    EXPECT_GT(x, 700.0);
    EXPECT_NEAR(d["party"][0]["position"][1].get<double>(), 768.0, 1.0);
    EXPECT_TRUE(d["party"][0]["controlled"].get<bool>());
}

TEST(PartyRun, FactoryJumpsReachTheFirstCheckpoint) {
    nlohmann::json d = run("factory_checkpoint", 340);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["hearts"], 3);
    EXPECT_EQ(d["wallet"]["checkpoint"], 1);
    EXPECT_EQ(d["wallet"]["coins"], 4);
    EXPECT_GT(d["party"][0]["position"][0].get<double>(), 1568.0);
}
