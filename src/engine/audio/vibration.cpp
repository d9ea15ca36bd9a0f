/*
 * Rumbles connected gamepads and, on mobile builds, the phone's vibrator. The constructor starts
 * the SDL subsystems and records which ones succeeded; those flags decide what later calls touch
 * and what the destructor quits. The phone device is opened on the first accepted vibrate, while
 * the pad list is refreshed on each one, so pads plugged in later join in. Pads opened here are
 * also closed here; those opened elsewhere are only used.
 */
#include "engine/audio/vibration.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace pexo {

namespace {
constexpr int MAX_MS = 10000;

#ifdef PEXO_FEATURE_MOBILE
constexpr bool HAS_PHONE_VIBRATOR = true;
#else
constexpr bool HAS_PHONE_VIBRATOR = false;
#endif

// Every connected gamepad, whoever opened it.
template <class F> void for_each_gamepad(F f) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // This lookup finds only pads that are already open, which is why vibrate refreshes the
        // list first.
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
            f(pad);
    }
}
} // namespace

Vibration::Vibration() {
    _pad_subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (HAS_PHONE_VIBRATOR) _haptic_subsystem = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
}

Vibration::~Vibration() {
    stop();
    for (SDL_GameController* pad : _opened)
        SDL_GameControllerClose(pad);
    if (_phone) SDL_HapticClose(_phone);
    if (_haptic_subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (_pad_subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Vibration::vibrate(int ms, float strength) {
    // The negated test also turns away a NaN strength.
    if (ms <= 0 || !(strength > 0.0f)) return false;
    ms = std::min(ms, MAX_MS);
    strength = std::min(strength, 1.0f);
    bool took = false;
    if (_haptic_subsystem && !_phone_tried) {
        // Set whatever the outcome, so a device without a usable vibrator is not probed again on
        // each call.
        _phone_tried = true;
        if (SDL_NumHaptics() > 0 && (_phone = SDL_HapticOpen(0)) && SDL_HapticRumbleInit(_phone) != 0) {
            SDL_HapticClose(_phone);
            _phone = nullptr;
        }
    }
    if (_phone && SDL_HapticRumblePlay(_phone, strength, Uint32(ms)) == 0) took = true;
    if (_pad_subsystem) {
        _refresh_gamepads();
        // Scales to SDL's 16-bit motor range: 0.5 gives 32768.
        auto level = Uint16(std::lround(strength * 0xFFFF));
        for_each_gamepad([&](SDL_GameController* pad) {
            if (SDL_GameControllerRumble(pad, level, level, Uint32(ms)) == 0) took = true;
        });
    }
    return took;
}

void Vibration::stop() {
    if (_phone) SDL_HapticRumbleStop(_phone);
    if (_pad_subsystem)
        for_each_gamepad([](SDL_GameController* pad) { SDL_GameControllerRumble(pad, 0, 0, 0); });
}

void Vibration::_refresh_gamepads() {
    // Forget pads that went away; open the ones nobody opened yet.
    std::erase_if(_opened, [](SDL_GameController* pad) {
        if (SDL_GameControllerGetAttached(pad)) return false;
        SDL_GameControllerClose(pad);
        return true;
    });
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // SDL counts opens per pad, so opening one again would need a matching close.
        if (SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) _opened.push_back(pad);
    }
}

} // namespace pexo
