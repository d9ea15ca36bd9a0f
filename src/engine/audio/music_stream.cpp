/*
 * Drives one music track through the backend, multiplying bus gain, track volume and fade into a
 * single gain. A fade is a signed rate per second: play, stop and change only set it up, and
 * _update moves _fade along, so it advances only while _update is being called. When a fade out
 * reaches zero, _update stops the track and then starts the one waiting in _next_path, if there is
 * one.
 */
#include "engine/audio/music_stream.h"

#include <algorithm>

#include "engine/audio/audio_buses.h"
#include "engine/audio/mixer_backend.h"
#include "engine/audio/sound.h"

namespace pexo {

bool MusicStream::load(const std::string& path, bool loop) {
    if (!sound_file_exists(path)) return false;
    if (!_backend.music_load(path)) return false;
    // State changes only after the backend took the file, so a failed load leaves the current path
    // and a running fade alone.
    _path = path;
    _loop = loop;
    _next_path.clear();
    _fade_rate = 0.0;
    _stop_at_silence = false;
    return true;
}

void MusicStream::play(double fade_in) {
    if (_path.empty()) return;
    _next_path.clear();
    _stop_at_silence = false;
    if (fade_in > 0.0) {
        _fade = 0.0f;
        _fade_rate = 1.0 / fade_in;
    } else {
        _fade = 1.0f;
        _fade_rate = 0.0;
    }
    _apply_gain();
    _backend.music_play(_loop);
}

void MusicStream::stop(double fade_out) {
    _next_path.clear();
    if (fade_out > 0.0 && is_playing()) {
        // The rate is measured from full gain: a fade_out of 2 gives -0.5 per second, so a track
        // already at half gain is silent after 1 second.
        _fade_rate = -1.0 / fade_out;
        _stop_at_silence = true;
        return;
    }
    _backend.music_stop();
    _fade_rate = 0.0;
    _stop_at_silence = false;
}

bool MusicStream::change(const std::string& path, double fade_out, double fade_in, bool loop) {
    if (!sound_file_exists(path)) return false;
    if (!is_playing() || fade_out <= 0.0) {
        if (!load(path, loop)) return false;
        play(fade_in);
        return true;
    }
    _next_path = path;
    _next_loop = loop;
    _next_fade_in = fade_in;
    _fade_rate = -1.0 / fade_out;
    _stop_at_silence = true;
    return true;
}

bool MusicStream::is_playing() const {
    return !_path.empty() && _backend.music_playing();
}

double MusicStream::position() const {
    return _path.empty() ? 0.0 : _backend.music_position();
}

double MusicStream::length() const {
    return _path.empty() ? 0.0 : _backend.music_length();
}

void MusicStream::set_volume_db(float db) {
    _volume_db = db;
    _apply_gain();
}

void MusicStream::_update(double dt) {
    if (_fade_rate == 0.0 || dt <= 0.0) return;
    _fade = float(std::clamp(double(_fade) + _fade_rate * dt, 0.0, 1.0));
    if (_fade_rate > 0.0 && _fade >= 1.0f) _fade_rate = 0.0;
    _apply_gain();
    if (_fade_rate < 0.0 && _fade <= 0.0f) {
        _fade_rate = 0.0;
        if (_stop_at_silence) _backend.music_stop();
        _stop_at_silence = false;
        if (!_next_path.empty()) {
            std::string next = std::move(_next_path);
            _next_path.clear();
            // load and play both clear _next_path, hence the local. If the load fails, the old
            // track stays loaded but stopped.
            if (load(next, _next_loop)) play(_next_fade_in);
        }
    }
}

void MusicStream::_set_bus_gain(float gain) {
    _bus_gain = gain;
    _apply_gain();
}

void MusicStream::_apply_gain() {
    _backend.set_music_gain(_bus_gain * db_to_linear(_volume_db) * _fade);
}

void MusicStream::_unload() {
    _backend.music_unload();
    _path.clear();
    _next_path.clear();
    _fade_rate = 0.0;
    _stop_at_silence = false;
}

} // namespace pexo
