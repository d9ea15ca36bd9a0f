// Chapter 2 played headless by input scripts from a prepared save, the way a player does it: each
// route states in its header comments what the dump must show at its end (the frames to run, the
// story step, the area of the save and the story flags set), and must end with no errors logged.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/save_manager.h"
#include "core/tutorials.h"

namespace fs = std::filesystem;

namespace {

struct Expect {
    long frames = -1;
    int step = -1;
    std::string area;
    std::vector<std::string> flags;
};

Expect read_header(const fs::path& p) {
    Expect e;
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line) && !line.empty() && line[0] == '#') {
        std::istringstream words(line.substr(1));
        std::string key, what;
        words >> key;
        if (key == "frames") words >> e.frames;
        if (key != "expect") continue;
        words >> what;
        if (what == "step") words >> e.step;
        if (what == "area") words >> e.area;
        if (what == "flags")
            for (std::string f; words >> f;)
                e.flags.push_back(f);
    }
    return e;
}

struct Route {
    const char* name;
    const char* script;
    // The save it starts from, over a new game's state.
    const char* save;
};

} // namespace

class Chapter2Play : public ::testing::TestWithParam<Route> {};

TEST_P(Chapter2Play, TheScriptReachesItsStep) {
    const Route& r = GetParam();
    const char* exe = std::getenv("PEXO_EXE");
    ASSERT_TRUE(exe && fs::exists(exe));
    fs::path script = fs::path(PEXO_SOURCE_DIR) / "tests/runner/scripts" / r.script;
    Expect e = read_header(script);
    ASSERT_GT(e.frames, 0) << "the first line must be \"# frames N\"";
    fs::path dir =
        fs::temp_directory_path() / ("pexo_ch2_" + std::string(r.name) + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.json")
        << pexo::SaveManager::envelope({{"tutorials_seen", pexo::Tutorials::all_seen()}, {"language", "de"}});
    std::ofstream(dir / "data" / "save.json") << pexo::SaveManager::envelope(pexo::Json::parse(r.save));
    fs::path dump = dir / "dump.json";
    std::string cmd = std::string(exe) + " --headless --scene scenes/game --seed 1 --frames " +
                      std::to_string(e.frames) + " --input-script " + script.string() + " --data-dir " +
                      (dir / "data").string() + " --dump " + dump.string() + " > " +
                      (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dump);
    nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["errors"], 0);
    EXPECT_GT(d["hearts"].get<int>(), 0);
    if (e.step >= 0) EXPECT_EQ(d["story"]["step"], e.step);
    if (!e.area.empty()) EXPECT_EQ(d["state"]["area"], e.area);
    for (const std::string& f : e.flags)
        EXPECT_TRUE(d["state"]["flags"].value(f, false)) << "flag " << f;
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Routes, Chapter2Play,
                         testing::Values(Route{
                             "warehouses", "chapter2_warehouses.txt",
                             R"({"area": "city", "spawn": "from_harbor", "story": 18, "active": "orig",
                              "unlocked": ["orig", "tech", "sport"], "flags": {"city_intro": true}})"}),
                         [](const testing::TestParamInfo<Route>& i) { return std::string(i.param.name); });
