/*
 * Keeps resampled sounds in a list ordered by last use, keyed by source address and pitch step.
 * get moves a match to the front, or else resamples, stores the copy there and trims from the
 * back. _bytes mirrors the sample bytes held by the entries, so code that adds or removes one must
 * adjust it too.
 */
#include "engine/audio/pitch_cache.h"

#include <algorithm>
#include <cmath>

namespace pexo {

namespace {
// A whole step number makes keys compare exactly, which floats might not: 1.25 / 0.005 gives 250.
int step_of(float quantized) {
    return int(std::lround(quantized / PitchCache::PITCH_STEP));
}
size_t bytes_of(const PcmData& p) {
    return p.samples.size() * sizeof(int16_t);
}
} // namespace

PitchCache::PitchCache(size_t max_entries, size_t max_bytes)
    : _max_entries(std::max<size_t>(1, max_entries)), _max_bytes(max_bytes) {}

float PitchCache::quantize(float pitch) {
    if (std::isnan(pitch)) return 1.0f;
    float p = std::clamp(pitch, PITCH_MIN, PITCH_MAX);
    return float(step_of(p)) * PITCH_STEP;
}

std::shared_ptr<const PcmData> PitchCache::get(const std::shared_ptr<const PcmData>& sound, float pitch) {
    if (!sound) return nullptr;
    float q = quantize(pitch);
    int step = step_of(q);
    // A pitch of 1.002 rounds to step 200, the same as 1, and needs no copy.
    if (step == step_of(1.0f)) return sound;
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        // A freed sound's address can be reused by a new one; its stale copies must not match.
        if (it->source == sound.get() && it->step == step && !it->source_alive.expired()) {
            _entries.splice(_entries.begin(), _entries, it);
            return _entries.front().pcm;
        }
    }
    std::shared_ptr<const PcmData> pcm = resample_pitch(*sound, q);
    // The source is held weakly, so a cached copy does not keep the original's samples in memory.
    _entries.push_front({sound.get(), sound, step, pcm});
    _bytes += bytes_of(*pcm);
    _trim();
    return pcm;
}

void PitchCache::forget(const PcmData* sound) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->source == sound) {
            _bytes -= bytes_of(*it->pcm);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void PitchCache::clear() {
    _entries.clear();
    _bytes = 0;
}

void PitchCache::_trim() {
    // The newest entry always stays, even when it alone is over the byte bound.
    while (_entries.size() > 1 && (_entries.size() > _max_entries || _bytes > _max_bytes)) {
        _bytes -= bytes_of(*_entries.back().pcm);
        _entries.pop_back();
    }
}

} // namespace pexo
