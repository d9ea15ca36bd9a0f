/*
 * make_ogv turns an OgvSpec into the bytes of a complete Ogg file. It writes the header pages of
 * both streams first, then for each frame samples the spec's pixel function into three planes,
 * encodes them and adds the sound up to the end of that frame. Finished pages are appended to one
 * string in the order they are made, so the order of the calls is the layout of the file. Sound
 * longer than the picture follows after the last frame.
 */
#pragma once
// Small Ogg Theora (+ Vorbis) files made in memory with the reference encoders, so video tests and the
// benchmark need no checked-in media and no external tool.

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pexo::test {

// The default is black in video range: luma 16 and neutral chroma.
struct Yuv {
    uint8_t y = 16, cb = 128, cr = 128;
};

// Video-range colours that land near pure RGB primaries.
inline constexpr Yuv YUV_RED{81, 90, 240};
inline constexpr Yuv YUV_GREEN{145, 54, 34};
inline constexpr Yuv YUV_BLUE{41, 240, 110};
inline constexpr Yuv YUV_WHITE{235, 128, 128};

// The defaults describe four white frames of 64 x 48 at 25 frames a second, without sound; a test
// sets only what it is about.
struct OgvSpec {
    int pic_w = 64, pic_h = 48;
    int pic_x = 0, pic_y = 0;
    int frame_w = 0, frame_h = 0; // 0: the picture rounded up to 16
    int frames = 4;
    int fps_num = 25, fps_den = 1;
    th_pixel_fmt format = TH_PF_420;
    int quality = 63;
    double audio_s = 0.0; // 0: no soundtrack
    int audio_rate = 22050, audio_channels = 2;
    // Colour of coded-frame pixel (x, y) in the given frame; padding included.
    std::function<Yuv(int frame, int x, int y)> pixel = [](int, int, int) { return YUV_WHITE; };
};

// Gives an empty string if the encoder does not accept the settings or yields no first header.
inline std::string make_ogv(const OgvSpec& spec) {
    std::string out;
    auto write_page = [&](const ogg_page& og) {
        out.append(reinterpret_cast<const char*>(og.header), size_t(og.header_len));
        out.append(reinterpret_cast<const char*>(og.body), size_t(og.body_len));
    };
    // Forces out what is queued even if the page is not full. It is needed where a page must end:
    // after headers and at the end of a stream.
    auto flush = [&](ogg_stream_state& s) {
        ogg_page og;
        while (ogg_stream_flush(&s, &og) > 0)
            write_page(og);
    };
    // Writes only the pages that libogg considers full enough, and leaves the rest queued for
    // later packets.
    auto pages = [&](ogg_stream_state& s) {
        ogg_page og;
        while (ogg_stream_pageout(&s, &og) > 0)
            write_page(og);
    };

    th_info ti;
    th_info_init(&ti);
    ti.pic_width = uint32_t(spec.pic_w);
    ti.pic_height = uint32_t(spec.pic_h);
    ti.pic_x = uint32_t(spec.pic_x);
    ti.pic_y = uint32_t(spec.pic_y);
    // Theora codes whole blocks of 16, so the size is rounded up to a multiple of 16: offset 6 and
    // height 180 give (186 + 15) & ~15 = 192.
    ti.frame_width = uint32_t(spec.frame_w ? spec.frame_w : (spec.pic_x + spec.pic_w + 15) & ~15);
    ti.frame_height = uint32_t(spec.frame_h ? spec.frame_h : (spec.pic_y + spec.pic_h + 15) & ~15);
    ti.fps_numerator = uint32_t(spec.fps_num);
    ti.fps_denominator = uint32_t(spec.fps_den);
    ti.aspect_numerator = ti.aspect_denominator = 1;
    ti.colorspace = TH_CS_UNSPECIFIED;
    ti.pixel_fmt = spec.format;
    ti.quality = spec.quality;
    ti.keyframe_granule_shift = 6;
    th_enc_ctx* enc = th_encode_alloc(&ti);
    if (!enc) return {};
    th_comment tc;
    th_comment_init(&tc);

    ogg_stream_state vs, as;
    // The serial numbers must differ, since a reader tells the two streams apart by them.
    ogg_stream_init(&vs, 0x7e01);
    ogg_packet op;
    if (th_encode_flushheader(enc, &tc, &op) <= 0) return {};
    ogg_stream_packetin(&vs, &op);
    flush(vs); // the first page of every stream comes first

    const bool audio = spec.audio_s > 0.0;
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    if (audio) {
        ogg_stream_init(&as, 0x7e02);
        vorbis_info_init(&vi);
        vorbis_encode_init_vbr(&vi, spec.audio_channels, spec.audio_rate, 0.1f);
        vorbis_comment_init(&vc);
        vorbis_analysis_init(&vd, &vi);
        vorbis_block_init(&vd, &vb);
        ogg_packet h, hc, hcode;
        vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
        // The first Vorbis header gets a page of its own, ahead of the remaining headers of either
        // stream. The other two wait in the queue until the Theora headers are out.
        ogg_stream_packetin(&as, &h);
        flush(as);
        ogg_stream_packetin(&as, &hc);
        ogg_stream_packetin(&as, &hcode);
    }
    while (th_encode_flushheader(enc, &tc, &op) > 0)
        ogg_stream_packetin(&vs, &op);
    // Both header sets end their page here, so that the first data packet starts on a fresh one.
    flush(vs);
    if (audio) flush(as);

    const int fw = int(ti.frame_width), fh = int(ti.frame_height);
    // Shifts from luma to chroma size: 4:4:4 halves nothing, 4:2:2 the width, 4:2:0 both. A 64 x
    // 48 frame in 4:2:0 has 32 x 24 chroma samples.
    const int xs = spec.format == TH_PF_444 ? 0 : 1;
    const int ys = spec.format == TH_PF_420 ? 1 : 0;
    std::vector<uint8_t> py(size_t(fw * fh)), pcb(size_t((fw >> xs) * (fh >> ys))), pcr(pcb.size());
    // The buffer points into the vectors, which are refilled in place for each frame and must not
    // be resized.
    th_ycbcr_buffer buf;
    buf[0] = {fw, fh, fw, py.data()};
    buf[1] = {fw >> xs, fh >> ys, fw >> xs, pcb.data()};
    buf[2] = {fw >> xs, fh >> ys, fw >> xs, pcr.data()};

    const int64_t audio_total = audio ? int64_t(std::lround(spec.audio_s * spec.audio_rate)) : 0;
    int64_t audio_done = 0;
    // Encodes the tone up to sample number until. The sine is computed from the absolute sample
    // number, so it runs on without a jump between calls.
    auto encode_audio = [&](int64_t until, bool last) {
        while (audio_done < until) {
            int n = int(std::min<int64_t>(1024, until - audio_done));
            float** b = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i) {
                float v =
                    0.4f * std::sin(float(audio_done + i) * 440.0f * 6.2831853f / float(spec.audio_rate));
                for (int c = 0; c < spec.audio_channels; ++c)
                    b[c][i] = v;
            }
            vorbis_analysis_wrote(&vd, n);
            audio_done += n;
        }
        // A count of zero tells Vorbis that the input has ended, which releases the last blocks.
        if (last) vorbis_analysis_wrote(&vd, 0);
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet ap;
            while (vorbis_bitrate_flushpacket(&vd, &ap))
                ogg_stream_packetin(&as, &ap);
        }
        pages(as);
    };

    for (int f = 0; f < spec.frames; ++f) {
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x)
                py[size_t(y * fw + x)] = spec.pixel(f, x, y).y;
        for (int y = 0; y < fh >> ys; ++y)
            for (int x = 0; x < fw >> xs; ++x) {
                // Chroma takes the colour of the top left luma pixel it covers, without averaging.
                Yuv c = spec.pixel(f, x << xs, y << ys);
                pcb[size_t(y * (fw >> xs) + x)] = c.cb;
                pcr[size_t(y * (fw >> xs) + x)] = c.cr;
            }
        th_encode_ycbcr_in(enc, buf);
        // The flag on the last frame marks the end of the video stream.
        while (th_encode_packetout(enc, f == spec.frames - 1, &op) > 0)
            ogg_stream_packetin(&vs, &op);
        pages(vs);
        if (audio) {
            // Counted from the start each time, so rounding does not add up: at 22050 Hz and 25
            // frames a second, 882 samples after the first frame and 1764 after the second.
            int64_t until = std::min<int64_t>(audio_total, (f + 1) * int64_t(spec.audio_rate) * spec.fps_den /
                                                               spec.fps_num);
            encode_audio(until, false);
        }
    }
    flush(vs);
    if (audio) {
        // Encodes what is left, such as 11025 - 4410 = 6615 samples for 0.5 s of sound over 0.2 s
        // of picture, and ends the stream even if nothing is.
        encode_audio(audio_total, true);
        flush(as);
        ogg_stream_clear(&as);
        // The block and the analysis state were built on vi, so vi is cleared last.
        vorbis_block_clear(&vb);
        vorbis_dsp_clear(&vd);
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }
    ogg_stream_clear(&vs);
    th_comment_clear(&tc);
    th_encode_free(enc);
    th_info_clear(&ti);
    return out;
}

} // namespace pexo::test
