// The harbour-town link of the playthrough, run headless: from the boss area at step 16 through the
// exit to the town, the three talks, the race and its result, which ends chapter 1 and saves.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "core/tutorials.h"
#include "scripted_run.h"

namespace fs = std::filesystem;

TEST(HarbourTownRun, TheLinkEndsChapterOneAfterTheRace) {
    fs::path dir = fs::temp_directory_path() / ("pexo_town_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.json")
        << pexo::SaveManager::envelope({{"tutorials_seen", pexo::Tutorials::all_seen()}});
    // Where chapter 1's link ends: the factory boss beaten, step 16, in the boss area.
    pexo::Json state = pexo::GameManager::new_state();
    state["area"] = "boss";
    state["story"] = 16;
    state["unlocked"] = {"orig", "tech", "sport"};
    state["flags"] = {{"boss_down", true}};
    std::ofstream(dir / "data" / "save.json") << pexo::SaveManager::envelope(state);

    fs::path script = fs::path(PEXO_SOURCE_DIR) / "tests/playthrough/02-harbour-town.txt";
    pexo::test::ScriptHeader h = pexo::test::read_script_header(script);
    nlohmann::json dump = pexo::test::run_script(script, h.frames, dir / "data", dir, "dump", "--seed 1");
    pexo::test::expect_dump_meets(dump, h);
    EXPECT_EQ(dump["area"], "city");

    std::ifstream save_in(dir / "data" / "save.json");
    nlohmann::json env = nlohmann::json::parse(save_in, nullptr, false);
    nlohmann::json saved = nlohmann::json::parse(env.value("data", ""), nullptr, false);
    EXPECT_EQ(saved["story"], 18);
    EXPECT_EQ(saved["flags"]["ch1_done"], true);
    EXPECT_EQ(saved["flags"]["ch3_race"], true);
    EXPECT_GT(saved["race_best"].get<double>(), 0.0);
    EXPECT_EQ(saved["race_stars"], 3);
    EXPECT_EQ(saved["talked"].size(), 3u);
    for (const char* quest : {"bread", "tackle", "corgi"})
        EXPECT_EQ(saved["side"][quest], 1) << quest;
    fs::remove_all(dir);
}
