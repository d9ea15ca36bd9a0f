// A scripted headless playthrough: a new game walks the workshop to its door and arrives in the
// factory, and the save on disk names the new area.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

nlohmann::json read_json(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in, nullptr, false);
}

} // namespace

TEST(Playthrough, WorkshopDoorLeadsToTheFactory) {
    const char* exe = std::getenv("PEXO_EXE");
    ASSERT_TRUE(exe && fs::exists(exe));
    fs::path dir = fs::temp_directory_path() / ("pexo_play_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script = fs::path(PEXO_SOURCE_DIR) / "tests/game/scripts/workshop_to_factory.txt";
    std::string cmd = std::string(exe) + " --headless --scene scenes/game --frames 700 --seed 1 --input-script " +
                      script.string() + " --data-dir " + (dir / "data").string() + " --dump " +
                      (dir / "dump.json").string() + " > " + (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    nlohmann::json dump = read_json(dir / "dump.json");
    EXPECT_EQ(dump["scene"], "scenes/game");
    EXPECT_EQ(dump["area"], "factory");
    ASSERT_TRUE(dump["party"].is_array());
    ASSERT_FALSE(dump["party"].empty());
    // The factory entry spawn.
    EXPECT_NEAR(dump["party"][0]["position"][0].get<double>(), 224.0, 1.0);
    EXPECT_NEAR(dump["party"][0]["position"][1].get<double>(), 768.0, 1.0);

    // The envelope on disk holds the new area.
    nlohmann::json env = read_json(dir / "data" / "save.json");
    ASSERT_TRUE(env.is_object());
    nlohmann::json saved = nlohmann::json::parse(env.value("data", ""), nullptr, false);
    EXPECT_EQ(saved["area"], "factory");
    EXPECT_EQ(saved["spawn"], "from_workshop");
    fs::remove_all(dir);
}
