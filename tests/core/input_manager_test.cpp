/*
 * Sends made-up SDL events through Input and reads the result back through InputManager's named
 * actions and axes. The manager adds its key and pad bindings to the Input it is given, so that
 * Input must be built first and outlive it. Presses are counted per frame: events go in, then a
 * frame step makes them visible as fresh presses, while the axis tests read their values straight
 * after the event. Touch values are set directly on the manager, and the back request travels from
 * Input through the manager to nodes in the tree.
 */
#include "core/input_manager.h"

#include "engine/tree.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pexo;

namespace {

// Sets the scancode and no keycode, so the bindings are tested by key position, whatever the
// keyboard layout.
SDL_Event key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event pad_button(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // The same device id as in stick_x(), so buttons and stick look like one pad.
    e.cbutton.which = 1;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

SDL_Event stick_x(float v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 1;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // v must lie in -1..1. The 16-bit range is uneven: -1 maps to -32768, but 1 has to stop at
    // 32767, because 32768 would not fit.
    e.caxis.value = static_cast<Sint16>(v < 0 ? v * 32768.0f : v * 32767.0f);
    return e;
}

// One frame step: events fed before it count as this frame's presses.
struct Frames {
    Input& input;
    // After a press the first next() makes just() true; the second makes it false while pressed()
    // stays true.
    void next() {
        input.end_frame();
        input.begin_frame();
    }
};

// A Node so that the tree can hold it, and a BackHandler so that the manager can call it.
struct Handler : Node, BackHandler {
    int backs = 0;
    void handle_back() override { ++backs; }
};

} // namespace

TEST(InputActions, EveryKeyAndPadButtonPressesItsAction) {
    Input input;
    InputManager im(input);
    Frames f{input};
    for (const auto& row : InputManager::MAP) {
        for (SDL_Scancode k : row.keys) {
            // Rows with fewer keys are filled up with UNKNOWN, which is no key to press.
            if (k == SDL_SCANCODE_UNKNOWN) continue;
            input.handle_event(key(k, true));
            f.next();
            EXPECT_TRUE(im.pressed(row.action)) << row.action << " key " << k;
            EXPECT_TRUE(im.just(row.action)) << row.action << " key " << k;
            f.next();
            EXPECT_TRUE(im.pressed(row.action)) << row.action;
            EXPECT_FALSE(im.just(row.action)) << row.action << ": a held key is no fresh press";
            // Released before the next key of the row: with the action still held, that key would
            // not count as a fresh press.
            input.handle_event(key(k, false));
            f.next();
            EXPECT_FALSE(im.pressed(row.action)) << row.action;
        }
    }
    for (const auto& row : InputManager::PAD) {
        input.handle_event(pad_button(row.button, true));
        f.next();
        EXPECT_TRUE(im.just(row.action)) << row.action;
        input.handle_event(pad_button(row.button, false));
        f.next();
        EXPECT_FALSE(im.pressed(row.action)) << row.action;
    }
}

TEST(InputActions, StickHasADeadZoneAndScalesBeyondIt) {
    Input input;
    InputManager im(input);
    struct Case {
        float stick;
        float axis;
    };
    // Beyond a dead zone of 0.3 the rest is stretched to the full range: (0.65 - 0.3) / (1 - 0.3)
    // = 0.5. So 0.29 still gives 0, and the axis starts from 0 at the edge instead of jumping to
    // 0.3.
    const Case cases[] = {{0.0f, 0.0f},    {0.25f, 0.0f}, {-0.29f, 0.0f}, {0.65f, 0.5f},
                          {-0.65f, -0.5f}, {1.0f, 1.0f},  {-1.0f, -1.0f}};
    for (const auto& c : cases) {
        input.handle_event(stick_x(c.stick));
        EXPECT_NEAR(im.axis(), c.axis, 0.01f) << "stick " << c.stick;
    }
}

TEST(InputActions, TouchAxisAddsAndClamps) {
    Input input;
    InputManager im(input);
    struct Case {
        SDL_Scancode held;
        float touch;
        float axis;
    };
    // Keys and touch are summed, then clamped to -1..1: A with touch 1 gives -1 + 1 = 0, D with
    // touch 1 gives 2 and so 1, and touch -3 alone gives -1.
    const Case cases[] = {
        {SDL_SCANCODE_A, 1.0f, 0.0f},         {SDL_SCANCODE_D, 1.0f, 1.0f},
        {SDL_SCANCODE_LEFT, -1.0f, -1.0f},    {SDL_SCANCODE_UNKNOWN, 0.4f, 0.4f},
        {SDL_SCANCODE_UNKNOWN, -3.0f, -1.0f},
    };
    for (const auto& c : cases) {
        if (c.held != SDL_SCANCODE_UNKNOWN) input.handle_event(key(c.held, true));
        im.touch_axis = c.touch;
        EXPECT_FLOAT_EQ(im.axis(), c.axis);
        if (c.held != SDL_SCANCODE_UNKNOWN) input.handle_event(key(c.held, false));
    }
    // Down is the positive direction: 1 + 0.5 is clamped to 1.
    input.handle_event(key(SDL_SCANCODE_DOWN, true));
    im.touch_axis_y = 0.5f;
    EXPECT_FLOAT_EQ(im.axis_y(), 1.0f);
}

TEST(InputActions, ReleaseAllLetsGoOfEverything) {
    Input input;
    InputManager im(input);
    input.handle_event(key(SDL_SCANCODE_D, true));
    input.handle_event(pad_button(SDL_CONTROLLER_BUTTON_A, true));
    input.handle_event(stick_x(-1.0f));
    im.touch_axis = 0.7f;
    im.touch_axis_y = -0.2f;
    im.release_all();
    EXPECT_EQ(im.touch_axis, 0.0f);
    EXPECT_EQ(im.touch_axis_y, 0.0f);
    EXPECT_EQ(im.axis(), 0.0f);
    // axis() alone could hide a leftover, since the held D and the stick at full left cancel each
    // other out. Each action is therefore checked by itself.
    for (const auto& row : InputManager::MAP)
        EXPECT_FALSE(im.pressed(row.action)) << row.action;
    // The key comes up later: that must not count as a new press or release trouble.
    input.handle_event(key(SDL_SCANCODE_D, false));
    EXPECT_FALSE(im.pressed("move_right"));
}

TEST(InputActions, ExistingActionKeepsItsDeadZoneAndGainsKeys) {
    Input input;
    // Added before the manager exists, so its constructor meets an action that already has a dead
    // zone and a key.
    input.add_action("move_left", 0.8f);
    input.bind_key("move_left", SDL_SCANCODE_H);
    InputManager im(input);
    // 0.6 lies inside the 0.8 set above but beyond the manager's own dead zone, so the same push
    // counts to the right and not to the left.
    input.handle_event(stick_x(-0.6f));
    EXPECT_FALSE(im.pressed("move_left")); // inside its own wider dead zone
    input.handle_event(stick_x(0.6f));
    EXPECT_TRUE(im.pressed("move_right"));
    // The stick goes back to the middle so that the presses below can come from the keys alone. H
    // was bound before the manager, A comes from its map.
    input.handle_event(stick_x(0.0f));
    for (SDL_Scancode k : {SDL_SCANCODE_H, SDL_SCANCODE_A}) {
        input.handle_event(key(k, true));
        EXPECT_TRUE(im.pressed("move_left")) << k;
        input.handle_event(key(k, false));
    }
    // The platform's interface actions stay as they were.
    input.handle_event(key(SDL_SCANCODE_RETURN, true));
    EXPECT_TRUE(im.pressed("ui_accept"));
    EXPECT_TRUE(im.pressed("ui_skip"));
}

TEST(InputActions, BackReachesEveryBackHandler) {
    Input input;
    Tree tree;
    InputManager im(input, &tree);
    // The tree owns the handlers; these pointers stay valid as long as it lives.
    auto* a = static_cast<Handler*>(tree.root()->add_child(std::make_unique<Handler>()));
    auto* b = static_cast<Handler*>(tree.root()->add_child(std::make_unique<Handler>()));
    auto* outside = static_cast<Handler*>(tree.root()->add_child(std::make_unique<Handler>()));
    a->add_to_group("back_handler");
    b->add_to_group("back_handler");
    // A member of the group that is no BackHandler must be passed over, not cast and called.
    tree.root()->add_child(std::make_unique<Node>("plain"))->add_to_group("back_handler");
    input.request_back();
    EXPECT_EQ(a->backs, 1);
    EXPECT_EQ(b->backs, 1);
    EXPECT_EQ(outside->backs, 0);
    // A direct call takes the same way as a request through Input, so the count rises from 1 to 2.
    im.back();
    EXPECT_EQ(a->backs, 2);
}
