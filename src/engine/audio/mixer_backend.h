#pragma once
// What the audio server needs from a sound device: voices playing decoded sounds, one streamed music
// track, and a hook that adds our own streams to the mixed output. SdlMixerBackend is the real one;
// tests put a fake behind the same calls.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/pcm_data.h"

namespace pexo {

struct MixerFormat {
    int rate = 44100;
    int channels = 2;
};

class MixerBackend {
public:
    // Receives the mixed output (interleaved 16-bit, the device's format) to add to in place.
    using PostMix = std::function<void(int16_t* samples, int frames)>;

    virtual ~MixerBackend() = default;

    // Opens the device through the named driver (nullptr: the platform's choice). False on failure,
    // leaving the backend closed.
    virtual bool open(const char* driver) = 0;
    virtual void close() = 0;
    virtual std::string driver_name() const = 0;
    virtual MixerFormat format() const = 0;

    // Decodes a WAV or Ogg Vorbis file into the device format; nullptr when it cannot be read.
    virtual std::shared_ptr<PcmData> decode_file(const std::string& path) = 0;

    virtual void set_voice_count(int count) = 0;
    // Starts `pcm` on the voice from its first frame; the backend keeps the reference while it plays.
    virtual bool play_voice(int voice, std::shared_ptr<const PcmData> pcm, bool loop) = 0;
    virtual void stop_voice(int voice) = 0;
    virtual bool voice_playing(int voice) const = 0;
    virtual void set_voice_gain(int voice, float gain) = 0;

    // Replaces the track (stopped). False when it cannot be read, keeping the current one.
    virtual bool music_load(const std::string& path) = 0;
    virtual void music_unload() = 0;
    virtual bool music_play(bool loop) = 0;
    virtual void music_stop() = 0;
    virtual bool music_playing() const = 0;
    // Seconds into the track; 0 when unknown.
    virtual double music_position() const = 0;
    // The track's length in seconds; 0 when unknown.
    virtual double music_length() const = 0;
    virtual void set_music_gain(float gain) = 0;

    // Called on the audio thread after each mix; an empty function removes it.
    virtual void set_post_mix(PostMix post_mix) = 0;
};

} // namespace pexo
