#pragma once
// Decoded sound in the mixer's format: interleaved signed 16-bit frames, and pitch resampling.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pexo {

struct PcmData {
    int rate = 44100;
    int channels = 2;
    std::vector<int16_t> samples; // interleaved

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double length() const { return rate > 0 ? double(frames()) / rate : 0.0; }
};

// The sound played `pitch` times faster (and higher): linear interpolation, same rate and channels.
// A pitch of 1 or below zero returns a plain copy.
std::shared_ptr<PcmData> resample_pitch(const PcmData& in, float pitch);

} // namespace pexo
