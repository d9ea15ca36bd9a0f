// A scripted headless playthrough: a new game taps through the morning montage, examines the trail
// at the back door, walks on through the workshop door and arrives in the factory, and the save on
// disk names the new area; by keyboard actions, by fingers on the touch controls of a phone run, and
// by a gamepad.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

} // namespace

struct Route {
    const char* name;
    const char* script;
    const char* flags;
};

class Playthrough : public ::testing::TestWithParam<Route> {};

TEST_P(Playthrough, WorkshopDoorLeadsToTheFactory) {
    const Route& r = GetParam();
    const char* exe = std::getenv("PEXO_EXE");
    ASSERT_TRUE(exe && fs::exists(exe));
    fs::path dir =
        fs::temp_directory_path() / ("pexo_play_" + std::string(r.name) + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_directories(dir / "data");
    // Every tutorial card seen: the cards have their own tests, and these walks play past them.
    std::ofstream(dir / "data" / "settings.json")
        << pexo::SaveManager::envelope({{"tutorials_seen", pexo::Tutorials::all_seen()}});
    fs::path script = fs::path(PEXO_SOURCE_DIR) / "tests/game/scripts" / r.script;
    std::string cmd = std::string(exe) + " --headless --scene scenes/game --frames 1050 --seed 1 " + r.flags +
                      " --input-script " + script.string() + " --data-dir " + (dir / "data").string() +
                      " --dump " + (dir / "dump.json").string() + " > " + (dir / "log.txt").string() +
                      " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    nlohmann::json dump = read_json(dir / "dump.json");
    EXPECT_EQ(dump["scene"], "scenes/game");
    EXPECT_EQ(dump["area"], "factory");
    ASSERT_TRUE(dump["party"].is_array());
    ASSERT_FALSE(dump["party"].empty());
    // The factory entry spawn.
    EXPECT_NEAR(dump["party"][0]["position"][0].get<double>(), 224.0, 1.0);
    EXPECT_NEAR(dump["party"][0]["position"][1].get<double>(), 768.0, 1.0);
    // The HUD came with the new scene, its touch controls up and the pause layer closed.
    EXPECT_EQ(dump["hud"]["touch_controls"], true);
    EXPECT_EQ(dump["hud"]["pause"]["open"], false);
    EXPECT_TRUE(dump["hud"]["pause"]["panel"].is_null());

    // The envelope on disk holds the new area.
    nlohmann::json env = read_json(dir / "data" / "save.json");
    ASSERT_TRUE(env.is_object());
    nlohmann::json saved = nlohmann::json::parse(env.value("data", ""), nullptr, false);
    EXPECT_EQ(saved["area"], "factory");
    EXPECT_EQ(saved["spawn"], "from_workshop");
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(ByEveryInput, Playthrough,
                         ::testing::Values(Route{"keys", "workshop_to_factory.txt", ""},
                                           Route{"touch", "workshop_to_factory_touch.txt", "--mobile"},
                                           Route{"pad", "workshop_to_factory_pad.txt", ""}),
                         [](const auto& info) { return std::string(info.param.name); });
