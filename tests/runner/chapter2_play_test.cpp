// Chapter 2 played headless by input scripts from a prepared save, the way a player does it: each
// route states in its header comments what the dump must show at its end (the frames to run, the
// story step, the area of the save and the story flags set), and must end with no errors logged.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/save_manager.h"
#include "core/tutorials.h"
#include "scripted_run.h"

namespace fs = std::filesystem;

namespace {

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
    fs::path script = fs::path(PEXO_SOURCE_DIR) / "tests/runner/scripts" / r.script;
    pexo::test::ScriptHeader h = pexo::test::read_script_header(script);
    ASSERT_GT(h.frames, 0) << "the first line must be \"# frames N\"";
    fs::path dir =
        fs::temp_directory_path() / ("pexo_ch2_" + std::string(r.name) + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.json")
        << pexo::SaveManager::envelope({{"tutorials_seen", pexo::Tutorials::all_seen()}, {"language", "de"}});
    std::ofstream(dir / "data" / "save.json") << pexo::SaveManager::envelope(pexo::Json::parse(r.save));
    pexo::test::expect_dump_meets(
        pexo::test::run_script(script, h.frames, dir / "data", dir, "dump", "--seed 1"), h);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Routes, Chapter2Play,
                         testing::Values(Route{
                             "warehouses", "chapter2_warehouses.txt",
                             R"({"area": "city", "spawn": "from_harbor", "story": 18, "active": "orig",
                              "unlocked": ["orig", "tech", "sport"], "flags": {"city_intro": true}})"}),
                         [](const testing::TestParamInfo<Route>& i) { return std::string(i.param.name); });
