// Whole frames of the real app, headless at 1280 x 720 with every frame waited for at the swap as a
// display would: per-frame p50, p99 and worst of each scene and the CPU time of all threads per frame, the
// area build cold and warm, and the start-up to the first drawn frame. Each benchmark is one run of the app;
// the counters are the result.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "core/game_manager.h"
#include "core/services.h"
#include "core/tutorials.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/gfx/offscreen_context.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/tree.h"
#include "engine/ui/control.h"
#include "game/game.h"
#include "game/minigame_panel.h"
#include "minigame_play.h"
#include "minigames/minigames.h"
#include "scenes/scene_registry.h"

namespace pexo {
namespace {

const Json SIX = Json::array({"orig", "tech", "sport", "power", "mini", "chaos"});

std::string fresh_data_dir(const std::string& name) {
    std::string dir = (std::filesystem::temp_directory_path() / ("pexo_frame_bench_" + name)).string();
    std::filesystem::remove_all(dir);
    Files::make_dirs(dir);
    return dir;
}

struct AppRun {
    App app;
    Renderer renderer;
    std::unique_ptr<Services> services;
    std::vector<FrameTimes> frames;
    int max_draw_calls = 0;

    explicit AppRun(const std::string& name) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        register_scenes();
        AppOptions o;
        o.headless = true;
        if (!app.init(o) || !renderer.attach(app)) return;
        services = std::make_unique<Services>(app.tree(), app.input(), fresh_data_dir(name));
        app.set_frame_end_hook([this](int64_t, const FrameTimes& t) {
            frames.push_back(t);
            max_draw_calls = std::max(max_draw_calls, renderer.draw_calls_last_frame());
        });
    }
    ~AppRun() { services.reset(); }
    bool ok() const { return services != nullptr; }
    void run(int n) {
        for (int i = 0; i < n; ++i)
            app.advance(App::TICK);
    }
};

// CPU seconds of every thread of the process (the GL's own threads included).
double process_cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto sec = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return sec(u.ru_utime) + sec(u.ru_stime);
}

void report_frames(benchmark::State& state, const std::vector<FrameTimes>& frames, int draw_calls) {
    std::vector<double> total, draw;
    for (const FrameTimes& t : frames) {
        total.push_back(t.total_ms);
        draw.push_back(t.draw_ms);
    }
    if (total.empty()) return;
    std::sort(total.begin(), total.end());
    std::sort(draw.begin(), draw.end());
    auto at = [](const std::vector<double>& v, size_t per_cent) {
        return v[std::min(v.size() - 1, v.size() * per_cent / 100)];
    };
    state.counters["p50_ms"] = at(total, 50);
    state.counters["p99_ms"] = at(total, 99);
    state.counters["worst_ms"] = total.back();
    state.counters["draw_p50_ms"] = at(draw, 50);
    state.counters["draw_calls"] = draw_calls;
}

// Starts the scene, lets it settle for `skip` frames, then times `frames` frames. `each` runs before
// every frame from the first, with its number.
void scene_frames(benchmark::State& state, const std::string& name, const std::string& scene, int skip,
                  int frames, const std::function<void(Services&)>& prepare = {},
                  const std::function<void(App&, int)>& each = {}) {
    for (auto _ : state) {
        AppRun r(name);
        if (!r.ok()) return state.SkipWithError("no GL context");
        if (prepare) prepare(*r.services);
        r.app.scenes().change_scene(scene);
        auto run = [&](int from, int n) {
            for (int i = from; i < from + n; ++i) {
                if (each) each(r.app, i);
                r.app.advance(App::TICK);
            }
        };
        run(0, skip);
        r.frames.clear();
        r.max_draw_calls = 0;
        double cpu0 = process_cpu_seconds();
        run(skip, frames);
        double cpu = process_cpu_seconds() - cpu0;
        report_frames(state, r.frames, r.max_draw_calls);
        // On a busy machine the wall times mostly measure the wait for a core; this is the work itself.
        state.counters["cpu_ms_per_frame"] = cpu * 1000.0 / frames;
    }
}

// The logo film over its blurred cover, then the language picker of a first start.
void BM_FramesBoot(benchmark::State& state) {
    scene_frames(state, "boot", "scenes/boot", 2, 400);
}
BENCHMARK(BM_FramesBoot)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FramesMenu(benchmark::State& state) {
    scene_frames(state, "menu", "scenes/menu", 5, 300);
}
BENCHMARK(BM_FramesMenu)->Unit(benchmark::kMillisecond)->Iterations(1);

// A new game: the workshop with Pexo alone.
void BM_FramesWorkshop(benchmark::State& state) {
    scene_frames(state, "workshop", "scenes/game", 30, 300);
}
BENCHMARK(BM_FramesWorkshop)->Unit(benchmark::kMillisecond)->Iterations(1);

// An area in play with its tutorials seen, so the frame is the world and the HUD rather than a card.
std::function<void(Services&)> save_area(const char* area, int step, const Json& party, const Json& flags) {
    return [=](Services& s) {
        s.saves.set_setting("tutorials_seen", Tutorials::all_seen());
        Json st = GameManager::new_state();
        st["area"] = area;
        st["story"] = step;
        st["unlocked"] = party;
        st["flags"] = flags;
        s.game.state = st;
        s.game.save();
    };
}

void save_factory_six(Services& s) {
    Json st = GameManager::new_state();
    st["area"] = "factory";
    st["unlocked"] = SIX;
    s.game.state = st;
    s.game.save();
}

// The factory with all six members: the heaviest area there is.
void BM_FramesFactory(benchmark::State& state) {
    scene_frames(state, "factory", "scenes/game", 30, 300, save_factory_six);
}
BENCHMARK(BM_FramesFactory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with the tutorial cards seen: the six members in play.
void BM_FramesFactoryPlay(benchmark::State& state) {
    scene_frames(state, "factory_play", "scenes/game", 30, 300, [](Services& s) {
        s.saves.set_setting("tutorials_seen", Tutorials::all_seen());
        save_factory_six(s);
    });
}
BENCHMARK(BM_FramesFactoryPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

// The harbour town after chapter 1, at its first spawn: houses, townspeople, the sea behind.
void BM_FramesCity(benchmark::State& state) {
    scene_frames(state, "city", "scenes/game", 30, 300, save_area("city", 18, SIX, {{"city_intro", true}}));
}
BENCHMARK(BM_FramesCity)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FramesHarbor(benchmark::State& state) {
    scene_frames(state, "harbor", "scenes/game", 30, 300,
                 save_area("harbor", 20, SIX, {{"city_intro", true}}));
}
BENCHMARK(BM_FramesHarbor)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FramesPark(benchmark::State& state) {
    scene_frames(state, "park", "scenes/game", 30, 300, save_area("park", 20, SIX, {{"city_intro", true}}));
}
BENCHMARK(BM_FramesPark)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FramesRoof(benchmark::State& state) {
    scene_frames(state, "roof", "scenes/game", 30, 300, save_area("roof", 30, SIX, {{"city_intro", true}}));
}
BENCHMARK(BM_FramesRoof)->Unit(benchmark::kMillisecond)->Iterations(1);

// The factory boss fighting, its intro seen.
void BM_FramesBoss(benchmark::State& state) {
    scene_frames(state, "boss", "scenes/game", 30, 300,
                 save_area("boss", 13, Json::array({"orig", "tech", "sport"}), {{"boss_intro", true}}));
}
BENCHMARK(BM_FramesBoss)->Unit(benchmark::kMillisecond)->Iterations(1);

// A minigame over the park in play, opened at frame 30 as the story opens one and kept busy: the
// whole frame, the world and the HUD beneath included.
template <class T> void minigame_frames(benchmark::State& state, const char* id) {
    Handle<T> panel;
    bool to_the_end = false;
    auto each = [&panel, &to_the_end, id](App& app, int frame) {
        if (frame == 30) {
            auto* game = dynamic_cast<Game*>(app.tree().root());
            std::unique_ptr<MinigamePanel> made = Minigames::make(id);
            if (!game || !made) return;
            panel = made->template handle_as<T>();
            open_minigame(*game, std::move(made), [](MinigamePanel& m) { Minigames::start_default(m); }, {});
        }
        if (T* p = panel.get()) bench::play(*p, frame);
        if (frame == 359) to_the_end = panel.get() != nullptr;
    };
    scene_frames(state, std::string("mg_") + id, "scenes/game", 60, 300,
                 save_area("park", 20, SIX, {{"city_intro", true}}), each);
    // A round that ended before the last frame measured the scene without it for the rest.
    if (!to_the_end) state.counters["closed_early"] = 1;
}
void BM_FramesBasket(benchmark::State& state) {
    minigame_frames<BasketGame>(state, "basket");
}
BENCHMARK(BM_FramesBasket)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_FramesCafe(benchmark::State& state) {
    minigame_frames<CafeGame>(state, "cafe");
}
BENCHMARK(BM_FramesCafe)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_FramesSled(benchmark::State& state) {
    minigame_frames<SledGame>(state, "sled");
}
BENCHMARK(BM_FramesSled)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_FramesRaft(benchmark::State& state) {
    minigame_frames<RaftGame>(state, "raft");
}
BENCHMARK(BM_FramesRaft)->Unit(benchmark::kMillisecond)->Iterations(1);

enum class Cache { cold, read_ahead, warm };

// Building the factory with six members as the game scene does. Cold: no picture loaded yet; read
// ahead: the pictures the loading worker reads were decoded before (not timed), so the build only
// hands them to the GL; warm: every picture made before.
void area_build(benchmark::State& state, Cache cache) {
    OffscreenContext gl;
    if (!gl.ok()) return state.SkipWithError("no GL context");
    Control::set_viewport_size({1280, 720});
    Json s = GameManager::new_state();
    s["area"] = "factory";
    s["unlocked"] = SIX;
    auto build = [&s](std::vector<DecodedPicture>* read) {
        Tree tree;
        auto g = std::make_unique<Game>();
        g->state() = s;
        auto t0 = std::chrono::steady_clock::now();
        if (read) Texture::adopt(*read);
        tree.set_root(std::move(g));
        tree.frame(1.0f / 60.0f);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    if (cache == Cache::warm) build(nullptr);
    std::vector<double> ms;
    for (auto _ : state) {
        if (cache == Cache::warm) {
            ms.push_back(build(nullptr));
            continue;
        }
        Texture::clear_cache();
        std::vector<DecodedPicture> read;
        if (cache == Cache::read_ahead)
            for (const std::string& p : Game::pictures_for(s, 2))
                read.push_back(Texture::decode(p));
        ms.push_back(build(&read));
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    Texture::clear_cache();
}
void BM_AreaBuildCold(benchmark::State& state) {
    area_build(state, Cache::cold);
}
BENCHMARK(BM_AreaBuildCold)->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_AreaBuildReadAhead(benchmark::State& state) {
    area_build(state, Cache::read_ahead);
}
BENCHMARK(BM_AreaBuildReadAhead)->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_AreaBuildWarm(benchmark::State& state) {
    area_build(state, Cache::warm);
}
BENCHMARK(BM_AreaBuildWarm)->Unit(benchmark::kMillisecond)->Iterations(10);

// From nothing to the boot scene's first drawn frame: SDL, the window, the services (settings, sound
// bank, translations), the scene.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        AppRun r("startup");
        if (!r.ok()) return state.SkipWithError("no GL context");
        r.app.scenes().change_scene("scenes/boot");
        r.run(1);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace pexo
