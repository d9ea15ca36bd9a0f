// Input actions: one seam for every source, and presses latched once per physics step and once per
// frame step whatever the number of ticks in a frame.

#include "engine/app.h"
#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pexo {
namespace {

// One physics tick in seconds. The tests pick frame lengths as multiples of it to decide how many
// ticks App::advance runs.
constexpr double T = 1.0 / 60.0;

// Builds a key event as SDL would send it. A held key repeats as further SDL_KEYDOWN events with
// the repeat flag set, so a repeat differs from a first press only by that flag.
SDL_Event key_event(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    return e;
}

// Scales v, from -1 to 1, to SDL's 16-bit axis range: 0.75 becomes 24575 and -1 becomes -32767.
// The pad id is fixed, so successive events move the same stick.
SDL_Event axis_event(SDL_GameControllerAxis axis, float v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 3;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(v * 32767.0f);
    return e;
}

// SDL reports finger positions as fractions of the window, so x and y run from 0 to 1, not in
// pixels. The touch device is fixed and fingers differ only by id.
SDL_Event finger_event(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Records, per frame, what each step saw of the action "jump".
struct Watcher : Node {
    // Must be set before the first step, since both callbacks use it unchecked.
    Input* input = nullptr;
    int frame = 0;
    std::vector<int> physics_pressed, physics_released, frame_pressed, frame_released;
    void physics_process(float) override {
        if (input->just_pressed("jump")) physics_pressed.push_back(frame);
        if (input->just_released("jump")) physics_released.push_back(frame);
    }
    void process(float) override {
        if (input->just_pressed("jump")) frame_pressed.push_back(frame);
        if (input->just_released("jump")) frame_released.push_back(frame);
        // Counted up at the end of the frame step, which follows the physics ticks, so both kinds
        // of step note the same number for one frame.
        ++frame;
    }
};

// One row of the latch table. The lists hold the frame numbers at which a step saw the change; a
// change seen by two ticks of one frame would show as a repeated number.
struct LatchCase {
    const char* name;
    std::vector<double> frames; // real dt of each frame: T/2 takes no tick, T one, 2T two
    int press_before = 0;       // frame index before which "jump" is pressed
    // No frame has index -1, so the default never matches in the loop.
    int release_before = -1;    // and released (-1: never)
    std::vector<int> physics_pressed, frame_pressed, physics_released, frame_released;
};

class InputLatchTest : public ::testing::TestWithParam<LatchCase> {};

TEST_P(InputLatchTest, EachStepSeesAChangeExactlyOnce) {
    const LatchCase& c = GetParam();
    Input input;
    input.add_action("jump");
    // The app works on this same Input, which is declared first and so outlives it.
    App app(input);
    AppOptions o;
    // Keeps the test headless; frames are driven by hand through advance.
    o.open_window = false;
    ASSERT_TRUE(app.init(o));
    auto* w = app.tree().root()->add<Watcher>();
    w->input = &input;
    for (int f = 0; f < static_cast<int>(c.frames.size()); ++f) {
        // The press comes before the release, so equal indices make a tap that is over before the
        // frame starts.
        if (f == c.press_before) input.action_press("jump");
        if (f == c.release_before) input.action_release("jump");
        app.advance(c.frames[static_cast<size_t>(f)]);
    }
    EXPECT_EQ(w->physics_pressed, c.physics_pressed);
    EXPECT_EQ(w->frame_pressed, c.frame_pressed);
    EXPECT_EQ(w->physics_released, c.physics_released);
    EXPECT_EQ(w->frame_released, c.frame_released);
}

// In "zero_tick_frame" the first T/2 is too short for a tick, so only the frame step of frame 0
// sees the press. The second T/2 completes a tick, and the physics step sees it in frame 1.
INSTANTIATE_TEST_SUITE_P(
    InputTest, InputLatchTest,
    ::testing::Values(
        LatchCase{"one_tick_frames", {T, T, T}, 0, 2, {0}, {0}, {2}, {2}},
        // The frame with no tick still sees the press; the physics step sees it on the next tick.
        LatchCase{"zero_tick_frame", {T / 2, T / 2, T}, 0, -1, {1}, {0}, {}, {}},
        // Two ticks in one frame: only the first tick sees the press.
        LatchCase{"two_tick_frame", {2 * T, 2 * T}, 0, 1, {0}, {0}, {1}, {1}},
        // A tap between two frames is seen as a press and a release by both steps.
        LatchCase{"tap_within_one_gap", {T, T}, 1, 1, {1}, {1}, {1}, {1}},
        LatchCase{"tap_before_tickless_frame", {T / 2, T / 2, T}, 0, 0, {1}, {0}, {1}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The press arrives while a tick is already running. That tick's view was fixed when it began, so
// physics sees the press in frame 1, while the frame step of frame 0 begins later and sees it at
// once.
TEST(InputTest, PressDuringPhysicsIsSeenByThatFramesStepAndTheNextTick) {
    Input input;
    input.add_action("jump");
    App app(input);
    AppOptions o;
    o.open_window = false;
    ASSERT_TRUE(app.init(o));
    struct Presser : Node {
        Input* input = nullptr;
        int ticks = 0;
        void physics_process(float) override {
            // Presses in the first tick only, so any later sighting comes from that one press.
            if (ticks++ == 0) input->action_press("jump");
        }
    };
    auto* p = app.tree().root()->add<Presser>();
    p->input = &input;
    // Added after the presser, so the press has been made by the time this node steps in the same
    // tick, yet it must not show there.
    auto* w = app.tree().root()->add<Watcher>();
    w->input = &input;
    app.advance(T);
    app.advance(T);
    EXPECT_EQ(w->frame_pressed, std::vector<int>{0});
    EXPECT_EQ(w->physics_pressed, std::vector<int>{1});
}

// Two keys drive one action, and letting go of the first must not release it. Binding a key also
// creates the action, as "left" is never added by hand.
TEST(InputTest, KeysHoldActionsUntilTheLastSourceLetsGo) {
    Input input;
    input.bind_key("left", SDL_SCANCODE_A);
    input.bind_key("left", SDL_SCANCODE_LEFT);
    input.handle_event(key_event(SDL_SCANCODE_A, true));
    input.handle_event(key_event(SDL_SCANCODE_LEFT, true));
    input.handle_event(key_event(SDL_SCANCODE_A, false));
    EXPECT_TRUE(input.pressed("left"));
    // Two held keys do not add up; the strength stays at 1.
    EXPECT_FLOAT_EQ(input.strength("left"), 1.0f);
    input.handle_event(key_event(SDL_SCANCODE_LEFT, false));
    EXPECT_FALSE(input.pressed("left"));

    // A repeat is no new press.
    input.begin_frame();
    // A begin and end pair uses up the changes so far, so the checks below see only what follows.
    input.end_frame();
    input.handle_event(key_event(SDL_SCANCODE_A, true));
    input.begin_frame();
    input.end_frame();
    // The key is still down from the press above, so this must leave the action held without a new
    // press edge.
    input.handle_event(key_event(SDL_SCANCODE_A, true, true));
    input.begin_frame();
    EXPECT_TRUE(input.pressed("left"));
    EXPECT_FALSE(input.just_pressed("left"));
}

// A script press on an unknown name must not create the action, and each query answers as if it
// were at rest.
TEST(InputTest, UnknownActionsAreNeverPressedAndIgnoreScriptPresses) {
    Input input;
    input.action_press("nope");
    EXPECT_FALSE(input.has_action("nope"));
    EXPECT_FALSE(input.pressed("nope"));
    EXPECT_FALSE(input.just_pressed("nope"));
    EXPECT_FLOAT_EQ(input.strength("nope"), 0.0f);
}

struct AxisCase {
    const char* name;
    float value;
    float right, left; // strengths expected
};

class InputAxisTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(InputAxisTest, StickHalvesPressWithDeadZone) {
    Input input;
    input.add_action("right", 0.5f);
    input.add_action("left", 0.5f);
    // The sign picks the half of the stick: one axis feeds two actions, and at most one of them is
    // held at a time.
    input.bind_pad_axis("right", SDL_CONTROLLER_AXIS_LEFTX, +1);
    input.bind_pad_axis("left", SDL_CONTROLLER_AXIS_LEFTX, -1);
    // Starting from a held stick makes the "centre" and "inside_deadzone" rows prove a release. A
    // fresh Input would give 0 without handling the event at all.
    input.handle_event(axis_event(SDL_CONTROLLER_AXIS_LEFTX, 0.9f)); // something held first
    input.handle_event(axis_event(SDL_CONTROLLER_AXIS_LEFTX, GetParam().value));
    EXPECT_NEAR(input.strength("right"), GetParam().right, 1e-3);
    EXPECT_NEAR(input.strength("left"), GetParam().left, 1e-3);
    EXPECT_EQ(input.pressed("right"), GetParam().right > 0);
    // The combined axis is the second action minus the first, so full left gives -1.
    EXPECT_NEAR(input.axis("left", "right"), GetParam().right - GetParam().left, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(InputTest, InputAxisTest,
                         ::testing::Values(AxisCase{"centre", 0.0f, 0, 0},
                                           AxisCase{"inside_deadzone", 0.4f, 0, 0},
                                           AxisCase{"three_quarters", 0.75f, 0.5f, 0},
                                           AxisCase{"full_right", 1.0f, 1.0f, 0},
                                           AxisCase{"full_left", -1.0f, 0, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two pads hold the same button, so each hold must be tracked per pad: removing pad 5 may drop
// only its own. No button-up event is sent, so the removal itself has to release the action.
TEST(InputTest, UnpluggedPadLetsGoOfWhatItHeld) {
    Input input;
    input.bind_pad_button("jump", SDL_CONTROLLER_BUTTON_A);
    input.bind_key("jump", SDL_SCANCODE_SPACE);
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 5;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.handle_event(e);
    e.cbutton.which = 6;
    input.handle_event(e);
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = 5;
    input.handle_event(gone);
    EXPECT_TRUE(input.pressed("jump")); // the other pad still holds it
    gone.cdevice.which = 6;
    input.handle_event(gone);
    EXPECT_FALSE(input.pressed("jump"));
}

// Covers both a key held through events and an action pressed by script.
TEST(InputTest, ReleaseAllLetsGoOfEverySourceWithJustReleased) {
    Input input;
    input.bind_key("jump", SDL_SCANCODE_SPACE);
    input.add_action("run");
    input.handle_event(key_event(SDL_SCANCODE_SPACE, true));
    input.action_press("run");
    // This step uses up the presses, so the next one shows only the releases.
    input.begin_frame();
    input.end_frame();
    input.release_all();
    // The release edges become visible in the step that begins after release_all, just like
    // ordinary ones.
    input.begin_frame();
    EXPECT_EQ(input.pressed_actions(), std::vector<std::string>{});
    EXPECT_TRUE(input.just_released("jump"));
    EXPECT_TRUE(input.just_released("run"));
    input.end_frame();
    // The key's own release after release_all changes nothing.
    input.handle_event(key_event(SDL_SCANCODE_SPACE, false));
    // The key was already let go, so its late key-up must not produce a second release edge.
    input.begin_frame();
    EXPECT_FALSE(input.just_released("jump"));
}

// Losing focus and going to the background must both let go of held actions, because the matching
// key-up may never arrive.
TEST(InputTest, LifecycleEventsReleaseInputAndSignal) {
    Input input;
    input.add_action("jump");
    int out = 0, suspended = 0, resumed = 0, back = 0;
    auto c1 = input.focus_out.connect({}, [&] { ++out; });
    auto c2 = input.suspended.connect({}, [&] { ++suspended; });
    auto c3 = input.resumed.connect({}, [&] { ++resumed; });
    auto c4 = input.back_requested.connect({}, [&] { ++back; });

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.action_press("jump");
    input.handle_event(e);
    EXPECT_FALSE(input.pressed("jump"));

    // SDL_Event is a union, so it is cleared to keep the window event's fields from lingering in
    // the next one.
    e = SDL_Event{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    // Pressed again, since the focus loss released it; otherwise the check below would pass
    // without the background event doing anything.
    input.action_press("jump");
    input.handle_event(e);
    EXPECT_FALSE(input.pressed("jump"));
    e.type = SDL_APP_DIDENTERFOREGROUND;
    input.handle_event(e);

    // The scancode SDL gives the Android back button.
    input.handle_event(key_event(SDL_SCANCODE_AC_BACK, true));
    input.handle_event(key_event(SDL_SCANCODE_AC_BACK, true, true)); // a repeat asks nothing more
    // Escape only presses its actions: one press must not also run the back chain.
    input.handle_event(key_event(SDL_SCANCODE_ESCAPE, true));
    EXPECT_TRUE(input.pressed("ui_cancel"));
    // Each signal fired exactly once, so neither the repeated back key nor Escape added a request.
    EXPECT_EQ((std::vector<int>{out, suspended, resumed, back}), (std::vector<int>{1, 1, 1, 1}));
}

// SDL finger ids can be any number, so each finger gets the lowest free index while it is down and
// gives it back when lifted.
TEST(InputTest, FingersGetSmallIndicesAndLogicalPositions) {
    Input input;
    input.set_view({640, 360}, {1280, 720});
    std::vector<TouchEvent> seen;
    auto c = input.touch.connect({}, [&](const TouchEvent& t) { seen.push_back(t); });
    input.handle_event(finger_event(SDL_FINGERDOWN, 1001, 0.5f, 0.25f));
    input.handle_event(finger_event(SDL_FINGERDOWN, 2002, 0.1f, 0.1f));
    input.handle_event(finger_event(SDL_FINGERUP, 1001, 0.5f, 0.25f));
    input.handle_event(finger_event(SDL_FINGERDOWN, 3003, 1.0f, 1.0f)); // takes the freed index 0
    input.handle_event(finger_event(SDL_FINGERMOTION, 4004, 0.f, 0.f)); // never went down: dropped
    input.handle_event(finger_event(SDL_FINGERMOTION, 2002, 0.2f, 0.5f));
    // Six events went in, and the motion of the unknown finger was dropped.
    ASSERT_EQ(seen.size(), 5u);
    std::vector<int> fingers;
    for (const TouchEvent& t : seen)
        fingers.push_back(t.finger);
    // In order: 1001 takes 0, 2002 takes 1, 1001 lifts from 0, 3003 reuses 0, and 2002 moves,
    // still as 1.
    EXPECT_EQ(fingers, (std::vector<int>{0, 1, 0, 0, 1}));
    // Fractions are scaled to the second size given to set_view: 0.5 * 1280 = 640 and 0.25 * 720 =
    // 180.
    EXPECT_EQ(seen[0].pos, (Vec2{640, 180}));
    EXPECT_EQ(seen[3].pos, (Vec2{1280, 720}));
    EXPECT_EQ(seen[4].phase, TouchPhase::move);
}

// A new Input already has the menu actions, with no setup by the caller.
TEST(InputTest, UiDefaultsAreBound) {
    Input input;
    for (const char* a : {"ui_up", "ui_down", "ui_left", "ui_right", "ui_accept", "ui_cancel"})
        EXPECT_TRUE(input.has_action(a)) << a;
    input.handle_event(key_event(SDL_SCANCODE_RETURN, true));
    EXPECT_TRUE(input.pressed("ui_accept"));
}

// No step has begun yet, so the untouched starting state must not read as a change.
TEST(InputTest, NothingIsJustPressedBeforeTheFirstStep) {
    Input input;
    input.add_action("jump");
    EXPECT_FALSE(input.just_pressed("jump"));
    EXPECT_FALSE(input.just_released("jump"));
}

} // namespace
} // namespace pexo
