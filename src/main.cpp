// The game's entry point: reads the runner's command line, starts the platform, registers the
// scenes, runs the loop and writes the dump.

#include "core/services.h"
#include "engine/app.h"
#include "engine/audio/audio_server.h"
#include "engine/files.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/renderer.h"
#include "engine/log.h"
#include "engine/os.h"
#include "engine/random.h"
#include "engine/runner.h"
#include "scenes/scene_registry.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace pexo;

namespace {
constexpr const char* APP_NAME = "pexo";
constexpr int FAILED_START = 1;
constexpr Color CLEAR_COLOR{0.07f, 0.08f, 0.11f, 1.0f};

// A bare file name has an empty parent path, which means the current folder and passes: "out.txt"
// is accepted, while "logs/out.txt" needs an existing folder "logs".
bool folder_exists_for(const std::string& file) {
    std::string folder = std::filesystem::path(file).parent_path().string();
    return folder.empty() || Files::is_dir(folder);
}

int bad_input(const std::string& message, bool with_usage) {
    std::fprintf(stderr, "pexo: %s\n", message.c_str());
    if (with_usage) std::fputs(Runner::usage().c_str(), stderr);
    return Runner::BAD_INPUT;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Parsed<RunnerOptions> parsed = Runner::parse_args(args);
    // Bad input returns from main before the window opens wherever it can be known that early; the
    // usage text is added for command-line mistakes and left out for bad files, folders and
    // scenes.
    if (!parsed.value) return bad_input(parsed.error, true);
    RunnerOptions opts = std::move(*parsed.value);
    if (opts.help) {
        std::fputs(Runner::usage().c_str(), stdout);
        return 0;
    }

    std::vector<ScriptEvent> script;
    if (!opts.input_script.empty()) {
        std::optional<std::string> text = Files::read_file(opts.input_script);
        if (!text) return bad_input("cannot read input script " + opts.input_script, false);
        Parsed<std::vector<ScriptEvent>> s = Runner::parse_script(*text, opts.input_script);
        if (!s.value) return bad_input(s.error, false);
        script = std::move(*s.value);
    }

    if (opts.headless) {
        // SDL reads these when its video and audio start, so they are set before app.init. The 1
        // replaces a value the environment already has.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    Os::set_user_args(opts.user_args);
    if (opts.mobile) Os::force_feature("mobile");
    Files::set_app_name(APP_NAME);
    if (!opts.data_dir.empty()) {
        if (!Files::make_dirs(opts.data_dir))
            return bad_input("cannot create data folder " + opts.data_dir, false);
        Files::set_user_dir(opts.data_dir);
    }
    // Output files are checked now rather than after a long run.
    for (const std::string* out : {&opts.dump, &opts.screenshot, &opts.frame_stats}) {
        if (!out->empty() && !folder_exists_for(*out)) return bad_input("no folder for " + *out, false);
    }
    // Headless runs replay exactly unless told otherwise.
    Rng::shared().set_seed(opts.seed       ? *opts.seed
                           : opts.headless ? 0
                                           : static_cast<uint64_t>(Os::unix_time()));

    // The game's scenes; demo scenes of src/app register themselves.
    register_scenes();
    std::string first_scene = opts.scene.empty() ? Scenes::BOOT_SCENE : opts.scene;
    if (!Scenes::has_scene(first_scene)) return bad_input("unknown scene " + first_scene, false);

    Os::install_quit_signals();
    App app;
    AppOptions app_opts;
    app_opts.headless = opts.headless;
    if (opts.window) {
        app_opts.window.width = (*opts.window)[0];
        app_opts.window.height = (*opts.window)[1];
    }
    if (!app.init(app_opts)) return FAILED_START;
    // A headless run waits for loads, so how fast the disk is does not decide in which frame a
    // scene appears.
    app.scenes().wait_loads = opts.headless;
    if (opts.safe_area) {
        // Given in logical units; the system reports insets in window points.
        Vec2 points = app.window().size(), logical = app.window().logical_size();
        // Both sizes describe the same window, so their ratio turns logical units into points: 800
        // points across 1600 logical units give 0.5, and an inset of 40 becomes 20. The horizontal
        // ratio serves all four sides; a logical width of 0 leaves the values unscaled.
        float k = logical.x > 0 ? points.x / logical.x : 1.0f;
        auto [l, t, r, b] = *opts.safe_area;
        Os::set_safe_area({l * k, t * k, r * k, b * k});
    }

    Renderer renderer;
    renderer.clear_color = CLEAR_COLOR;
    // A failed attach is logged and the run goes on, so logic and the dump still work without
    // graphics.
    if (!renderer.attach(app)) log_error("pexo: no GL, running without drawing");

    // Before the runner checks the script's actions: the services register the game's.
    Services services(app.tree(), app.input());

    Runner runner(opts, std::move(script), opts.input_script);
    if (std::string err = runner.check_actions(app.input()); !err.empty()) return bad_input(err, false);
    runner.watch_input(app.input());
    // Music fades run on the frame's time: simulated when headless, the wall clock otherwise.
    uint64_t last_ms = Os::ticks_msec();
    // The hook holds references to locals of main, among them runner, opts and last_ms, so they
    // have to stay alive until app.run returns. The scripted input of a frame is applied here,
    // before the frame's own work.
    app.set_frame_start_hook([&](int64_t frame) {
        runner.apply_frame(frame, app.input());
        if (runner.screenshot_due(frame)) app.request_screenshot(opts.screenshot);
        uint64_t now = Os::ticks_msec();
        double dt = opts.headless ? App::TICK : static_cast<double>(now - last_ms) / 1000.0;
        last_ms = now;
        if (AudioServer* audio = AudioServer::current()) audio->update(dt);
    });

    // The deleter closes the file on the early returns below; with no stats file the pointer stays
    // null and fclose is not called.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stats(nullptr, std::fclose);
    if (!opts.frame_stats.empty()) {
        stats.reset(std::fopen(opts.frame_stats.c_str(), "w"));
        if (!stats) {
            log_error("pexo: cannot write frame stats %s", opts.frame_stats.c_str());
            return FAILED_START;
        }
        std::fputs("# frame\tphysics_ms\tlogic_ms\tdraw_ms\ttotal_ms\n", stats.get());
        app.set_frame_end_hook([f = stats.get()](int64_t frame, const FrameTimes& t) {
            std::fprintf(f, "%lld\t%.3f\t%.3f\t%.3f\t%.3f\n", static_cast<long long>(frame), t.physics_ms,
                         t.logic_ms, t.draw_ms, t.total_ms);
        });
    }

    if (!app.scenes().change_scene(first_scene))
        return bad_input("scene " + first_scene + " failed to start", false);
    int code = app.run(opts.frames);
    if (stats) {
        // The hook keeps the raw file pointer, so it is removed before the file is closed.
        app.set_frame_end_hook({});
        bool ok = std::ferror(stats.get()) == 0;
        // Closing flushes the last buffered lines and can fail although ferror saw nothing. fclose
        // stands left of the && so that it runs even after an earlier error, and release keeps the
        // deleter from closing the file a second time.
        ok = std::fclose(stats.release()) == 0 && ok;
        if (!ok) {
            log_error("pexo: cannot write frame stats %s", opts.frame_stats.c_str());
            code = FAILED_START;
        }
    }
    // A nonzero code from Os replaces the one from the loop or the stats file. A failed screenshot
    // or dump is looked at afterwards and has the last word, and the dump is still tried when the
    // screenshot failed.
    if (Os::exit_code() != 0) code = Os::exit_code();
    if (app.screenshot_failed()) code = FAILED_START;
    if (!opts.dump.empty() && !Runner::write_dump(app, opts.dump)) code = FAILED_START;
    return code;
}
