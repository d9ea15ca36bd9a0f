#pragma once
// Resampled copies of sounds by (sound, pitch), kept for reuse up to a bound, least recently used out.

#include <cstddef>
#include <list>
#include <memory>

#include "engine/audio/pcm_data.h"

namespace pexo {

class PitchCache {
public:
    static constexpr float PITCH_MIN = 0.25f;
    static constexpr float PITCH_MAX = 4.0f;
    static constexpr float PITCH_STEP = 0.005f; // pitches this close share one copy
    static constexpr size_t MAX_ENTRIES = 96;
    static constexpr size_t MAX_BYTES = 24u << 20;

    PitchCache(size_t max_entries = MAX_ENTRIES, size_t max_bytes = MAX_BYTES);

    // Pitch clamped to PITCH_MIN..PITCH_MAX and rounded to PITCH_STEP; NaN gives 1.
    static float quantize(float pitch);

    // The sound at the quantized pitch: the sound itself at pitch 1, else a cached or new copy. A copy
    // still playing after it left the cache lives on through the player's own reference.
    std::shared_ptr<const PcmData> get(const std::shared_ptr<const PcmData>& sound, float pitch);

    // Drops every copy made from this sound.
    void forget(const PcmData* sound);
    void clear();

    size_t size() const { return _entries.size(); }
    size_t bytes() const { return _bytes; }

private:
    struct Entry {
        const PcmData* source;
        std::weak_ptr<const PcmData> source_alive;
        int step;
        std::shared_ptr<const PcmData> pcm;
    };
    void _trim();

    size_t _max_entries;
    size_t _max_bytes;
    size_t _bytes = 0;
    std::list<Entry> _entries; // most recently used first
};

} // namespace pexo
