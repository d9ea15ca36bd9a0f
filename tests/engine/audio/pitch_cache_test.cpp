/*
 * Checks pitch rounding, the resampler and the cache that shares resampled copies. A requested
 * pitch is first quantized to a step, and the cache then looks for a copy of that sound at that
 * step, resampling when there is none. Results are compared by pointer to tell a shared copy from
 * a new one. Copies are shared pointers, so eviction ends the cache's hold on them but not a
 * voice's.
 */
#include "engine/audio/pitch_cache.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pexo {
namespace {

// The value encodes its place: frame * 10 + channel, so frame 3 on the right is 31. Values fit in
// 16 bits up to about 3276 frames; the tests stay at 1000 or fewer.
std::shared_ptr<PcmData> ramp(size_t frames, int channels = 2) {
    auto p = std::make_shared<PcmData>();
    p->channels = channels;
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            p->samples.push_back(int16_t(i * 10 + size_t(c)));
    return p;
}

struct PitchCase {
    float in;
    float out;
};

class PitchRangeTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchRangeTest, QuantizeClampsAndRounds) {
    EXPECT_NEAR(PitchCache::quantize(GetParam().in), GetParam().out, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, PitchRangeTest,
                         ::testing::Values(PitchCase{1.0f, 1.0f}, PitchCase{1.0012f, 1.0f},
                                           PitchCase{0.9526f, 0.955f}, PitchCase{1.05f, 1.05f},
                                           PitchCase{0.01f, 0.25f}, PitchCase{-2.0f, 0.25f},
                                           PitchCase{9.0f, 4.0f}, PitchCase{INFINITY, 4.0f},
                                           PitchCase{NAN, 1.0f}));

TEST(ResamplePitch, OctaveUpHalvesTheLengthAndKeepsTheWave) {
    auto in = ramp(101);
    auto up = resample_pitch(*in, 2.0f);
    // Reading positions 0, 2, up to 100 give 51 frames, and frame i holds source frame 2 * i.
    ASSERT_EQ(up->frames(), 51u);
    EXPECT_EQ(up->channels, 2);
    for (size_t i = 0; i < up->frames(); ++i) {
        EXPECT_EQ(up->samples[i * 2], int16_t(i * 20));
        EXPECT_EQ(up->samples[i * 2 + 1], int16_t(i * 20 + 1));
    }
    auto down = resample_pitch(*in, 0.5f);
    ASSERT_EQ(down->frames(), 201u);
    // Output frame 3 reads position 1.5, between the values 10 and 20.
    EXPECT_EQ(down->samples[2 * 3], 15) << "half-way frames are interpolated";
    EXPECT_EQ(down->samples[2 * 200], 1000) << "ends on the last frame";
}

TEST(ResamplePitch, DegenerateInputsCopy) {
    auto one = ramp(1);
    EXPECT_EQ(resample_pitch(*one, 2.0f)->samples, one->samples);
    PcmData empty;
    EXPECT_TRUE(resample_pitch(empty, 1.5f)->samples.empty());
}

TEST(PitchCache, SharesCopiesByPitchStepAndPassesPitchOneThrough) {
    PitchCache cache;
    auto s = std::shared_ptr<const PcmData>(ramp(1000));
    EXPECT_EQ(cache.get(s, 1.0f), s);
    EXPECT_EQ(cache.get(s, 1.001f), s);
    auto a = cache.get(s, 1.05f);
    EXPECT_NE(a, s);
    EXPECT_EQ(cache.get(s, 1.0502f), a) << "same step, same copy";
    EXPECT_NE(cache.get(s, 0.95f), a);
    // Pitch 1 returned the source itself and stored nothing, so the two entries are 1.05 and 0.95.
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.get(nullptr, 1.2f), nullptr);
}

TEST(PitchCache, BoundEvictsLeastRecentlyUsedAndPlayingCopiesSurvive) {
    // Room for three copies; the byte limit of 1 MiB is far out of reach, so the count alone
    // decides.
    PitchCache cache(3, 1u << 20);
    auto s = std::shared_ptr<const PcmData>(ramp(100));
    auto first = cache.get(s, 1.1f);
    cache.get(s, 1.2f);
    cache.get(s, 1.3f);
    EXPECT_EQ(cache.get(s, 1.1f), first) << "touching 1.1 makes 1.2 the oldest";
    cache.get(s, 1.4f);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.get(s, 1.1f), first);
    // 1.2 went: asking again makes a new copy, and the cache stays at its bound.
    cache.get(s, 1.2f);
    EXPECT_EQ(cache.size(), 3u);

    PitchCache tiny(100, 300); // bytes: a copy of 100 stereo frames at 1.1 is 364 bytes
    auto held = tiny.get(s, 1.1f);
    tiny.get(s, 1.2f);
    // The copy at 1.2 has 83 frames, 332 bytes, which is over the limit too: the newest copy stays
    // even when it alone exceeds the bound.
    EXPECT_EQ(tiny.size(), 1u);
    EXPECT_LE(held->frames(), 100u) << "a copy a voice still holds stays usable";
    // Left sample of frame 1, read at position 1.1 of the ramp: 1.1 * 10 = 11.
    EXPECT_EQ(held->samples[2], 11);
}

TEST(PitchCache, ForgetsCopiesOfAFreedSound) {
    PitchCache cache;
    auto s = std::shared_ptr<const PcmData>(ramp(50));
    cache.get(s, 1.5f);
    cache.forget(s.get());
    EXPECT_EQ(cache.size(), 0u);
    // The byte count must drop with the entries, or later copies would be evicted too early.
    EXPECT_EQ(cache.bytes(), 0u);
}

} // namespace
} // namespace pexo
