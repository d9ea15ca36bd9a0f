/*
 * Makes a faster or slower copy of a sound by reading its frames at steps of `pitch` and blending
 * the two nearest ones.
 */
#include "engine/audio/pcm_data.h"

#include <algorithm>
#include <cmath>

namespace pexo {

std::shared_ptr<PcmData> resample_pitch(const PcmData& in, float pitch) {
    auto out = std::make_shared<PcmData>();
    out->rate = in.rate;
    out->channels = in.channels;
    size_t n = in.frames();
    // Written as a negation so that a NaN pitch also gets the plain copy.
    if (!(pitch > 0.0f) || pitch == 1.0f || n < 2) {
        out->samples = in.samples;
        return out;
    }
    const int ch = in.channels;
    // Frames at positions 0, p, 2p, ... up to the last input frame.
    size_t out_frames = size_t(double(n - 1) / pitch) + 1;
    // With 5 input frames and pitch 2 this is 3 frames, read at 0, 2 and 4.
    out->samples.resize(out_frames * size_t(ch));
    const int16_t* src = in.samples.data();
    int16_t* dst = out->samples.data();
    for (size_t i = 0; i < out_frames; ++i) {
        double pos = double(i) * pitch;
        size_t i0 = std::min(size_t(pos), n - 1);
        // On the last frame i1 equals i0, which keeps the read in range.
        size_t i1 = std::min(i0 + 1, n - 1);
        float t = float(pos - double(i0));
        for (int c = 0; c < ch; ++c) {
            float a = src[i0 * ch + c], b = src[i1 * ch + c];
            dst[i * ch + c] = int16_t(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

} // namespace pexo
