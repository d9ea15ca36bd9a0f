/*
 * Splits a mixer into a backend that the server owns and a state struct that the test owns, so a
 * test can still inspect the mixer after giving the backend away. Calls from the server write into
 * the state; the test reads it, erases a voice to make it finish, or calls post_mix to act as the
 * audio thread. Opening depends on working_drivers, and playing or loading fails while the device
 * is closed.
 */
#pragma once
// A sound device that plays nothing: voices stay "playing" until a test finishes them, and every gain
// the server sets is kept for checking.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/mixer_backend.h"

namespace pexo::test {

struct FakeMixerState {
    std::set<std::string> working_drivers{"default", "dummy"};
    std::vector<std::string> open_attempts;
    std::string driver;
    bool open = false;
    std::map<int, std::shared_ptr<const PcmData>> playing; // voice -> what it plays
    std::map<int, float> voice_gain;
    int voice_count = 0;
    std::string music_path;
    bool music_playing = false;
    int music_starts = 0;
    float music_gain = 1.0f;
    MixerBackend::PostMix post_mix;
};

class FakeMixerBackend final : public MixerBackend {
public:
    explicit FakeMixerBackend(FakeMixerState& s) : _s(s) {}

    bool open(const char* driver) override {
        // A null driver asks for the system's choice, logged as "default" so that tests can list
        // it.
        std::string name = driver ? driver : "default";
        _s.open_attempts.push_back(name);
        _s.open = _s.working_drivers.count(name) > 0;
        _s.driver = _s.open ? name : "";
        return _s.open;
    }
    void close() override { _s.open = false; }
    std::string driver_name() const override { return _s.driver; }
    MixerFormat format() const override { return {44100, 2}; }
    // Decoding is not simulated; tests on this backend build their PCM in memory.
    std::shared_ptr<PcmData> decode_file(const std::string&) override { return nullptr; }

    void set_voice_count(int count) override { _s.voice_count = count; }
    bool play_voice(int voice, std::shared_ptr<const PcmData> pcm, bool) override {
        // A refused voice is not recorded, so without a device nothing counts as playing.
        if (!_s.open) return false;
        _s.playing[voice] = std::move(pcm);
        return true;
    }
    void stop_voice(int voice) override { _s.playing.erase(voice); }
    bool voice_playing(int voice) const override { return _s.playing.count(voice) > 0; }
    void set_voice_gain(int voice, float gain) override { _s.voice_gain[voice] = gain; }

    bool music_load(const std::string& path) override {
        if (!_s.open) return false;
        _s.music_path = path;
        // Loading stops the music, so a track change needs a new music_play() to be heard.
        _s.music_playing = false;
        return true;
    }
    void music_unload() override {
        _s.music_path.clear();
        _s.music_playing = false;
    }
    bool music_play(bool) override {
        _s.music_playing = _s.open && !_s.music_path.empty();
        // Adds 1 for a successful start and 0 for a refused one.
        _s.music_starts += _s.music_playing;
        return _s.music_playing;
    }
    void music_stop() override { _s.music_playing = false; }
    bool music_playing() const override { return _s.music_playing; }
    double music_position() const override { return 0.0; }
    double music_length() const override { return 0.0; }
    void set_music_gain(float gain) override { _s.music_gain = gain; }
    void set_post_mix(PostMix post_mix) override { _s.post_mix = std::move(post_mix); }

private:
    FakeMixerState& _s;
};

} // namespace pexo::test
