#pragma once
// Short vibrations: the phone's vibrator (phone builds) and the rumble of every connected gamepad.
// Where neither exists nothing happens.

#include <vector>

struct _SDL_GameController;
struct _SDL_Haptic;

namespace pexo {

class Vibration {
public:
    Vibration();
    ~Vibration();
    Vibration(const Vibration&) = delete;
    Vibration& operator=(const Vibration&) = delete;

    // Vibrates for `ms` milliseconds at `strength` 0..1. True when some device took it.
    bool vibrate(int ms, float strength = 1.0f);
    // Ends any vibration now.
    void stop();

private:
    void _refresh_gamepads();

    bool _haptic_subsystem = false;
    bool _pad_subsystem = false;
    _SDL_Haptic* _phone = nullptr;
    bool _phone_tried = false;
    std::vector<_SDL_GameController*> _opened; // the ones we opened ourselves and must close
};

} // namespace pexo
