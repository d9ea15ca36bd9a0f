#pragma once
// The one streamed music track (WAV or Ogg Vorbis read as it plays), on the "Music" bus, with fades and
// a fading change of track. Owned by AudioServer; fades advance in AudioServer::update.

#include <string>

namespace pexo {

class MixerBackend;

class MusicStream {
public:
    static constexpr const char* BUS = "Music";

    // Replaces the track (stopping the old one) without playing it. False, keeping the current
    // track, when the file is missing or cannot be read.
    bool load(const std::string& path, bool loop = true);
    // Plays the loaded track from its beginning, rising from silence over `fade_in` seconds.
    void play(double fade_in = 0.0);
    // Stops now, or after falling to silence over `fade_out` seconds.
    void stop(double fade_out = 0.0);
    // Cross-change: the playing track fades out over `fade_out`, then `path` plays, fading in over
    // `fade_in`. With nothing playing the new track starts at once. False when `path` cannot be read
    // (the current track goes on).
    bool change(const std::string& path, double fade_out, double fade_in, bool loop = true);

    // True while the track sounds, fades included (also at volume 0).
    bool is_playing() const;
    const std::string& path() const { return _path; }
    double position() const;
    double length() const;

    void set_volume_db(float db);
    float volume_db() const { return _volume_db; }
    // The fade's current factor, 0..1.
    float fade_gain() const { return _fade; }

private:
    friend class AudioServer;
    explicit MusicStream(MixerBackend& backend) : _backend(backend) {}
    void _update(double dt);
    void _set_bus_gain(float gain);
    void _apply_gain();
    void _unload();

    MixerBackend& _backend;
    std::string _path;
    bool _loop = true;
    float _volume_db = 0.0f;
    float _bus_gain = 1.0f;
    float _fade = 1.0f;
    double _fade_rate = 0.0; // per second; < 0 fading out, > 0 fading in
    bool _stop_at_silence = false;
    std::string _next_path; // cross-change waiting for the fade out
    bool _next_loop = true;
    double _next_fade_in = 0.0;
};

} // namespace pexo
