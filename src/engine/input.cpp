/*
 * Turns SDL events and scripted calls into named actions, and passes raw input on through signals.
 * handle_event sends key, pad and mouse changes to _feed, which matches them against bindings and
 * updates each action's held list; action_press and action_release reach the same list directly.
 * An action is pressed while that list has entries, and gaining the first or losing the last
 * stamps it with the numbers of the next tick and frame. The main loop must call the begin and end
 * methods around its steps, since just_pressed and just_released compare those stamps with the
 * step counters.
 */
#include "engine/input.h"

#include <algorithm>

namespace pexo {

namespace {
// Key slots left out of a row are zero, which is SDL_SCANCODE_UNKNOWN, and bind_ui_defaults skips
// them.
struct UiKey {
    const char* action;
    SDL_Scancode keys[3];
    SDL_GameControllerButton button;
};
constexpr UiKey UI_DEFAULTS[] = {
    {"ui_up", {SDL_SCANCODE_UP}, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"ui_down", {SDL_SCANCODE_DOWN}, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"ui_left", {SDL_SCANCODE_LEFT}, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"ui_right", {SDL_SCANCODE_RIGHT}, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"ui_accept", {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE}, SDL_CONTROLLER_BUTTON_A},
    {"ui_cancel", {SDL_SCANCODE_ESCAPE}, SDL_CONTROLLER_BUTTON_B},
};

// Only the phone's back button asks to go back. Escape is an ordinary key: the game binds it to
// its pause action and ui_cancel has it, so making it a back request too would run the back chain
// two or three times for one press.
constexpr SDL_Scancode BACK_KEY = SDL_SCANCODE_AC_BACK;

// Keys, the mouse and action_press share this device number; the source field keeps their holds
// apart.
constexpr int64_t NO_DEVICE = 0;
} // namespace

Input::Input() {
    bind_ui_defaults();
}

Input::~Input() {
    close_pads();
}

void Input::close_pads() {
    // _pad_removed erases the entry it is given, so the map shrinks each round and the loop ends.
    while (!pads_.empty())
        _pad_removed(pads_.begin()->first);
}

Input& Input::get() {
    static Input input;
    return input;
}

// --- actions and bindings ---

Input::Action& Input::_action(const std::string& name) {
    return actions_[name];
}

// Looks up without inserting, unlike _action, so asking about an unknown name does not create it.
const Input::Action* Input::_find(std::string_view name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : &it->second;
}

void Input::add_action(const std::string& action, float deadzone) {
    // Staying below 1 keeps the divisor 1 - deadzone in _feed above zero.
    _action(action).deadzone = std::clamp(deadzone, 0.0f, 0.99f);
}

bool Input::has_action(std::string_view action) const {
    return _find(action) != nullptr;
}

void Input::erase_action(std::string_view action) {
    auto it = actions_.find(action);
    // The held list and stamps go too, so no just_released follows for an action erased while
    // pressed.
    if (it != actions_.end()) actions_.erase(it);
}

void Input::clear_bindings(std::string_view action) {
    auto it = actions_.find(action);
    if (it != actions_.end()) it->second.bindings.clear();
}

void Input::bind_key(const std::string& action, SDL_Scancode key) {
    _action(action).bindings.push_back({Source::key, key, 0});
}

void Input::bind_pad_button(const std::string& action, SDL_GameControllerButton button) {
    _action(action).bindings.push_back({Source::pad_button, button, 0});
}

void Input::bind_pad_axis(const std::string& action, SDL_GameControllerAxis axis, int dir) {
    // Only the sign of dir is kept, and 0 counts as the positive half.
    _action(action).bindings.push_back({Source::pad_axis, axis, dir < 0 ? -1 : 1});
}

void Input::bind_mouse_button(const std::string& action, int button) {
    _action(action).bindings.push_back({Source::mouse, button, 0});
}

void Input::bind_ui_defaults() {
    for (const UiKey& u : UI_DEFAULTS) {
        // For an action that already exists, this puts its deadzone back to the default.
        add_action(u.action);
        for (SDL_Scancode k : u.keys)
            if (k != SDL_SCANCODE_UNKNOWN) bind_key(u.action, k);
        bind_pad_button(u.action, u.button);
    }
}

// --- queries ---

bool Input::pressed(std::string_view action) const {
    const Action* a = _find(action);
    return a && !a->held.empty();
}

float Input::strength(std::string_view action) const {
    const Action* a = _find(action);
    if (!a) return 0.0f;
    float s = 0.0f;
    // The strongest hold wins and holds are not summed: a stick at 0.4 and a key at 1.0 give 1.0.
    for (const Held& h : a->held)
        s = std::max(s, h.strength);
    return s;
}

bool Input::just_pressed(std::string_view action) const {
    const Action* a = _find(action);
    if (!a) return false;
    // Stamps start at 1, so an action never pressed is not "just" pressed before the first step.
    uint64_t stamp = step_ == Step::physics ? a->pressed_tick : a->pressed_frame;
    // A press while frames_begun_ is 5 is stamped 6; begin_frame raises the counter to 6 and this
    // holds until the next one makes it 7. Outside a physics tick the frame counter is the one
    // compared.
    return stamp != 0 && stamp == (step_ == Step::physics ? ticks_begun_ : frames_begun_);
}

void Input::consume(std::string_view action) {
    auto it = actions_.find(action);
    if (it == actions_.end()) return;
    Action& a = it->second;
    // Only a press that a step sees now or will see next; older stamps are past already.
    if (a.pressed_tick >= ticks_begun_) a.pressed_tick = 0;
    // With frames_begun_ at 5, stamps 5 and 6 are cleared and 4 is left. The held list is
    // untouched, so pressed still reports the action.
    if (a.pressed_frame >= frames_begun_) a.pressed_frame = 0;
}

bool Input::just_released(std::string_view action) const {
    const Action* a = _find(action);
    if (!a) return false;
    uint64_t stamp = step_ == Step::physics ? a->released_tick : a->released_frame;
    return stamp != 0 && stamp == (step_ == Step::physics ? ticks_begun_ : frames_begun_);
}

std::vector<std::string> Input::pressed_actions() const {
    std::vector<std::string> out;
    for (const auto& [name, a] : actions_)
        if (!a.held.empty()) out.push_back(name);
    return out;
}

float Input::axis(std::string_view negative, std::string_view positive) const {
    return strength(positive) - strength(negative);
}

// --- holding and latching ---

// A change is seen by the next physics tick and the next frame step to begin, so nothing that runs
// before a step's start can be missed, and nothing is seen twice.
void Input::_stamp_press(Action& a) {
    a.pressed_tick = ticks_begun_ + 1;
    a.pressed_frame = frames_begun_ + 1;
}

void Input::_stamp_release(Action& a) {
    a.released_tick = ticks_begun_ + 1;
    a.released_frame = frames_begun_ + 1;
}

// Source, device and code together identify a hold, so a second key adds its own entry while
// another report from the same input only updates the strength.
void Input::_set_held(Action& a, Source source, int64_t device, int code, float strength) {
    for (Held& h : a.held) {
        if (h.source == source && h.device == device && h.code == code) {
            h.strength = strength;
            return;
        }
    }
    // Only going from no holds to one is a press; a second bound key going down meanwhile is not a
    // new one.
    if (a.held.empty()) _stamp_press(a);
    a.held.push_back({source, device, code, strength});
}

void Input::_drop_held(Action& a, Source source, int64_t device, int code) {
    auto it = std::find_if(a.held.begin(), a.held.end(), [&](const Held& h) {
        return h.source == source && h.device == device && h.code == code;
    });
    if (it == a.held.end()) return;
    a.held.erase(it);
    // The release comes with the last hold: with Enter and Space both down, letting go of one
    // keeps ui_accept pressed.
    if (a.held.empty()) _stamp_release(a);
}

// Routes a raw value (0 = released, 1 = fully pressed; signed for axes) to every action bound to it.
void Input::_feed(Source source, int64_t device, int code, float value) {
    for (auto& [name, a] : actions_) {
        for (const Binding& b : a.bindings) {
            if (b.source != source || b.code != code) continue;
            float v = source == Source::pad_axis ? value * static_cast<float>(b.dir) : value;
            // Each half of an axis gets its own hold code: axis 1 becomes 2 for dir -1 and 3 for
            // dir +1. With a shared code, an action bound to both halves would have one half's
            // hold dropped by the other. Strength is rescaled to start from 0 at the deadzone's
            // edge, so with a deadzone of 0.5 a value of 0.75 gives 0.5.
            if (source == Source::pad_axis) {
                if (v > a.deadzone)
                    _set_held(a, source, device, code * 2 + (b.dir > 0),
                              (v - a.deadzone) / (1.0f - a.deadzone));
                else
                    _drop_held(a, source, device, code * 2 + (b.dir > 0));
            } else if (v > 0.0f) {
                _set_held(a, source, device, code, 1.0f);
            } else {
                _drop_held(a, source, device, code);
            }
        }
    }
}

void Input::action_press(std::string_view action, float strength) {
    auto it = actions_.find(action);
    if (it == actions_.end()) return;
    // Scripted presses of an action share one hold, so a later press only changes its strength and
    // a single action_release ends it. A strength of 0 still holds the action.
    _set_held(it->second, Source::api, NO_DEVICE, 0, std::clamp(strength, 0.0f, 1.0f));
}

void Input::action_release(std::string_view action) {
    auto it = actions_.find(action);
    if (it == actions_.end()) return;
    _drop_held(it->second, Source::api, NO_DEVICE, 0);
}

void Input::release_all() {
    for (auto& [name, a] : actions_) {
        // Without this skip, actions that were not pressed would report a release.
        if (a.held.empty()) continue;
        a.held.clear();
        _stamp_release(a);
    }
}

void Input::begin_physics_tick() {
    // Advancing the counter is what makes a waiting stamp match. Several ticks in one frame get
    // different numbers, so only the first of them sees the press.
    ++ticks_begun_;
    step_ = Step::physics;
}

void Input::end_physics_tick() {
    step_ = Step::none;
}

void Input::begin_frame() {
    ++frames_begun_;
    step_ = Step::frame;
}

void Input::end_frame() {
    step_ = Step::none;
}

// --- events ---

void Input::set_view(Vec2 window_size, Vec2 logical_size) {
    // Sizes of zero or less are ignored and the previous ones stay, which keeps the divisors in
    // _points_to_logical above zero.
    if (window_size.x > 0 && window_size.y > 0) window_size_ = window_size;
    if (logical_size.x > 0 && logical_size.y > 0) logical_size_ = logical_size;
}

Vec2 Input::_points_to_logical(float x, float y) const {
    // With a 1280-wide window and a 1920-wide logical view, x = 640 becomes 960.
    return {x * logical_size_.x / window_size_.x, y * logical_size_.y / window_size_.y};
}

int Input::_finger_index(SDL_FingerID id, bool claim) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == id) return static_cast<int>(i);
    if (!claim) return -1;
    // Takes the lowest free slot, so other fingers keep their index: with 0 and 1 down, lifting 0
    // and touching again gives 0 while the other stays 1.
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == -1) {
            fingers_[i] = id;
            return static_cast<int>(i);
        }
    }
    fingers_.push_back(id);
    return static_cast<int>(fingers_.size() - 1);
}

void Input::_pad_added(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts opens of the same controller, so the extra one is closed again to leave a single
    // reference for _pad_removed to close.
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
}

void Input::_pad_removed(SDL_JoystickID id) {
    // A pad we never opened may still have sent events, so its holds go whether it was open or not.
    if (auto it = pads_.find(id); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
    }
    for (auto& [name, a] : actions_) {
        std::vector<Held> keep;
        for (const Held& h : a.held) {
            bool from_pad =
                (h.source == Source::pad_button || h.source == Source::pad_axis) && h.device == id;
            if (!from_pad) keep.push_back(h);
        }
        // An action this pad was not holding is left alone; going on would stamp a release on
        // actions with no holds at all.
        if (keep.size() == a.held.size()) continue;
        a.held = std::move(keep);
        if (a.held.empty()) _stamp_release(a);
    }
}

void Input::handle_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // Listeners run before _feed, so they still see the action state from before this key
        // change. Repeats reach them too but go no further.
        key.emit(KeyEvent{e.key.keysym.scancode, down, e.key.repeat != 0});
        if (e.key.repeat) break;
        _feed(Source::key, NO_DEVICE, e.key.keysym.scancode, down ? 1.0f : 0.0f);
        // Auto-repeat has already been filtered out, so holding the button down asks to go back
        // once.
        if (down && e.key.keysym.scancode == BACK_KEY) request_back();
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // SDL gives a device index here but an instance id on removal; pads_ and the holds are
        // keyed by the instance id.
        _pad_added(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        _pad_removed(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        _feed(Source::pad_button, e.cbutton.which, e.cbutton.button,
              e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
        if (e.type == SDL_CONTROLLERBUTTONDOWN) pad_button.emit(static_cast<int>(e.cbutton.button));
        break;
    case SDL_CONTROLLERAXISMOTION: {
        // The raw range is uneven, -32768 to 32767, so each side has its own divisor and both ends
        // reach exactly 1 in size.
        float v = e.caxis.value >= 0 ? e.caxis.value / 32767.0f : e.caxis.value / 32768.0f;
        _feed(Source::pad_axis, e.caxis.which, e.caxis.axis, v);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        _feed(Source::mouse, NO_DEVICE, e.button.button, down ? 1.0f : 0.0f);
        mouse.emit(
            MouseEvent{down ? MouseKind::down : MouseKind::up,
                       e.button.button,
                       _points_to_logical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                       {},
                       e.button.which == SDL_TOUCH_MOUSEID});
        break;
    }
    case SDL_MOUSEMOTION:
        mouse.emit(
            MouseEvent{MouseKind::motion,
                       0,
                       _points_to_logical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                       {},
                       e.motion.which == SDL_TOUCH_MOUSEID});
        break;
    case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        mouse.emit(MouseEvent{MouseKind::wheel, 0,
                              _points_to_logical(static_cast<float>(mx), static_cast<float>(my)),
                              Vec2{e.wheel.preciseX, e.wheel.preciseY}, e.wheel.which == SDL_TOUCH_MOUSEID});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::down
                           : e.type == SDL_FINGERUP ? TouchPhase::up
                                                    : TouchPhase::move;
        // Only a finger going down may claim an index; a move or lift from an unknown finger gets
        // -1.
        int index = _finger_index(e.tfinger.fingerId, phase == TouchPhase::down);
        if (index < 0) break; // a finger that went down before we started listening
        // The slot is freed before the signal goes out, while the local index still carries the
        // finger's number into the up event.
        if (phase == TouchPhase::up) fingers_[static_cast<size_t>(index)] = -1;
        // SDL finger coordinates are normalised to 0..1, so they scale by the logical size alone
        // and skip _points_to_logical.
        touch.emit(TouchEvent{index, phase,
                              Vec2{e.tfinger.x * logical_size_.x, e.tfinger.y * logical_size_.y},
                              e.tfinger.touchId == SDL_MOUSE_TOUCHID});
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Key releases may go to another window from here on. Letting go before the signal
            // means focus_out listeners already find the actions released.
            release_all();
            focus_out.emit();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            focus_in.emit();
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        suspend();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        resume();
        break;
    default:
        break;
    }
}

void Input::inject_touch(int finger, TouchPhase phase, Vec2 pos) {
    // Goes straight to the listeners: the finger number is used as given, without claiming a slot
    // in fingers_.
    touch.emit(TouchEvent{finger, phase, pos, false});
}

void Input::request_back() {
    back_requested.emit();
}

// Held keys never send their release while the app is away, so everything lets go now.
void Input::suspend() {
    // The releases are stamped for the next tick and frame, so just_released shows up once the
    // steps run again.
    release_all();
    suspended.emit();
}

void Input::resume() {
    resumed.emit();
}

} // namespace pexo
