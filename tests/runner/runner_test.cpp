// The runner's contract: flag parsing, input scripts, and real headless runs of the game executable.

#include "engine/app.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/runner.h"

#include <array>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace pexo {
namespace {

// ---- flags ----

struct FlagCase {
    // Becomes the suffix of the gtest name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    std::vector<std::string> args;
    const char* error; // substring of the message; null when the line is good
};

class RunnerFlagTest : public ::testing::TestWithParam<FlagCase> {};

// Handles good and bad lines in one body: a null error means the parse must yield a value,
// anything else means it must yield none and a message containing the given text.
TEST_P(RunnerFlagTest, BadValuesAreRefusedWithAMessage) {
    Parsed<RunnerOptions> p = Runner::parse_args(GetParam().args);
    if (!GetParam().error) {
        EXPECT_TRUE(p.value) << p.error;
        return;
    }
    ASSERT_FALSE(p.value);
    EXPECT_NE(p.error.find(GetParam().error), std::string::npos) << p.error;
}

// The edge rows come in pairs or sit one step past a limit. With --frames 10 the run has frames 0
// to 9, so a screenshot at 10 is refused and one at 9 is accepted. The seed 18446744073709551616
// is 2 to the 64th, one more than an unsigned 64-bit number holds.
INSTANTIATE_TEST_SUITE_P(
    RunnerTest, RunnerFlagTest,
    ::testing::Values(
        FlagCase{"none", {}, nullptr}, FlagCase{"unknown", {"--fast"}, "unknown option: --fast"},
        FlagCase{"stray_word", {"boot"}, "unknown option: boot"},
        FlagCase{"frames_missing", {"--frames"}, "--frames"},
        FlagCase{"frames_negative", {"--frames", "-3"}, "--frames"},
        FlagCase{"frames_word", {"--frames", "ten"}, "--frames"},
        FlagCase{"frames_trailing", {"--frames", "10x"}, "--frames"},
        FlagCase{"frames_takes_next_flag", {"--frames", "--headless"}, "--frames"},
        FlagCase{"seed_negative", {"--seed", "-1"}, "--seed"},
        FlagCase{"seed_too_big", {"--seed", "18446744073709551616"}, "--seed"},
        FlagCase{"scene_missing", {"--scene"}, "--scene"},
        FlagCase{"scene_empty", {"--scene", ""}, "--scene"},
        FlagCase{"script_missing", {"--input-script"}, "--input-script"},
        FlagCase{"dump_missing", {"--dump"}, "--dump"},
        FlagCase{"data_dir_missing", {"--data-dir"}, "--data-dir"},
        FlagCase{"frame_stats_missing", {"--frame-stats"}, "--frame-stats"},
        FlagCase{"screenshot_no_file", {"--screenshot", ":5"}, "--screenshot"},
        FlagCase{
            "screenshot_negative_frame", {"--screenshot", "s.png:-1"}, "--screenshot frame must be >= 0"},
        FlagCase{"screenshot_after_the_end",
                 {"--frames", "10", "--screenshot", "s.png:10"},
                 "--screenshot frame 10 is not below --frames 10"},
        FlagCase{"screenshot_last_frame", {"--frames", "10", "--screenshot", "s.png:9"}, nullptr},
        FlagCase{"safe_area_three", {"--safe-area", "1,2,3"}, "--safe-area"},
        FlagCase{"safe_area_five", {"--safe-area", "1,2,3,4,5"}, "--safe-area"},
        FlagCase{"safe_area_negative", {"--safe-area", "0,-1,0,0"}, "--safe-area"},
        FlagCase{"safe_area_nan", {"--safe-area", "0,nan,0,0"}, "--safe-area"},
        FlagCase{"window_no_x", {"--window", "1280"}, "--window"},
        FlagCase{"window_tiny", {"--window", "10x10"}, "--window"},
        FlagCase{"window_fraction", {"--window", "1280.5x720"}, "--window"},
        FlagCase{"window_missing", {"--window"}, "--window"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets each field to a value unlike the others, so an option stored in the wrong field shows up.
// The "--" ends option parsing: the second "--frames x" must neither replace 120 nor be refused as
// a bad number.
TEST(RunnerTest, EveryFlagLandsInItsField) {
    Parsed<RunnerOptions> p = Runner::parse_args({"--headless",
                                                  "--frames",
                                                  "120",
                                                  "--seed",
                                                  "7",
                                                  "--scene",
                                                  "scenes/menu",
                                                  "--input-script",
                                                  "in.txt",
                                                  "--dump",
                                                  "out.json",
                                                  "--data-dir",
                                                  "/tmp/d",
                                                  "--frame-stats",
                                                  "f.tsv",
                                                  "--screenshot",
                                                  "C:shot.png:30",
                                                  "--dev",
                                                  "--mobile",
                                                  "--safe-area",
                                                  "90,0,12.5,20",
                                                  "--window",
                                                  "2340x1080",
                                                  "--",
                                                  "--frames",
                                                  "x"});
    ASSERT_TRUE(p.value) << p.error;
    const RunnerOptions& o = *p.value;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.scene, "scenes/menu");
    EXPECT_EQ(o.input_script, "in.txt");
    EXPECT_EQ(o.dump, "out.json");
    EXPECT_EQ(o.data_dir, "/tmp/d");
    EXPECT_EQ(o.frame_stats, "f.tsv");
    EXPECT_EQ(o.screenshot, "C:shot.png"); // only a trailing number is a frame
    EXPECT_EQ(o.screenshot_frame, 30);
    // --dev is passed on to the game's own arguments and comes first, followed by what stood after
    // "--", in the order given.
    EXPECT_EQ(o.user_args, (std::vector<std::string>{"--dev", "--frames", "x"}));
    EXPECT_TRUE(o.mobile);
    EXPECT_EQ(o.safe_area, (std::array<float, 4>{90, 0, 12.5f, 20}));
    EXPECT_EQ(o.window, (std::array<int, 2>{2340, 1080}));

    // The text after the colon is no number, so the whole word stays the file name and the frame
    // stays unset. Together with "C:shot.png:30" above this pins the split to the last colon, and
    // just when digits follow it.
    Parsed<RunnerOptions> plain = Runner::parse_args({"--screenshot", "a:b.png"});
    ASSERT_TRUE(plain.value);
    EXPECT_EQ(plain.value->screenshot, "a:b.png");
    EXPECT_FALSE(plain.value->screenshot_frame);
}

// ---- input scripts ----

struct ScriptCase {
    // Suffix of the gtest name, under the same rules as in the flag table.
    const char* name;
    const char* text;
    const char* error; // full message for file "s.txt"
};

class RunnerScriptTest : public ::testing::TestWithParam<ScriptCase> {};

// Compares the whole message, not a part of it, so rewording an error in the parser means changing
// the table too. The file name given to parse_script is just a label for the message; the script
// comes in as text.
TEST_P(RunnerScriptTest, BadLinesNameFileAndLine) {
    Parsed<std::vector<ScriptEvent>> p = Runner::parse_script(GetParam().text, "s.txt");
    ASSERT_FALSE(p.value);
    EXPECT_EQ(p.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    RunnerTest, RunnerScriptTest,
    ::testing::Values(
        ScriptCase{"no_frame", "press jump", "s.txt:1: expected a frame number, got 'press'"},
        ScriptCase{"negative_frame", "# c\n-1 back", "s.txt:2: expected a frame number, got '-1'"},
        ScriptCase{"no_command", "\n\n4", "s.txt:3: missing command after the frame number"},
        ScriptCase{"unknown_command", "1 jump", "s.txt:1: unknown command 'jump'"},
        ScriptCase{"press_two_names", "1 press a b", "s.txt:1: press takes one action name"},
        ScriptCase{"tap_no_name", "1 tap", "s.txt:1: tap takes one action name"},
        ScriptCase{"key_bad_name", "1 key Nokey down", "s.txt:1: unknown key name 'Nokey'"},
        ScriptCase{"key_bad_state", "1 key Space held", "s.txt:1: expected: key <name> down|up"},
        ScriptCase{"touch_short", "1 touch 0 down 5",
                   "s.txt:1: expected: touch <finger> down|move|up <x> <y>"},
        ScriptCase{"touch_bad_finger", "1 touch -1 down 5 5", "s.txt:1: bad finger index '-1'"},
        ScriptCase{"touch_bad_phase", "1 touch 0 hold 5 5", "s.txt:1: touch phase must be down, move or up"},
        ScriptCase{"touch_bad_pos", "1 touch 0 up 5 y", "s.txt:1: bad touch position"},
        ScriptCase{"axis_too_big", "1 axis move 1.5",
                   "s.txt:1: axis strength must be a number from 0 to 1, got '1.5'"},
        ScriptCase{"axis_nan", "1 axis move nan",
                   "s.txt:1: axis strength must be a number from 0 to 1, got 'nan'"},
        ScriptCase{"back_with_arg", "1 back now", "s.txt:1: back takes no arguments"},
        ScriptCase{"tap_at_the_int64_limit", "9223372036854775807 tap jump",
                   "s.txt:1: frame 9223372036854775807 is past the last possible frame 1000000000000"},
        ScriptCase{"frame_one_past_the_bound", "1000000000001 back",
                   "s.txt:1: frame 1000000000001 is past the last possible frame 1000000000000"},
        ScriptCase{"touch_nan", "1 touch 0 down nan 5", "s.txt:1: bad touch position"},
        ScriptCase{"touch_infinite", "1 touch 0 move 5 -inf", "s.txt:1: bad touch position"},
        ScriptCase{"touch_overflowing", "1 touch 0 up 1e39 5", "s.txt:1: bad touch position"},
        ScriptCase{"pad_bad_button", "1 pad z down",
                   "s.txt:1: unknown pad button 'z' (a, b, x, y, start, back, dpleft, ...)"},
        ScriptCase{"pad_bad_state", "1 pad a held", "s.txt:1: expected: pad <button> down|up"},
        ScriptCase{"stick_too_far", "1 stick -1.5", "s.txt:1: expected: stick <-1..1>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one script through the whole path: text to sorted events, events through the Runner into
// Input, and from there to held actions and signals.
TEST(RunnerTest, ScriptsSortByFrameAndFeedTheInputSeam) {
    // Out of order on purpose, with a trailing comment, a Windows line ending and a leading tab,
    // which the parser has to accept.
    const char* text = "# a comment line\n"
                       "5 release jump   # trailing comment\r\n"
                       "2 press jump\n"
                       "\t3 key F down\n"
                       "3 tap dash\n"
                       "6 axis right 0.25\n"
                       "7 touch 1 down 10.5 20\n"
                       "8 back\n"
                       "9 suspend\n"
                       "10 pad start down\n"
                       "11 pad start up\n"
                       "11 stick -1\n";
    Parsed<std::vector<ScriptEvent>> p = Runner::parse_script(text, "s.txt");
    ASSERT_TRUE(p.value) << p.error;
    std::vector<int64_t> frames;
    for (const ScriptEvent& e : *p.value)
        frames.push_back(e.frame);
    // Eleven commands give twelve events, because "3 tap dash" becomes a press on 3 and a release
    // on 4. The release is sorted in among the others, ahead of the jump release on 5.
    EXPECT_EQ(frames, (std::vector<int64_t>{2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11}));

    Input input;
    for (const char* a : {"jump", "dash", "right", "fire"})
        input.add_action(a);
    // The script's key, pad and stick commands name devices, not actions, so they show up as held
    // actions through these bindings. "menu" and "left" are bound without add_action and still
    // appear below.
    input.bind_key("fire", SDL_SCANCODE_F);
    input.bind_pad_button("menu", SDL_CONTROLLER_BUTTON_START);
    input.bind_pad_axis("left", SDL_CONTROLLER_AXIS_LEFTX, -1);
    int back = 0, suspends = 0, resumes = 0;
    std::vector<TouchEvent> touches;
    auto c1 = input.back_requested.connect({}, [&] { ++back; });
    auto c2 = input.suspended.connect({}, [&] { ++suspends; });
    auto c3 = input.resumed.connect({}, [&] { ++resumes; });
    auto c4 = input.touch.connect({}, [&](const TouchEvent& t) { touches.push_back(t); });
    // Takes the events out of p, which is why the frame numbers were copied beforehand.
    Runner runner({}, std::move(*p.value), "s.txt");
    // An empty string means that the actions named in the script are known to this Input.
    EXPECT_EQ(runner.check_actions(input), "");

    std::vector<std::vector<std::string>> held;
    // Applies each frame in order and takes a snapshot right after it, so held[f] is the state
    // once frame f's events are in. Frames 0 and 1 have no events and must leave the input
    // untouched.
    for (int f = 0; f <= 11; ++f) {
        runner.apply_frame(f, input);
        held.push_back(input.pressed_actions());
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(held[1], V{});
    EXPECT_EQ(held[2], V{"jump"});
    // Three sources at once: jump still held from frame 2, fire through the F key binding, and
    // dash from the tap. The expected list is in alphabetical order, not in the order of pressing.
    EXPECT_EQ(held[3], (V{"dash", "fire", "jump"}));
    EXPECT_EQ(held[4], (V{"fire", "jump"})); // the tap let go on the next frame
    EXPECT_EQ(held[5], V{"fire"});
    // A strength of 0.25 is enough to count as held.
    EXPECT_EQ(held[6], (V{"fire", "right"}));
    // Read after the loop, so this is the strength after frame 11 and not the 0.25 set on frame 6.
    EXPECT_FLOAT_EQ(input.strength("right"), 0.0f); // released by the suspend
    EXPECT_EQ(held[9], V{});                        // suspending lets go of everything
    EXPECT_EQ(held[10], V{"menu"});                 // as a pad would press it
    // On frame 11 the start button goes up and the stick goes to -1, so menu drops out as left
    // comes in.
    EXPECT_EQ(held[11], V{"left"});
    // The binding's direction is -1, so a stick at -1 is full strength in that direction and reads
    // as +1.
    EXPECT_FLOAT_EQ(input.strength("left"), 1.0f);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].finger, 1);
    EXPECT_EQ(touches[0].pos, (Vec2{10.5f, 20.0f}));
    // One "suspend" line must give both signals, one suspended and one resumed; the script has no
    // command line for the resume.
    EXPECT_EQ((std::vector<int>{back, suspends, resumes}), (std::vector<int>{1, 1, 1}));
}

// Covers the two ends of what the parser takes: the highest frame number, and bad lines far longer
// than a message should be.
TEST(RunnerTest, ScriptLimits) {
    // The last possible frame itself is fine, its tap releasing one frame later.
    Parsed<std::vector<ScriptEvent>> last = Runner::parse_script("1000000000000 tap jump", "s.txt");
    ASSERT_TRUE(last.value) << last.error;
    // The bound applies to the number written in the script. The release that a tap adds may lie
    // one past it, at 1000000000001.
    EXPECT_EQ(last.value->back().frame, 1000000000001);
    // A huge bad line is not echoed whole.
    for (std::string line : {std::string(100000, '7') + "x press a", "1 " + std::string(100000, 'q')}) {
        // The first line fails on its frame number and the second on its command, so both messages
        // that quote the script's text are checked for length.
        Parsed<std::vector<ScriptEvent>> p = Runner::parse_script(line, "s.txt");
        ASSERT_FALSE(p.value);
        // Prints just the first 80 characters on failure, so a regression does not flood the log
        // with 100000 of them.
        EXPECT_LT(p.error.size(), 300u) << p.error.substr(0, 80);
    }
}

TEST(RunnerTest, ScriptNamingAnUnknownActionIsCaught) {
    Parsed<std::vector<ScriptEvent>> p = Runner::parse_script("1 press jump\n\n4 axis fly 0.5\n", "in.txt");
    ASSERT_TRUE(p.value);
    Input input;
    input.add_action("jump");
    Runner runner({}, std::move(*p.value), "in.txt");
    EXPECT_EQ(runner.check_actions(input), "in.txt:3: unknown action 'fly'");
}

// ---- the dump ----

TEST(RunnerTest, DumpProvidersAddKeysButCannotHideTheBuiltIns) {
    // The app is built on this Input, so it is declared first and destroyed last.
    Input input;
    App app(input);
    AppOptions o;
    o.headless = true;
    o.open_window = false;
    ASSERT_TRUE(app.init(o));
    // Gives the built-in "frame" key the value 3, which the provider of the same name below must
    // not replace with -1.
    app.run(3);
    Node* owner = app.tree().root()->add<Node>("Owner");
    add_dump_provider("party", [] { return nlohmann::json{{"kind", "orig"}}; });
    // Passing the node's handle ties the provider to the node's life. The lambda holds a bare
    // pointer, so it must not be called once the node is freed.
    add_dump_provider("hud", owner->handle(), [owner] { return owner->name(); });
    // Its node is freed below, before the dump is made, so the key must be missing rather than
    // hold 1.
    add_dump_provider("gone", app.tree().root()->add<Node>()->handle(), [] { return 1; });
    add_dump_provider("frame", [] { return -1; });
    // A provider that throws costs its own key and must not take the rest of the dump with it.
    add_dump_provider("broken", []() -> nlohmann::json { throw std::runtime_error("no state"); });
    // Queues the second child of the root for freeing; the end_of_frame call after it carries that
    // out before the dump is made.
    app.tree().root()->child(1)->queue_free();
    app.tree().end_of_frame();

    set_log_quiet(true);
    // The error count runs on through the process, so the check below compares with this starting
    // value instead of zero. The log is quiet because the error is expected.
    int errors = error_count();
    nlohmann::json d = Runner::make_dump(app);
    set_log_quiet(false);
    // Providers are registered outside the App and would outlive it, so each is removed before
    // owner and app go away and before other tests make a dump.
    for (const char* k : {"party", "hud", "gone", "frame", "broken"})
        remove_dump_provider(k);

    EXPECT_EQ(d["frame"], 3);
    EXPECT_EQ(d["party"]["kind"], "orig");
    EXPECT_EQ(d["hud"], "Owner");
    EXPECT_FALSE(d.contains("gone"));
    EXPECT_FALSE(d.contains("broken"));
    // The whole dump logs exactly one error, so skipping the freed node's provider is not treated
    // as a failure of its own on top of the one that throws.
    EXPECT_EQ(error_count(), errors + 1);
    for (const char* k : {"scene", "time_scale", "paused", "nodes", "errors", "seed"})
        EXPECT_TRUE(d.contains(k)) << k;
}

// ---- the real executable ----

struct ExeResult {
    // Stays -1 when the command did not exit normally, which matches none of the codes the tests
    // expect (0, 1 and 2).
    int code = -1;
    std::string err;
};

// Gives each test a fresh folder and the path of the real executable. Tests write their inputs
// with write(), start the game with run() and read its output back with dump(), with names
// relative to that folder.
class RunnerExeTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body but still call TearDown, at which point
    // dir_ is empty.
    void SetUp() override {
        const char* exe = std::getenv("PEXO_EXE");
        ASSERT_TRUE(exe && fs::exists(exe)) << "PEXO_EXE must name the game executable";
        exe_ = exe;
        // The process id keeps parallel test processes apart and the test name keeps the tests of
        // one process apart. Leftovers under the same name are removed before use.
        dir_ = fs::temp_directory_path() / ("pexo_runner_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // dir_ is empty when SetUp stopped at the executable check, and then there is nothing to
        // remove.
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game is started.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }

    // Runs the game with the arguments (each single-quoted) and collects its exit code and stderr.
    ExeResult run(const std::vector<std::string>& args, const std::string& env = "") const {
        // Every run gets its own data folder so no test writes into the real one; a later
        // --data-dir in args wins.
        std::string cmd = env + " '" + exe_ + "' --data-dir '" + path("user") + "'";
        // Quoting keeps a path with spaces in one piece; an argument must not contain a single
        // quote itself. The env text goes in front of the command unquoted, as a shell assignment,
        // so callers quote its value themselves.
        for (const std::string& a : args)
            cmd += " '" + a + "'";
        // The redirect truncates stderr.txt, so the text returned belongs to this run even when a
        // test starts the game several times.
        cmd += " 2>'" + path("stderr.txt") + "' >/dev/null";
        ExeResult r;
        int status = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code: an exit with 2 has to be unpacked
        // before it compares equal to 2.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(path("stderr.txt"));
        std::stringstream ss;
        ss << in.rdbuf();
        r.err = ss.str();
        return r;
    }
    // Yields a discarded value instead of throwing when the file is missing or broken, so callers
    // check is_object or a key they expect.
    nlohmann::json dump(const std::string& name) const {
        std::ifstream in(path(name));
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::string exe_;
    fs::path dir_;
};

TEST_F(RunnerExeTest, HeadlessRunWritesDumpAndScreenshot) {
    // Input the game is unlikely to act on, so the run's length and scene stay the runner's.
    write("in.txt", "5 touch 3 down 1 1\n6 touch 3 up 1 1\n7 suspend\n");
    ExeResult r =
        run({"--headless", "--frames", "30", "--seed", "11", "--input-script", path("in.txt"), "--dump",
             path("d.json"), "--screenshot", path("s.png"), "--data-dir", path("user/deep")});
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json d = dump("d.json");
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["frame"], 30);
    EXPECT_TRUE(d["scene"].is_string() && !d["scene"].get<std::string>().empty());
    EXPECT_TRUE(d["time_scale"].is_number());
    EXPECT_TRUE(d["paused"].is_boolean());
    EXPECT_GE(d["nodes"].get<int>(), 1);
    EXPECT_EQ(d["errors"], 0);
    EXPECT_EQ(d["seed"], 11);
    // The down and the up of finger 3 count as two touches, so this is a count of events and not
    // of fingers.
    EXPECT_EQ(d["input"]["touches"], 2);
    EXPECT_EQ(d["input"]["suspends"], 1);
    EXPECT_EQ(d["input"]["resumes"], 1);
    // The folder did not exist before and neither did its parent, so the run has to create both.
    // It also shows that this --data-dir beat the one run() puts first.
    EXPECT_TRUE(fs::is_directory(path("user/deep")));

    // A PNG of the default window: signature, then the IHDR width and height (big-endian).
    std::ifstream png(path("s.png"), std::ios::binary);
    // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
    // type, then 4 each for width and height. That puts the width at offset 16 and the height at
    // 20.
    std::vector<unsigned char> head(24);
    ASSERT_TRUE(png.read(reinterpret_cast<char*>(head.data()), 24));
    EXPECT_EQ(head[1], 'P');
    // The bytes are unsigned, so values from 128 up are not sign-extended when shifted. 1280 is
    // stored as 0, 0, 5, 0, which gives 5 * 256.
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    EXPECT_EQ(be32(16), 1280);
    EXPECT_EQ(be32(20), 720);

    // Frame stats: a header, then one line of five tab-separated numbers per frame, in order, the
    // parts adding up to no more than the whole.
    ASSERT_EQ(run({"--headless", "--frames", "12", "--frame-stats", path("f.tsv")}).code, 0);
    std::ifstream stats(path("f.tsv"));
    std::string line;
    ASSERT_TRUE(std::getline(stats, line));
    EXPECT_EQ(line, "# frame\tphysics_ms\tlogic_ms\tdraw_ms\ttotal_ms");
    int frames = 0;
    while (std::getline(stats, line)) {
        std::istringstream row(line);
        long long frame = -1;
        double physics = -1, logic = -1, draw = -1, total = -1;
        // Extraction fails on a missing or non-numeric column, so a short line stops the test and
        // is printed.
        ASSERT_TRUE(row >> frame >> physics >> logic >> draw >> total) << line;
        // Compares with the count so far and then advances it, so frames must run 0, 1, 2 and on
        // without a gap or a repeat. After the loop the same counter is the number of lines.
        EXPECT_EQ(frame, frames++);
        EXPECT_GE(std::min({physics, logic, draw}), 0.0) << line;
        // The 0.01 ms of slack keeps small differences in the written decimals from failing the
        // sum.
        EXPECT_LE(physics + logic + draw, total + 0.01) << line;
    }
    EXPECT_EQ(frames, 12);

    // No frame run: the dump shows the first scene as started.
    ASSERT_EQ(run({"--headless", "--frames", "0", "--dump", path("zero.json")}).code, 0);
    nlohmann::json z = dump("zero.json");
    EXPECT_EQ(z["frame"], 0);
    EXPECT_EQ(z["scene"], "scenes/boot");
}

// Exit code 2 stands for a command line or script the game refuses; the test after this one covers
// code 1. The message is searched for in stderr as a substring, so other log lines around it do no
// harm.
TEST_F(RunnerExeTest, BadInputExitsTwoWithAClearMessage) {
    write("bad.txt", "1 press ui_accept\n\n3 wiggle\n");
    // Well-formed, so it gets through the parser and fails at the check of action names.
    write("ghost.txt", "1 press no_such_action\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    std::vector<Case> cases = {
        {{"--headless", "--bogus"}, "unknown option: --bogus"},
        {{"--frames", "many"}, "--frames needs a whole number"},
        {{"--headless", "--frames", "1", "--input-script", path("bad.txt")},
         path("bad.txt") + ":3: unknown command"},
        {{"--headless", "--frames", "1", "--input-script", path("missing.txt")}, "cannot read input script"},
        {{"--headless", "--frames", "1", "--input-script", path("ghost.txt")},
         ":1: unknown action 'no_such_action'"},
        {{"--headless", "--frames", "1", "--scene", "scenes/nowhere"}, "unknown scene scenes/nowhere"},
        {{"--headless", "--frames", "1", "--dump", path("no/such/d.json")},
         "no folder for " + path("no/such/d.json")},
        {{"--headless", "--screenshot", path("nope/s.png")}, "no folder for"},
        {{"--headless", "--frame-stats", path("nope/f.tsv")}, "no folder for"},
    };
    for (const Case& c : cases) {
        ExeResult r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.message << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // A refused option also prints the usage text, next to its own message.
    EXPECT_NE(run({"--bogus"}).err.find("usage: pexo"), std::string::npos);
}

// Here the command line itself is accepted and the failure comes later, when the output is written
// or the game is started, which gives 1 instead of 2.
TEST_F(RunnerExeTest, OutputThatCannotBeWrittenOrAGameThatCannotStartExitsOne) {
    // A folder already holding the screenshot's name: its parent exists, so the early "no folder
    // for" check passes and the write is what fails.
    fs::create_directories(path("a_folder.png"));
    struct Case {
        std::vector<std::string> args;
        std::string env;
        std::string message;
    };
    // /dev/full opens normally and fails writes as if the disk were full. The last case points the
    // content folder at a path that was never created, so the scene is known but its content is
    // not there.
    const std::vector<Case> cases = {
        {{"--headless", "--frames", "2", "--screenshot", "/dev/full"},
         "",
         "cannot write the screenshot /dev/full"},
        {{"--headless", "--frames", "2", "--screenshot", path("a_folder.png")},
         "",
         "cannot write the screenshot"},
        {{"--headless", "--frames", "2", "--dump", "/dev/full"}, "", "cannot write dump /dev/full"},
        {{"--headless", "--frames", "30", "--scene", "scenes/game"},
         "PEXO_CONTENT_DIR='" + path("nowhere") + "'",
         "the game cannot start"},
    };
    for (const Case& c : cases) {
        ExeResult r = run(c.args, c.env);
        EXPECT_EQ(r.code, 1) << c.message << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The runs above were told to write to this path, so it must still be a device afterwards and
    // not a regular file moved over it.
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << "a device is written in place, never replaced";
}

// Every size, length, count and distance a level can give an object, at its extremes, in a level
// the game steps and draws: the run ends (the test's timeout guards a hang) and logs each clamp.
TEST_F(RunnerExeTest, ObjectsOfAnySizeAreBoundedAndDrawn) {
    // The largest 32-bit int, then values of either sign far outside what an int can hold, where
    // an unchecked conversion would be undefined.
    const double huge[] = {2147483647.0, 1e30, -1e30};
    nlohmann::json ents = nlohmann::json::array({{{"kind", "spawn"}, {"id", "start"}, {"pos", {200, 448}}}});
    struct Field {
        const char* kind;
        std::vector<const char*> keys;
    };
    // Each kind is listed with the keys that set its extent. A new kind with a size or distance
    // belongs in this table, or its limits go untested.
    const std::vector<Field> fields = {
        {"ramp", {"w", "h"}},     {"shutter", {"h"}},     {"shutter_h", {"w"}}, {"lift", {"w", "top"}},
        {"riser", {"top"}},       {"cart", {"right"}},    {"bridge", {"w"}},    {"beam", {"w", "target_x"}},
        {"laser", {"len"}},       {"steam", {"w"}},       {"sparks", {"w"}},    {"pit_hazard", {"w"}},
        {"water", {"w"}},         {"heavy_plate", {"w"}}, {"crates", {"n"}},    {"glow", {"r"}},
        {"nowall", {"x1", "y1"}}, {"prop", {"h", "dy"}},
    };
    // Numbers the ids across the whole table, giving ramp0, ramp1, ramp2, shutter3 and so on, so
    // no two entities share one. The 18 kinds times 3 values make 54 entities.
    int n = 0;
    for (const Field& f : fields)
        for (double v : huge) {
            nlohmann::json e = {{"kind", f.kind},
                                {"id", f.kind + std::to_string(n++)},
                                {"pos", {400, 448}},
                                {"flag", ""},
                                {"img", "props/checkpoint"}};
            // The keys of one entity get the same extreme together, so a ramp is huge in width and
            // height at once.
            for (const char* k : f.keys)
                e[k] = v;
            ents.push_back(e);
        }
    // A named bridge too, which builds its span from w.
    ents.push_back({{"kind", "bridge"}, {"id", "b9"}, {"pos", {400, 448}}, {"w", 2147483647}});
    nlohmann::json level = {
        {"w", 20}, {"h", 8}, {"theme", "factory"}, {"rows", nlohmann::json::array()}, {"entities", ents}};
    // Eight strings of 20 characters to match w and h: seven rows of '.', then a last row of '#'.
    for (int y = 0; y < 8; ++y)
        level["rows"].push_back(std::string(20, y < 7 ? '.' : '#'));
    fs::create_directories(path("content/data"));
    // Links the real assets and texts beside the made-up data folder, so the level replaces just
    // the data. Removing the test folder deletes the links and does not follow them into the
    // source tree.
    for (const char* d : {"assets", "i18n"})
        fs::create_directory_symlink(fs::path(PEXO_SOURCE_DIR) / d, path(std::string("content/") + d));
    // The file name sets the area: the dump below must report "workshop", which shows that this
    // level was the one played.
    write("content/data/workshop.json", level.dump());
    ExeResult r = run({"--headless", "--frames", "60", "--scene", "scenes/game", "--dump", path("d.json"),
                       "--screenshot", path("s.png")},
                      "PEXO_CONTENT_DIR='" + path("content") + "'");
    ASSERT_EQ(r.code, 0) << r.err.substr(0, 2000);
    EXPECT_EQ(dump("d.json")["area"], "workshop");
    // 2147483647 printed with six significant digits is 2.14748e+09. The shutter figure is the
    // height after scaling, 1e30 * 64 = 6.4e+31, so the message reports the scaled size and not
    // the level's own number.
    EXPECT_NE(r.err.find("ramp w 2.14748e+09 out of range"), std::string::npos) << r.err.substr(0, 2000);
    EXPECT_NE(r.err.find("shutter height 6.4e+31 out of range"), std::string::npos);
}

// Runs the same command twice, changing just the dump's name. Both runs share the fixture's data
// folder, so whatever the first one stores there is present for the second.
TEST_F(RunnerExeTest, SameSeedAndScriptGiveTheSameDump) {
    write("in.txt", "1 press ui_left\n4 release ui_left\n");
    for (const char* name : {"a.json", "b.json"}) {
        ExeResult r = run({"--headless", "--frames", "10", "--seed", "3", "--input-script", path("in.txt"),
                           "--dump", path(name)});
        ASSERT_EQ(r.code, 0) << r.err;
    }
    // Compares the whole dump, so a value that differs from run to run, such as a clock time or a
    // process id, cannot be added to it without breaking this test.
    EXPECT_EQ(dump("a.json"), dump("b.json"));
}

} // namespace
} // namespace pexo
