#pragma once
// A stream of sound pushed from the main thread (a video's soundtrack) and mixed into the output on
// a bus. Made by AudioServer::open_stream; a short ring buffer sits between the two threads.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/mixer_backend.h"

namespace pexo {

class AudioServer;

class PcmStream {
public:
    static constexpr double MAX_BUFFERED_S = 0.5; // older sound is dropped beyond this

    ~PcmStream();
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    // Appends interleaved float samples (-1..1) at any rate and channel count; converted to the
    // device's. When the buffer is full the oldest sound goes.
    void push(const float* samples, int frames, int channels, int rate);
    // Drops everything buffered (a seek or a stop).
    void clear();
    double buffered_seconds() const;

    // The stream's own volume, on top of its bus.
    void set_volume_db(float db);
    float volume_db() const { return _volume_db; }
    const std::string& bus() const { return _bus; }

    // Audio thread: adds up to `frames` buffered frames, scaled by the bus and stream volume, to `out`
    // (device format). Frames not buffered are left as they are.
    void mix_into(int16_t* out, int frames);

private:
    friend class AudioServer;
    PcmStream(AudioServer* server, std::string bus, MixerFormat format);
    void _set_bus_gain(float gain);

    AudioServer* _server; // cleared by the server when it goes first
    std::string _bus;
    MixerFormat _format;
    float _volume_db = 0.0f;
    float _bus_gain = 1.0f;
    std::atomic<float> _gain{1.0f};

    // Resampler state: the last input frame and the position past it.
    std::vector<float> _last;
    double _phase = 0.0;

    mutable std::mutex _mutex;
    std::vector<float> _ring; // device channels, interleaved
    size_t _head = 0;         // first buffered frame
    size_t _count = 0;        // buffered frames
};

} // namespace pexo
