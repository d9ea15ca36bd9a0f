#pragma once
// The sound device for the whole run: the buses, the voices that play loaded sounds, the music
// stream and pushed streams (a video's sound). When no device opens it falls back to the "dummy"
// driver, and without even that it keeps all its state and stays silent.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_buses.h"
#include "engine/audio/mixer_backend.h"
#include "engine/audio/music_stream.h"
#include "engine/audio/pcm_stream.h"
#include "engine/audio/pitch_cache.h"
#include "engine/audio/sound.h"

namespace pexo {

class AudioServer {
public:
    static constexpr const char* FALLBACK_DRIVER = "dummy";

    // Opens the device through `backend` (SDL_mixer when null): the platform's driver, else "dummy".
    // The newest server is the one current() returns.
    explicit AudioServer(std::unique_ptr<MixerBackend> backend = nullptr);
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // The newest server still alive, or null.
    static AudioServer* current();

    // False when no driver at all opened; everything still works, silently.
    bool has_device() const { return _open; }
    // The driver in use ("pulseaudio", "dummy", ...); "" without a device.
    std::string driver() const;
    bool used_fallback() const { return _fallback; }
    MixerFormat format() const { return _backend->format(); }

    // Buses; setting a volume reaches the voices, music and streams on it at once.
    bool add_bus(std::string name, std::string_view send = AudioBuses::MASTER);
    bool has_bus(std::string_view name) const { return _buses.has_bus(name); }
    bool set_bus_volume(std::string_view name, float linear);
    bool set_bus_volume_db(std::string_view name, float db) { return set_bus_volume(name, db_to_linear(db)); }
    float bus_volume(std::string_view name) const { return _buses.volume(name); }
    float bus_volume_db(std::string_view name) const { return _buses.volume_db(name); }
    float bus_gain(std::string_view name) const { return _buses.gain(name); }
    bool set_bus_mute(std::string_view name, bool mute);
    bool bus_muted(std::string_view name) const { return _buses.is_muted(name); }

    // Decodes a WAV or Ogg Vorbis file whole. An invalid Sound when missing or unreadable; nothing is
    // logged for a missing file.
    Sound load_sound(const std::string& path);

    // Voices: AudioPlayer is the usual way in. A voice id stays yours until released.
    int acquire_voice();
    void release_voice(int voice);
    // Plays the sound on the voice at `pitch` (clamped to the pitch cache's range), replacing what the
    // voice played. False for an invalid sound or voice.
    bool play_voice(int voice, const Sound& sound, float pitch, bool loop, std::string_view bus,
                    float volume_db);
    void stop_voice(int voice);
    bool voice_playing(int voice) const;
    void set_voice_volume_db(int voice, float db);
    void set_voice_bus(int voice, std::string_view bus);
    // Order in which voices were last started; larger is newer, 0 never.
    uint64_t voice_started(int voice) const;
    int voice_count() const { return int(_voices.size()); }

    MusicStream& music() { return _music; }
    PitchCache& pitch_cache() { return _pitch_cache; }

    // A pushed stream on a bus (an unknown bus plays as "Master").
    std::unique_ptr<PcmStream> open_stream(std::string bus = AudioBuses::MASTER);
    // Audio thread: adds every open stream to the mixed output.
    void mix_streams(int16_t* out, int frames);

    // Advances the music fades; call once a frame with the frame time.
    void update(double dt);

    // Stops everything and closes the device; the server is silent afterwards.
    void shutdown();

private:
    friend class PcmStream;
    struct Voice {
        bool used = false;
        std::string bus = AudioBuses::MASTER;
        float volume_db = 0.0f;
        uint64_t started = 0;
    };
    bool _open_device();
    void _apply_gains();
    void _apply_voice_gain(int voice);
    void _remove_stream(PcmStream* stream);

    std::unique_ptr<MixerBackend> _backend;
    bool _open = false;
    bool _fallback = false;
    AudioBuses _buses;
    PitchCache _pitch_cache;
    MusicStream _music;
    std::vector<Voice> _voices;
    uint64_t _start_counter = 0;
    std::mutex _streams_mutex;
    std::vector<PcmStream*> _streams;
};

} // namespace pexo
