// The kept input scripts of the boss fixtures: each wins its fight in the real runner, and the dump
// shows the boss down (or the runner cornered) with hearts to spare.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One row per fixture. The kind names the temp folder, picks the script boss_<kind>.txt, goes to
// the game as --boss and must come back as the kind of the first dumped boss, so a new row needs a
// script of that name.
struct Fight {
    const char* kind;
    int frames;
    // Kept as JSON because its type differs by row: "boss" ends on the number 3, the others on a
    // string such as "DEAD" or "cornered".
    nlohmann::json end_phase; // of the fixture's boss or actor
};

class BossFight : public ::testing::TestWithParam<Fight> {};

TEST_P(BossFight, TheScriptWinsIt) {
    const Fight& f = GetParam();
    const char* exe = std::getenv("PEXO_EXE");
    ASSERT_TRUE(exe && fs::exists(exe));
    fs::path dir =
        fs::temp_directory_path() / ("pexo_boss_" + std::string(f.kind) + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script =
        fs::path(PEXO_SOURCE_DIR) / "tests/game/scripts" / ("boss_" + std::string(f.kind) + ".txt");
    std::string cmd = std::string(exe) + " --headless --scene demo/boss --frames " +
                      std::to_string(f.frames) + " --input-script " + script.string() + " --data-dir " +
                      (dir / "data").string() + " --dump " + (dir / "dump.json").string() + " -- --boss " +
                      f.kind + " > " + (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir / "dump.json");
    // Parsing without exceptions turns a missing or cut-off dump into a discarded value, which the
    // object check below rejects.
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["arena"]["outcome"], "won") << dump["bosses"].dump();
    // Guards the [0] below; a dump without the key reads as null here, and null counts as empty. A
    // failed ASSERT returns before the cleanup, so the folder and its log.txt stay.
    ASSERT_FALSE(dump["bosses"].empty());
    EXPECT_EQ(dump["bosses"][0]["kind"], f.kind);
    EXPECT_EQ(dump["bosses"][0]["phase"], f.end_phase);
    if (dump["bosses"][0]["kind"] == "boss") EXPECT_EQ(dump["bosses"][0]["state"], "dead");
    EXPECT_GT(dump["hearts"].get<int>(), 0);
    EXPECT_EQ(dump["errors"], 0);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BossFight,
                         ::testing::Values(Fight{"boss", 1300, 3}, Fight{"labboss", 900, "DEAD"},
                                           Fight{"shadowboss", 1300, "DEAD"},
                                           Fight{"shadow", 360, "cornered"}),
                         [](const auto& info) { return std::string(info.param.kind); });

} // namespace
