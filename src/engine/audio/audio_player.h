#pragma once
// One voice: plays a Sound on a bus with its own volume and pitch. Must not outlive its AudioServer.

#include <string>

#include "engine/audio/audio_buses.h"
#include "engine/audio/sound.h"

namespace pexo {

class AudioServer;

class AudioPlayer {
public:
    explicit AudioPlayer(AudioServer& server, std::string bus = AudioBuses::MASTER);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    void set_sound(Sound sound) { _sound = std::move(sound); }
    const Sound& sound() const { return _sound; }

    // Starts the sound from its beginning (again, if playing). False without a valid sound.
    bool play();
    void stop();
    bool is_playing() const;

    void set_bus(std::string bus);
    const std::string& bus() const { return _bus; }
    void set_volume_db(float db);
    float volume_db() const { return _volume_db; }
    // Speed and pitch together, used by the next play(); clamped to 0.25..4.
    void set_pitch_scale(float pitch) { _pitch = pitch; }
    float pitch_scale() const { return _pitch; }
    void set_loop(bool loop) { _loop = loop; }
    bool loop() const { return _loop; }

    // When this player last started, against other players of the same server: larger is newer.
    uint64_t started_order() const;

private:
    AudioServer& _server;
    int _voice;
    Sound _sound;
    std::string _bus;
    float _volume_db = 0.0f;
    float _pitch = 1.0f;
    bool _loop = false;
};

} // namespace pexo
