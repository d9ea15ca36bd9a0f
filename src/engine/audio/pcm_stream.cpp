/*
 * Converts pushed float sound to the device's rate and channels and keeps it in a ring buffer
 * until the audio thread adds it to the mixed output. push writes behind the newest frame and
 * mix_into takes from _head, both under _mutex, while the volume crosses threads through the
 * atomic _gain. _last and _phase carry over between pushes, so consecutive blocks join without a
 * jump.
 */
#include "engine/audio/pcm_stream.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_buses.h"
#include "engine/audio/audio_server.h"

namespace pexo {

PcmStream::PcmStream(AudioServer* server, std::string bus, MixerFormat format)
    : _server(server), _bus(std::move(bus)), _format(format) {
    _format.channels = std::max(1, _format.channels);
    _format.rate = std::max(1, _format.rate);
    _last.assign(size_t(_format.channels), 0.0f);
    // At 44100 Hz stereo this is 22050 frames, or 44100 floats. The minimum of one frame keeps the
    // modulo by capacity from dividing by zero.
    _ring.resize(std::max<size_t>(1, size_t(MAX_BUFFERED_S * _format.rate)) * size_t(_format.channels));
}

PcmStream::~PcmStream() {
    if (_server) _server->_remove_stream(this);
}

void PcmStream::push(const float* samples, int frames, int channels, int rate) {
    if (!samples || frames <= 0 || channels <= 0 || rate <= 0) return;
    const int out_ch = _format.channels;
    const size_t cap = _ring.size() / size_t(out_ch);
    const double step = double(rate) / double(_format.rate);
    std::vector<float> frame(static_cast<size_t>(out_ch));
    std::lock_guard lock(_mutex);
    for (int i = 0; i < frames; ++i) {
        const float* in = samples + size_t(i) * size_t(channels);
        // Mono spreads to every output channel. Extra device channels repeat the last input channel and
        // extra input channels are dropped; a mono device hears the first two mixed.
        for (int c = 0; c < out_ch; ++c)
            frame[size_t(c)] = in[channels == 1 ? 0 : std::min(c, channels - 1)];
        if (out_ch == 1 && channels >= 2) frame[0] = 0.5f * (in[0] + in[1]);
        // _phase is the output position between _last (0) and frame (1). From 22050 to 44100 Hz
        // the step is 0.5 and each input frame yields two output frames; from 88200 Hz it is 2 and
        // every other input frame yields none.
        while (_phase < 1.0) {
            if (_count == cap) { // full: the oldest frame goes
                _head = (_head + 1) % cap;
                --_count;
            }
            size_t at = (_head + _count) % cap * size_t(out_ch);
            float t = float(_phase);
            for (int c = 0; c < out_ch; ++c)
                _ring[at + size_t(c)] = _last[size_t(c)] + (frame[size_t(c)] - _last[size_t(c)]) * t;
            ++_count;
            _phase += step;
        }
        _phase -= 1.0;
        _last = frame;
    }
}

void PcmStream::clear() {
    std::lock_guard lock(_mutex);
    _head = 0;
    _count = 0;
    _phase = 0.0;
    std::fill(_last.begin(), _last.end(), 0.0f);
}

double PcmStream::buffered_seconds() const {
    std::lock_guard lock(_mutex);
    return double(_count) / _format.rate;
}

void PcmStream::set_volume_db(float db) {
    _volume_db = db;
    // mix_into reads only this product, so both setters must recompute it.
    _gain.store(_bus_gain * db_to_linear(db));
}

void PcmStream::_set_bus_gain(float gain) {
    _bus_gain = gain;
    _gain.store(_bus_gain * db_to_linear(_volume_db));
}

void PcmStream::mix_into(int16_t* out, int frames) {
    const float gain = _gain.load();
    const int ch = _format.channels;
    const size_t cap = _ring.size() / size_t(ch);
    std::lock_guard lock(_mutex);
    size_t n = std::min(_count, size_t(std::max(0, frames)));
    for (size_t i = 0; i < n; ++i) {
        const float* src = &_ring[(_head + i) % cap * size_t(ch)];
        for (int c = 0; c < ch; ++c) {
            int16_t& o = out[i * size_t(ch) + size_t(c)];
            // Summed in a wider type and then clamped: 30000 + 10000 becomes 32767 instead of
            // wrapping to a negative sample.
            long v = long(o) + std::lround(src[c] * gain * 32767.0f);
            o = int16_t(std::clamp(v, -32768L, 32767L));
        }
    }
    _head = cap ? (_head + n) % cap : 0;
    _count -= n;
}

} // namespace pexo
