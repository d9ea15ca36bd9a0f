// Costs of the core services that run inside a frame: a save (the hand-over to the writer, and apart
// from it the fsynced write), reading it back, adopting a late-game state, the translation lookup
// and the German check.
#include <benchmark/benchmark.h>

#include "core/achievements.h"
#include "core/game_manager.h"
#include "core/loc.h"
#include "core/save_manager.h"

#include <filesystem>
#include <string>

namespace {

using namespace pexo;

// A state as far into the game as it gets: long id lists, every flag, all quests done.
Json late_state() {
    Json s = GameManager::new_state();
    s["story"] = 67;
    for (int i = 0; i < 400; ++i)
        s["coins"].push_back("coin_" + std::to_string(i));
    for (int i = 0; i < 60; ++i)
        s["gears"].push_back("gear_" + std::to_string(i));
    for (int i = 0; i < 150; ++i)
        s["flags"]["flag_" + std::to_string(i)] = true;
    for (auto& [id, stage] : s["side"].items())
        stage = 3;
    return s;
}

struct Folder {
    std::string path = (std::filesystem::temp_directory_path() / "pexo_core_bench/").string();
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
};

// What a save costs the frame that asks for it: the achievement sync and the hand-over to the
// background writer (the disk work runs on the writer's thread).
void BM_SaveLateGame(benchmark::State& st) {
    Folder dir;
    SaveManager saves(dir.path);
    GameManager gm(saves);
    gm.state = late_state();
    for (auto _ : st)
        benchmark::DoNotOptimize(gm.save());
    saves.flush();
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMicrosecond);

// The whole save until it is on the disk: envelope, temp file, fsyncs and renames.
void BM_SaveLateGameToDisk(benchmark::State& st) {
    Folder dir;
    SaveManager saves(dir.path);
    GameManager gm(saves);
    gm.state = late_state();
    for (auto _ : st) {
        gm.save();
        benchmark::DoNotOptimize(saves.flush());
    }
}
BENCHMARK(BM_SaveLateGameToDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoadAndAdoptLateGame(benchmark::State& st) {
    Folder dir;
    SaveManager saves(dir.path);
    GameManager gm(saves);
    saves.save_game(late_state());
    saves.flush();
    for (auto _ : st) {
        auto d = saves.load_game();
        gm.adopt(*d);
        benchmark::DoNotOptimize(gm.state);
    }
}
BENCHMARK(BM_LoadAndAdoptLateGame)->Unit(benchmark::kMicrosecond);

void BM_AchievementSync(benchmark::State& st) {
    Json s = late_state();
    for (auto _ : st) {
        s["achievements"] = Json::object();
        benchmark::DoNotOptimize(Achievements::sync(s, 1));
    }
}
BENCHMARK(BM_AchievementSync);

void BM_TranslateAndDetect(benchmark::State& st) {
    Folder dir;
    SaveManager saves(dir.path);
    saves.settings["language"] = "en";
    Loc loc(saves, {"", "", "en"});
    const std::string text = "Schließe Kapitel 1 ab.";
    for (auto _ : st) {
        benchmark::DoNotOptimize(Loc::t(text));
        benchmark::DoNotOptimize(Loc::german_text("Points and coins for the whole team, well done"));
    }
}
BENCHMARK(BM_TranslateAndDetect);

} // namespace
