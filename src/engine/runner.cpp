/*
 * Turns a command line and an input script into checked data, plays the script into Input frame by
 * frame, and gathers the run's state as JSON. parse_args() and parse_script() return either a full
 * result or one error message. The sorted events then go to a Runner, where check_actions() can
 * reject unknown action names before apply_frame() plays them. Dump providers live in one
 * process-wide table, apart from any Runner, and make_dump() merges their output with the built-in
 * keys.
 */
#include "engine/runner.h"

#include "engine/app.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/random.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace pexo {

namespace {
// Text only: the options really accepted are the branches of parse_args(), so a new option has to
// be added in both places.
constexpr const char* USAGE = R"(usage: pexo [options] [-- user arguments]
  --headless              offscreen video, dummy audio, no vsync; one 1/60 s physics tick per frame
  --frames N              quit after N frames
  --seed N                seed of the shared random generator
  --scene PATH            start in this scene instead of the boot scene
  --input-script FILE     scripted input, lines "<frame> press|release|tap <action>",
                          "<frame> axis <action> <0..1>", "<frame> key <name> down|up",
                          "<frame> touch <finger> down|move|up <x> <y>", "<frame> back",
                          "<frame> suspend", "<frame> pad <button> down|up",
                          "<frame> stick <-1..1>"; '#' starts a comment
  --dump FILE             write the run's state as JSON at exit
  --data-dir DIR          per-user data folder for this run
  --screenshot FILE[:N]   save the picture after frame N (default: the last frame)
  --frame-stats FILE      write each frame's physics, logic, draw and total ms, tab-separated
  --dev                   developer mode (passed on to the game)
  --mobile                run as on a phone (the "mobile" feature: safe area, vibration)
  --safe-area L,T,R,B     simulated screen insets in logical units (with --mobile)
  --window WxH            window size in points (default 1280x720)
  --help                  this text
)";

// The owned flag tells a provider registered without an owner from one whose owner is gone. Both
// have an empty handle, but only the second is skipped by make_dump().
struct Provider {
    std::function<nlohmann::json()> fn;
    Handle<Node> owner;
    bool owned = false;
};

// A function-local static is built on first use, so providers can be registered even during static
// initialization. The map keeps one provider per key, in key order.
std::map<std::string, Provider>& providers() {
    static std::map<std::string, Provider> p;
    return p;
}

// Succeeds only when the whole text is one number that fits T: "12x", " 12", "+12" and the empty
// string fail, as does "-1" for an unsigned T. After "12x" the output already holds 12, so callers
// must not use it on failure.
template <class T> bool parse_number(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// from_chars also accepts "inf" and "nan", so callers have to check the range or finiteness of the
// result themselves.
bool parse_float(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Exactly n numbers separated by sep.
bool parse_floats(std::string_view s, char sep, float* out, size_t n) {
    // The last field takes all the text that is left, so a surplus separator fails there: for n =
    // 4, "1,2,3,4,5" leaves "4,5", which is not a number. Too few fields fail earlier, when no
    // separator is found.
    for (size_t i = 0; i < n; ++i) {
        size_t at = i + 1 < n ? s.find(sep) : s.size();
        if (at == std::string_view::npos || !parse_float(s.substr(0, at), out[i])) return false;
        s = i + 1 < n ? s.substr(at + 1) : std::string_view{};
    }
    return true;
}

// Far past any run (about 530 years at 60 fps), and far enough from the int64 limit that
// "frame + 1" cannot overflow.
constexpr int64_t MAX_SCRIPT_FRAME = 1'000'000'000'000;
// Echoes of bad input are cut: a line of a megabyte would bury the message.
constexpr size_t MAX_ECHO = 200;

std::string shown(std::string_view text) {
    if (text.size() <= MAX_ECHO) return std::string(text);
    return std::string(text.substr(0, MAX_ECHO)) + "...";
}

// The words are views into the caller's text and are valid only as long as it is. Carriage returns
// count as blanks, so scripts with Windows line ends parse the same.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}
} // namespace

std::string Runner::usage() {
    return USAGE;
}

// Expects the arguments without the program name, which would be refused as an unknown option. The
// first error ends the parse; when a single-value option is repeated, the later one wins.
Parsed<RunnerOptions> Runner::parse_args(const std::vector<std::string>& args) {
    RunnerOptions o;
    auto fail = [](std::string msg) { return Parsed<RunnerOptions>{std::nullopt, std::move(msg)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i onto it, so the loop does not
        // read the value again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--") {
            // Everything after "--" is passed on untouched, even words that match the runner's own
            // options.
            o.user_args.insert(o.user_args.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this flag, so a bad option later in the line still gives an
            // error instead of the help text.
            o.help = true;
        } else if (a == "--dev") {
            o.user_args.push_back(a);
        } else if (a == "--mobile") {
            o.mobile = true;
        } else if (a == "--safe-area") {
            std::array<float, 4> ins{};
            if (!value(v) || !parse_floats(v, ',', ins.data(), ins.size()))
                return fail("--safe-area needs L,T,R,B (four numbers >= 0)");
            // The test is written as !(f >= 0) because a NaN fails every comparison; f < 0 would
            // let it through.
            for (float f : ins)
                if (!(f >= 0.0f) || !std::isfinite(f))
                    return fail("--safe-area needs L,T,R,B (four numbers >= 0)");
            o.safe_area = ins;
        } else if (a == "--window") {
            std::array<float, 2> wh{};
            // The size is read as floats, so the comparison with floor() is what demands whole
            // numbers. It also stops a NaN, which passes all four range tests but is unequal to
            // itself.
            if (!value(v) || !parse_floats(v, 'x', wh.data(), wh.size()) || wh[0] < 64 || wh[1] < 64 ||
                wh[0] > 8192 || wh[1] > 8192 || wh[0] != std::floor(wh[0]) || wh[1] != std::floor(wh[1]))
                return fail("--window needs WxH, whole numbers from 64 to 8192");
            o.window = std::array<int, 2>{static_cast<int>(wh[0]), static_cast<int>(wh[1])};
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v) || !parse_number(v, n) || n < 0) return fail("--frames needs a whole number >= 0");
            o.frames = n;
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!value(v) || !parse_number(v, n)) return fail("--seed needs a whole number >= 0");
            o.seed = n;
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene path");
        } else if (a == "--input-script") {
            if (!value(o.input_script) || o.input_script.empty()) return fail("--input-script needs a file");
        } else if (a == "--dump") {
            if (!value(o.dump) || o.dump.empty()) return fail("--dump needs a file");
        } else if (a == "--frame-stats") {
            if (!value(o.frame_stats) || o.frame_stats.empty()) return fail("--frame-stats needs a file");
        } else if (a == "--data-dir") {
            if (!value(o.data_dir) || o.data_dir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs FILE or FILE:FRAME");
            // A trailing ":<digits>" is the frame; any other colon belongs to the file name.
            auto colon = v.rfind(':');
            int64_t n = 0;
            // "shot.png:30" gives file "shot.png" and frame 30, while in "C:/shot.png" the text
            // after the colon is no number and the whole string stays the name. "shot.png:-1" does
            // parse as a number, so it is refused below instead of becoming a file name.
            if (colon != std::string::npos && parse_number(std::string_view(v).substr(colon + 1), n)) {
                if (n < 0) return fail("--screenshot frame must be >= 0");
                o.screenshot = v.substr(0, colon);
                o.screenshot_frame = n;
                if (o.screenshot.empty()) return fail("--screenshot needs a file name");
            } else {
                o.screenshot = v;
            }
        } else {
            return fail("unknown option: " + shown(a));
        }
    }
    // A screenshot that can never be taken is a mistake in the command line, not a quiet no-op.
    if (o.screenshot_frame && o.frames && *o.screenshot_frame >= *o.frames)
        return fail("--screenshot frame " + std::to_string(*o.screenshot_frame) + " is not below --frames " +
                    std::to_string(*o.frames));
    return {std::move(o), {}};
}

// Stops at the first bad line and reports it as "file:line: reason". On success the events are in
// the ascending frame order that apply_frame() relies on.
Parsed<std::vector<ScriptEvent>> Runner::parse_script(std::string_view text, const std::string& file_name) {
    std::vector<ScriptEvent> events;
    int line_no = 0;
    size_t pos = 0;
    // The <= lets a last line without a newline be read, and setting pos to size + 1 then ends the
    // loop. A text that ends in a newline yields one more empty line, which is skipped below.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++line_no;
        auto fail = [&](const std::string& what) {
            return Parsed<std::vector<ScriptEvent>>{std::nullopt,
                                                    file_name + ":" + std::to_string(line_no) + ": " + what};
        };
        // The cut comes before the split into words, so a '#' starts a comment even in the middle
        // of a word.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = split_words(line);
        if (w.empty()) continue;

        ScriptEvent ev;
        // Kept so that check_actions(), which runs after the text has been parsed, can still name
        // the line.
        ev.line = line_no;
        if (!parse_number(w[0], ev.frame) || ev.frame < 0)
            return fail("expected a frame number, got '" + shown(w[0]) + "'");
        // Lines past --frames stay valid: one script serves runs of different lengths.
        if (ev.frame > MAX_SCRIPT_FRAME)
            return fail("frame " + shown(w[0]) + " is past the last possible frame " +
                        std::to_string(MAX_SCRIPT_FRAME));
        if (w.size() < 2) return fail("missing command after the frame number");
        std::string_view cmd = w[1];
        if (cmd == "press" || cmd == "release" || cmd == "tap") {
            if (w.size() != 3) return fail(std::string(cmd) + " takes one action name");
            ev.op = cmd == "release" ? ScriptOp::release : ScriptOp::press;
            ev.action = std::string(w[2]);
            if (cmd == "tap") {
                // A tap on frame 10 becomes a press on 10 and a release on 11, both with the same
                // line number. The copy has to be made before ev is moved into the list. If a
                // later line presses the same action on frame 11, the stable sort puts this
                // release first and the new press holds.
                ScriptEvent up = ev;
                up.op = ScriptOp::release;
                up.frame = ev.frame + 1;
                events.push_back(std::move(ev));
                events.push_back(std::move(up));
                continue;
            }
        } else if (cmd == "axis") {
            if (w.size() != 4) return fail("expected: axis <action> <strength 0..1>");
            ev.action = std::string(w[2]);
            // Negating the whole range test also rejects NaN, which would slip past separate < 0
            // and > 1 tests.
            if (!parse_float(w[3], ev.strength) || !(ev.strength >= 0.0f && ev.strength <= 1.0f))
                return fail("axis strength must be a number from 0 to 1, got '" + shown(w[3]) + "'");
            // There is no axis operation of its own: strength 0.4 is a press at 0.4 and strength 0
            // is a release. That is why check_actions() covers axis lines too.
            ev.op = ev.strength > 0.0f ? ScriptOp::press : ScriptOp::release;
        } else if (cmd == "key") {
            if (w.size() != 4 || (w[3] != "down" && w[3] != "up"))
                return fail("expected: key <name> down|up");
            // SDL needs a null-terminated string, which a view into the script is not, hence the
            // copy.
            std::string name(w[2]);
            ev.key = SDL_GetScancodeFromName(name.c_str());
            if (ev.key == SDL_SCANCODE_UNKNOWN) return fail("unknown key name '" + shown(name) + "'");
            ev.op = w[3] == "down" ? ScriptOp::key_down : ScriptOp::key_up;
        } else if (cmd == "touch") {
            if (w.size() != 6) return fail("expected: touch <finger> down|move|up <x> <y>");
            if (!parse_number(w[2], ev.finger) || ev.finger < 0)
                return fail("bad finger index '" + shown(w[2]) + "'");
            if (w[3] == "down")
                ev.phase = TouchPhase::down;
            else if (w[3] == "move")
                ev.phase = TouchPhase::move;
            else if (w[3] == "up")
                ev.phase = TouchPhase::up;
            else
                return fail("touch phase must be down, move or up");
            // Positions need only be finite; points outside the window are accepted.
            if (!parse_float(w[4], ev.pos.x) || !parse_float(w[5], ev.pos.y) || !std::isfinite(ev.pos.x) ||
                !std::isfinite(ev.pos.y))
                return fail("bad touch position");
            ev.op = ScriptOp::touch;
        } else if (cmd == "pad") {
            if (w.size() != 4 || (w[3] != "down" && w[3] != "up"))
                return fail("expected: pad <button> down|up");
            std::string name(w[2]);
            ev.button = SDL_GameControllerGetButtonFromString(name.c_str());
            if (ev.button == SDL_CONTROLLER_BUTTON_INVALID)
                return fail("unknown pad button '" + shown(name) +
                            "' (a, b, x, y, start, back, dpleft, ...)");
            ev.op = w[3] == "down" ? ScriptOp::pad_down : ScriptOp::pad_up;
        } else if (cmd == "stick") {
            if (w.size() != 3 || !parse_float(w[2], ev.stick) || !(ev.stick >= -1.0f && ev.stick <= 1.0f))
                return fail("expected: stick <-1..1>");
            ev.op = ScriptOp::stick;
        } else if (cmd == "back" || cmd == "suspend") {
            if (w.size() != 2) return fail(std::string(cmd) + " takes no arguments");
            ev.op = cmd == "back" ? ScriptOp::back : ScriptOp::suspend;
        } else {
            return fail("unknown command '" + shown(cmd) + "'");
        }
        events.push_back(std::move(ev));
    }
    // Lines may come in any order; equal frames keep their file order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return {std::move(events), {}};
}

// The script must already be sorted by frame, as parse_script() returns it. The name is used only
// in the messages of check_actions().
Runner::Runner(RunnerOptions options, std::vector<ScriptEvent> script, std::string script_name)
    : options_(std::move(options)), script_(std::move(script)), script_name_(std::move(script_name)) {}

Runner::~Runner() {
    for (Connection& c : watches_)
        c.disconnect();
    // disconnect() leaves the list filled, so a non-empty list means watch_input() ran. Without
    // this test, a Runner that never watched would remove an "input" provider it did not add. The
    // removal matters because that provider holds a raw pointer to the Input.
    if (!watches_.empty()) remove_dump_provider("input");
}

// Returns an empty string when every action is known. Otherwise it names the first unknown one in
// frame order, which need not be the first in the file.
std::string Runner::check_actions(const Input& input) const {
    for (const ScriptEvent& ev : script_) {
        if ((ev.op == ScriptOp::press || ev.op == ScriptOp::release) && !input.has_action(ev.action))
            return script_name_ + ":" + std::to_string(ev.line) + ": unknown action '" + shown(ev.action) +
                   "'";
    }
    return {};
}

// Call this with frame numbers that do not go down. next_ only moves forward, so each event is
// played once, and the <= test makes up for frames that were skipped: a call for frame 12 also
// plays what is left from 10 and 11.
void Runner::apply_frame(int64_t frame, Input& input) {
    // Resuming comes before this frame's events. After a suspend on frame 10, the next call first
    // resumes and then plays its own lines, so a second suspend there starts from a resumed state.
    if (resume_pending_) {
        resume_pending_ = false;
        input.resume();
    }
    while (next_ < script_.size() && script_[next_].frame <= frame) {
        const ScriptEvent& ev = script_[next_++];
        switch (ev.op) {
        case ScriptOp::press:
            input.action_press(ev.action, ev.strength);
            break;
        case ScriptOp::release:
            input.action_release(ev.action);
            break;
        case ScriptOp::key_down:
        case ScriptOp::key_up: {
            // Keys go through handle_event() as SDL events. The script stores only the physical
            // key, so the symbol is looked up in the current keyboard layout. Zeroing the event
            // leaves the repeat count and modifiers empty.
            SDL_Event e{};
            e.type = ev.op == ScriptOp::key_down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = ev.op == ScriptOp::key_down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = ev.key;
            e.key.keysym.sym = SDL_GetKeyFromScancode(ev.key);
            input.handle_event(e);
            break;
        }
        case ScriptOp::touch:
            input.inject_touch(ev.finger, ev.phase, ev.pos);
            break;
        case ScriptOp::pad_down:
        case ScriptOp::pad_up: {
            // As the first pad would send it.
            SDL_Event e{};
            e.type = ev.op == ScriptOp::pad_down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.button = static_cast<Uint8>(ev.button);
            e.cbutton.state = ev.op == ScriptOp::pad_down ? SDL_PRESSED : SDL_RELEASED;
            input.handle_event(e);
            break;
        }
        case ScriptOp::stick: {
            SDL_Event e{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
            // The axis range is lopsided, -32768 to 32767, so each side has its own scale: -1
            // gives -32768, 1 gives 32767 and 0.5 gives 16384. One factor of 32768 would overflow
            // at 1. No centring event follows by itself; a script needs a "stick 0" line for that.
            e.caxis.value = static_cast<Sint16>(std::lround(ev.stick * (ev.stick < 0 ? 32768.0f : 32767.0f)));
            input.handle_event(e);
            break;
        }
        case ScriptOp::back:
            input.request_back();
            break;
        case ScriptOp::suspend:
            // The app comes back on the next frame, as after a short trip to the home screen.
            input.suspend();
            resume_pending_ = true;
            break;
        }
    }
}

void Runner::watch_input(Input& input) {
    struct Counts {
        int back = 0, suspends = 0, resumes = 0, touches = 0;
    };
    // The counters are shared by the four handlers and the dump provider, so they live until the
    // last of these is dropped, however long this call's scope lasts.
    auto counts = std::make_shared<Counts>();
    watches_.push_back(input.back_requested.connect({}, [counts] { ++counts->back; }));
    watches_.push_back(input.suspended.connect({}, [counts] { ++counts->suspends; }));
    watches_.push_back(input.resumed.connect({}, [counts] { ++counts->resumes; }));
    watches_.push_back(input.touch.connect({}, [counts](const TouchEvent&) { ++counts->touches; }));
    Input* in = &input;
    // The Input is captured by plain pointer, so it must still exist whenever a dump is made,
    // until the destructor removes this provider.
    add_dump_provider("input", [in, counts] {
        return nlohmann::json{{"pressed", in->pressed_actions()},
                              {"back_requests", counts->back},
                              {"suspends", counts->suspends},
                              {"resumes", counts->resumes},
                              {"touches", counts->touches}};
    });
}

// Frames count from 0, so with --frames 60 and no explicit number the picture is due on frame 59.
// With --frames 0 the target is -1, which no frame matches.
bool Runner::screenshot_due(int64_t frame) const {
    if (options_.screenshot.empty()) return false;
    if (options_.screenshot_frame) return *options_.screenshot_frame == frame;
    // Without a frame number: the last frame of a counted run, else the first.
    return options_.frames ? frame == *options_.frames - 1 : frame == 0;
}

nlohmann::json Runner::make_dump(const App& app) {
    nlohmann::json d = nlohmann::json::object();
    for (auto& [key, p] : providers()) {
        // An empty function would throw when called, so it is skipped, as is a provider whose
        // owner no longer exists. A provider must not remove its own key while it runs, because
        // the loop is standing on that map entry.
        if (!p.fn || (p.owned && !p.owner)) continue;
        // Catching per provider means one failure costs only its own key, and the rest of the dump
        // is still written.
        try {
            d[key] = p.fn();
        } catch (const std::exception& ex) {
            log_error("runner: dump provider %s failed: %s", key.c_str(), ex.what());
        } catch (...) {
            log_error("runner: dump provider %s failed", key.c_str());
        }
    }
    // The built-in keys come last so no provider can hide them.
    d["frame"] = app.frame_count();
    d["scene"] = app.scenes().current_scene_path();
    d["time_scale"] = app.tree().time_scale;
    d["paused"] = app.tree().paused;
    d["nodes"] = app.tree().node_count();
    d["errors"] = error_count();
    // Together with the input script, the seed is what a run needs to draw the same shared random
    // sequence again.
    d["seed"] = Rng::shared().seed();
    return d;
}

bool Runner::write_dump(const App& app, const std::string& path) {
    if (Files::write_file_atomic(path, make_dump(app).dump(2) + "\n")) return true;
    log_error("runner: cannot write dump %s", path.c_str());
    return false;
}

// Registering a key again replaces the earlier provider, with or without an owner.
void add_dump_provider(const std::string& key, std::function<nlohmann::json()> provider) {
    providers()[key] = Provider{std::move(provider), {}, false};
}

// Once the owner is gone the provider is no longer called, but its entry stays in the table until
// the key is removed or replaced.
void add_dump_provider(const std::string& key, Handle<Node> owner, std::function<nlohmann::json()> provider) {
    providers()[key] = Provider{std::move(provider), owner, true};
}

// Removing a key that is not registered does nothing.
void remove_dump_provider(const std::string& key) {
    providers().erase(key);
}

} // namespace pexo
