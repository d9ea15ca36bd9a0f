/*
 * Checks the conversion from Y'CbCr planes to RGBA on small hand-made planes, then the whole
 * decoder on files that make_ogv builds in memory. The decoder tests open the bytes, decode a
 * frame and only then read its pixels, since a read before the first decode fails. Colours are
 * compared within a tolerance that each test picks to suit its picture. Picture and sound are read
 * separately, and one may end before the other.
 */
#include "engine/video/theora_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ogv_fixture.h"

namespace pexo {
namespace {

using test::make_ogv;
using test::OgvSpec;
using test::Yuv;

struct Rgb {
    int r, g, b;
};

// Compression is lossy: colours are compared within a tolerance.
::testing::AssertionResult near_rgb(const uint8_t* px, Rgb want, int tol) {
    // The tolerance covers the colour only; alpha must be exactly 255.
    if (std::abs(px[0] - want.r) <= tol && std::abs(px[1] - want.g) <= tol &&
        std::abs(px[2] - want.b) <= tol && px[3] == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(px[0]) << ", " << int(px[1]) << ", " << int(px[2]) << ", " << int(px[3])
           << ") want (" << want.r << ", " << want.g << ", " << want.b << ") within " << tol;
}

// Rows are packed without padding, four bytes to a pixel, so w must be the width the buffer was
// filled with.
const uint8_t* pixel(const std::vector<uint8_t>& rgba, int w, int x, int y) {
    return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
}

struct ColourCase {
    Yuv in;
    Rgb out;
};

// Luma 16 to 235 is spread over 0 to 255: 126 gives ((126 - 16) * 298 + 128) >> 8 = 128. In the
// two cases beyond the range, red and blue clamp at 0 or 255 while green lands in between.
TEST(YCbCrToRgba, VideoRangeColoursTable) {
    const ColourCase cases[] = {
        {{16, 128, 128}, {0, 0, 0}},  {{235, 128, 128}, {255, 255, 255}}, {{126, 128, 128}, {128, 128, 128}},
        {test::YUV_RED, {255, 0, 0}}, {test::YUV_GREEN, {0, 255, 0}},     {test::YUV_BLUE, {0, 0, 255}},
        {{0, 0, 0}, {0, 135, 0}},     {{255, 255, 255}, {255, 125, 255}}, // out of range clamps
    };
    for (const ColourCase& c : cases) {
        uint8_t y = c.in.y, cb = c.in.cb, cr = c.in.cr;
        YCbCrPlanes p;
        // Width, height, stride and data: each plane is a single sample, so the three values reach
        // the conversion unmixed.
        p.y = {1, 1, 1, &y};
        p.cb = {1, 1, 1, &cb};
        p.cr = {1, 1, 1, &cr};
        uint8_t out[4];
        ycbcr_to_rgba(p, 0, 0, 1, 1, out);
        EXPECT_TRUE(near_rgb(out, c.out, 2)) << "Y'CbCr " << int(y) << " " << int(cb) << " " << int(cr);
    }
}

TEST(YCbCrToRgba, ReadsChromaAtThePlanesResolutionAndHonoursTheOffset) {
    // 4 x 4 luma at mid grey; one chroma sample, the one under luma (3, 3), is shifted to red. The
    // luma pixels that turn red show which chroma sample each one read.
    std::vector<uint8_t> y(16, 126);
    // The red pixels are listed row by row, the order in which the scan below finds them. With 2 x
    // 2 chroma, sample (1, 1) serves luma 2 to 3 both ways; with 2 x 4, sample (1, 3) serves only
    // row 3.
    struct Case {
        int cw, ch;
        std::vector<std::pair<int, int>> red;
    } cases[] = {
        {2, 2, {{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
        {2, 4, {{2, 3}, {3, 3}}},
        {4, 4, {{3, 3}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> cb(size_t(c.cw * c.ch), 128), cr(cb.size(), 128);
        // Column and row of the chroma sample under luma (3, 3): the last one in either direction,
        // 3 at full resolution and 1 at half.
        int cx = c.cw == 4 ? 3 : 1, cy = c.ch == 4 ? 3 : 1;
        cr[size_t(cy * c.cw + cx)] = 240;
        YCbCrPlanes p;
        p.y = {4, 4, 4, y.data()};
        p.cb = {c.cw, c.ch, c.cw, cb.data()};
        p.cr = {c.cw, c.ch, c.cw, cr.data()};
        for (int off : {0, 1}) { // an odd offset starts in the middle of a chroma pair
            // The area shrinks with the offset so that it ends at the edge of the planes.
            const int n = 4 - off;
            std::vector<uint8_t> out(size_t(n * n) * 4);
            ycbcr_to_rgba(p, off, off, n, n, out.data());
            // Positions are noted in luma coordinates by adding the offset back, so one list
            // serves both offsets. Grey pixels have red near 128 and shifted ones near 255, so 200
            // separates them.
            std::vector<std::pair<int, int>> red;
            for (int py = 0; py < n; ++py)
                for (int px = 0; px < n; ++px)
                    if (out[size_t(py * n + px) * 4] > 200) red.push_back({px + off, py + off});
            EXPECT_EQ(red, c.red) << c.cw << "x" << c.ch << " chroma, offset " << off;
        }
    }
}

TEST(TheoraDecoder, DecodesEveryFrameInOrderWithItsColourAndLength) {
    OgvSpec spec;
    spec.frames = 5;
    // Each frame has its own grey, luma 40, 80, 120, 160 and 200, so a skipped, repeated or
    // swapped frame shows in its colour.
    spec.pixel = [](int f, int, int) { return Yuv{uint8_t(40 + 40 * f), 128, 128}; };
    TheoraDecoder d;
    ASSERT_TRUE(d.open_bytes(make_ogv(spec)));
    EXPECT_EQ(d.width(), 64);
    EXPECT_EQ(d.height(), 48);
    EXPECT_DOUBLE_EQ(d.fps(), 25.0);
    EXPECT_EQ(d.pixel_format(), TheoraDecoder::PixelFormat::yuv420);
    // Five frames at 25 a second last 0.2 s.
    EXPECT_NEAR(d.length(), 0.2, 1e-9);
    EXPECT_FALSE(d.has_audio());

    std::vector<uint8_t> rgba(64 * 48 * 4);
    EXPECT_FALSE(d.read_rgba(rgba.data())) << "nothing decoded yet";
    EXPECT_EQ(d.next_frame_time(), 0.0);
    for (int f = 0; f < 5; ++f) {
        ASSERT_TRUE(d.decode_frame()) << f;
        EXPECT_EQ(d.frame_index(), f);
        // After frame f the next one is due at (f + 1) / 25, so 0.04 s after the first. That holds
        // after the last frame too, until a further decode finds the end.
        EXPECT_NEAR(d.next_frame_time(), (f + 1) / 25.0, 1e-9);
        ASSERT_TRUE(d.read_rgba(rgba.data()));
        // The video-range formula in integers: luma 40 gives 28 and luma 200 gives 214, so no
        // frame reaches the clamp.
        int grey = (((40 + 40 * f) - 16) * 298 + 128) >> 8;
        EXPECT_TRUE(near_rgb(pixel(rgba, 64, 30, 20), {grey, grey, grey}, 3)) << "frame " << f;
    }
    EXPECT_FALSE(d.decode_frame());
    EXPECT_TRUE(d.video_ended());
    // Once the video has ended the next frame time is huge, so comparing it with a playing clock
    // does not make another frame due.
    EXPECT_GT(d.next_frame_time(), 1e9);

    // Rewinding also lifts the ended state: decoding works again and the index restarts at 0.
    ASSERT_TRUE(d.rewind());
    ASSERT_TRUE(d.decode_frame());
    EXPECT_EQ(d.frame_index(), 0);
}

struct FormatCase {
    th_pixel_fmt format;
    TheoraDecoder::PixelFormat expect;
};

// Runs the same picture once for each chroma layout.
class PixelFormatTest : public ::testing::TestWithParam<FormatCase> {};

// Four coloured quadrants: a decoder reading chroma at the wrong resolution shows the wrong colours in
// three of them.
TEST_P(PixelFormatTest, QuadrantColoursSurvive) {
    OgvSpec spec;
    spec.pic_w = 128;
    spec.pic_h = 64;
    spec.frames = 1;
    spec.format = GetParam().format;
    spec.pixel = [](int, int x, int y) {
        if (y < 32) return x < 64 ? test::YUV_RED : test::YUV_GREEN;
        return x < 64 ? test::YUV_BLUE : test::YUV_WHITE;
    };
    TheoraDecoder d;
    ASSERT_TRUE(d.open_bytes(make_ogv(spec)));
    EXPECT_EQ(d.pixel_format(), GetParam().expect);
    ASSERT_TRUE(d.decode_frame());
    std::vector<uint8_t> rgba(128 * 64 * 4);
    ASSERT_TRUE(d.read_rgba(rgba.data()));
    // The four points lie at least 20 pixels from the borders between quadrants, where compression
    // and shared chroma samples mix the colours.
    EXPECT_TRUE(near_rgb(pixel(rgba, 128, 20, 12), {255, 0, 0}, 12));
    EXPECT_TRUE(near_rgb(pixel(rgba, 128, 108, 12), {0, 255, 0}, 12));
    EXPECT_TRUE(near_rgb(pixel(rgba, 128, 20, 52), {0, 0, 255}, 12));
    EXPECT_TRUE(near_rgb(pixel(rgba, 128, 108, 52), {255, 255, 255}, 12));
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelFormatTest,
                         ::testing::Values(FormatCase{TH_PF_420, TheoraDecoder::PixelFormat::yuv420},
                                           FormatCase{TH_PF_422, TheoraDecoder::PixelFormat::yuv422},
                                           FormatCase{TH_PF_444, TheoraDecoder::PixelFormat::yuv444}));

TEST(TheoraDecoder, PaddedPictureIsCroppedToItsOffsetAndSize) {
    // 320 x 180 is coded as 320 x 192: blue padding rows above and below, red over green inside.
    OgvSpec spec;
    spec.pic_w = 320;
    spec.pic_h = 180;
    spec.pic_y = 6;
    spec.frame_h = 192;
    spec.frames = 1;
    spec.pixel = [](int, int, int y) {
        // The picture covers coded rows 6 to 185, so picture row 1 is coded row 7 and row 178 is
        // coded row 184. A crop that ignored the offset would show blue in the top row.
        if (y < 6 || y >= 186) return test::YUV_BLUE;
        return y < 96 ? test::YUV_RED : test::YUV_GREEN;
    };
    TheoraDecoder d;
    ASSERT_TRUE(d.open_bytes(make_ogv(spec)));
    EXPECT_EQ(d.width(), 320);
    EXPECT_EQ(d.height(), 180);
    ASSERT_TRUE(d.decode_frame());
    std::vector<uint8_t> rgba(320 * 180 * 4);
    ASSERT_TRUE(d.read_rgba(rgba.data()));
    for (int x : {0, 160, 319}) {
        // The tolerance is wide because the rows tested lie right next to the blue padding, which
        // bleeds into them.
        EXPECT_TRUE(near_rgb(pixel(rgba, 320, x, 1), {255, 0, 0}, 40)) << "top row, x " << x;
        EXPECT_TRUE(near_rgb(pixel(rgba, 320, x, 178), {0, 255, 0}, 40)) << "bottom row, x " << x;
    }
}

TEST(TheoraDecoder, SoundtrackDecodesToItsEndAndCountsTowardsTheLength) {
    OgvSpec spec;
    spec.frames = 5; // 0.2 s of picture
    spec.audio_s = 0.5;
    TheoraDecoder d;
    ASSERT_TRUE(d.open_bytes(make_ogv(spec)));
    ASSERT_TRUE(d.has_audio());
    EXPECT_EQ(d.audio_rate(), 22050);
    EXPECT_EQ(d.audio_channels(), 2);
    // The length is that of the longer stream, here the sound with 0.5 s against 0.2 s of picture.
    EXPECT_NEAR(d.length(), 0.5, 0.01);

    std::vector<float> pcm;
    // read_audio returns samples per channel, so with two channels the buffer holds twice as many
    // floats. It may read past the time asked for, hence the check for at least 0.1 s.
    int first = d.read_audio(0.1, pcm);
    EXPECT_GE(d.audio_time(), 0.1);
    EXPECT_EQ(pcm.size(), size_t(first) * 2);
    float peak = 0;
    for (float v : pcm)
        peak = std::max(peak, std::abs(v));
    // 0.4 is the amplitude of the sine that make_ogv writes.
    EXPECT_NEAR(peak, 0.4f, 0.1f) << "the tone, not silence";

    // The picture reads on while sound waits, and the sound reads to its end after the picture.
    while (d.decode_frame()) {
    }
    EXPECT_EQ(d.frame_index(), 4);
    // The time asked for lies far beyond the end, so the read stops where the sound does.
    d.read_audio(100.0, pcm);
    EXPECT_TRUE(d.audio_ended());
    EXPECT_NEAR(d.audio_time(), 0.5, 0.01);
}

TEST(TheoraDecoder, UnreadableInputsAreRefusedAndLeaveItClosed) {
    std::string good = make_ogv(OgvSpec{});
    OgvSpec wide;
    // 4112 is 257 * 16, a width that needs no padding and is the first multiple of 16 above 4096.
    wide.pic_w = 4112;
    wide.pic_h = 16;
    wide.frames = 1;
    std::string too_wide = make_ogv(wide);
    ASSERT_GT(too_wide.size(), 1000u) << "the encoder takes it, so only our bound refuses it";
    std::string garbage(4096, '\0');
    // The bytes are computed from their index, so each run tests the same garbage.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 2654435761u) >> 13);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"garbage", garbage},
        {"first page only", good.substr(0, 60)},
        {"headers cut short", good.substr(0, good.size() / 8)},
        {"picture wider than 4096", too_wide},
    };
    for (const auto& [name, bytes] : cases) {
        // Each case gets a new decoder, so nothing from an earlier input can hide a wrong state.
        // After a refusal it must look unopened: no frame to decode and width 0.
        TheoraDecoder d;
        EXPECT_FALSE(d.open_bytes(bytes)) << name;
        EXPECT_FALSE(d.is_open()) << name;
        EXPECT_FALSE(d.decode_frame()) << name;
        EXPECT_EQ(d.width(), 0) << name;
    }
    TheoraDecoder d;
    EXPECT_FALSE(d.open("/no/such/video.ogv"));
}

} // namespace
} // namespace pexo
