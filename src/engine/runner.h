#pragma once
// The headless runner's command line, input scripts and the exit dump: the stable contract that
// tests, benchmarks and screenshots drive the game through.

#include "engine/handle.h"
#include "engine/input.h"
#include "engine/node.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pexo {

class App;

struct RunnerOptions {
    bool headless = false;
    bool help = false;
    std::optional<int64_t> frames; // quit after this many frames
    std::optional<uint64_t> seed;
    std::string scene; // empty: the boot scene
    std::string input_script;
    std::string dump;
    std::string data_dir;
    std::string screenshot;
    std::string frame_stats;                       // one tab-separated line of times per frame
    std::optional<int64_t> screenshot_frame;       // empty: the last of --frames, else the first
    std::vector<std::string> user_args;            // "--dev" and everything after "--"
    bool mobile = false;                           // the "mobile" feature tag on the desktop
    std::optional<std::array<float, 4>> safe_area; // left, top, right, bottom in logical units
    std::optional<std::array<int, 2>> window;      // window size in points
};

enum class ScriptOp { press, release, key_down, key_up, touch, back, suspend, pad_down, pad_up, stick };

struct ScriptEvent {
    int64_t frame = 0;
    ScriptOp op = ScriptOp::press;
    std::string action;    // press, release
    float strength = 1.0f; // press: 0..1 (from "axis")
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
    float stick = 0.0f; // left stick x, -1..1
    int finger = 0;
    TouchPhase phase = TouchPhase::down;
    Vec2 pos;
    int line = 0;
};

// A parse result: the value, or a message saying what was wrong and where.
template <class T> struct Parsed {
    std::optional<T> value;
    std::string error;
};

class Runner {
public:
    // Exit code for bad command lines, scripts and scene paths.
    static constexpr int BAD_INPUT = 2;

    static Parsed<RunnerOptions> parse_args(const std::vector<std::string>& args);
    static std::string usage();
    // Lines "<frame> press|release|tap <action>", "<frame> axis <action> <0..1>",
    // "<frame> key <name> down|up", "<frame> touch <finger> down|move|up <x> <y>", "<frame> back",
    // "<frame> suspend", "<frame> pad <button> down|up", "<frame> stick <-1..1>"; '#' starts a comment. A tap
    // releases on the next frame; an axis of 0 releases. Errors read "<file>:<line>: <what>".
    static Parsed<std::vector<ScriptEvent>> parse_script(std::string_view text, const std::string& file_name);

    Runner(RunnerOptions options, std::vector<ScriptEvent> script, std::string script_name);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    const RunnerOptions& options() const { return options_; }
    // The first script line naming an action that nothing registered, as an error message; empty when fine.
    std::string check_actions(const Input& input) const;
    // Feeds the events of the given frame (0-based) into input; call before that frame's physics ticks.
    void apply_frame(int64_t frame, Input& input);
    // True when the screenshot is due after drawing this frame.
    bool screenshot_due(int64_t frame) const;

    // Adds the dump key "input": the actions held at exit and how many back requests, suspends,
    // resumes and touch events came.
    void watch_input(Input& input);

    // The dump: the built-in keys plus every registered provider's key.
    static nlohmann::json make_dump(const App& app);
    static bool write_dump(const App& app, const std::string& path);

private:
    RunnerOptions options_;
    std::vector<ScriptEvent> script_;
    std::string script_name_;
    size_t next_ = 0;
    bool resume_pending_ = false;
    std::vector<Connection> watches_;
};

// Adds (or replaces) a key of the exit dump; the function runs once, when the dump is written.
// With an owner, the key is left out once the owner is freed, so the function may use the owner.
void add_dump_provider(const std::string& key, std::function<nlohmann::json()> provider);
void add_dump_provider(const std::string& key, Handle<Node> owner, std::function<nlohmann::json()> provider);
void remove_dump_provider(const std::string& key);

} // namespace pexo
