/*
 * Decodes an Ogg file held wholly in memory into Theora pictures and Vorbis samples. Opening goes
 * through rewind, which builds a fresh State and parses the headers, and then a separate pass
 * finds the length. After that decode_frame and read_audio take packets from their own streams and
 * call _next_page when these run dry. Both share one read position, so reading ahead for one
 * queues pages for the other. read_rgba converts the picture that decode_frame last left in the
 * decoder.
 */
#include "engine/video/theora_decoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/files.h"

namespace pexo {

namespace {
// BT.601 video range in 8.8 fixed point.
constexpr int Y_OFFSET = 16;
constexpr int C_OFFSET = 128;
// The gains are the real factors times 256: 255 / 219 * 256 is about 298.
constexpr int Y_GAIN = 298;          // 255 / 219
constexpr int CR_TO_R = 409;         // 1.596
constexpr int CB_TO_G = -100;        // -0.391
constexpr int CR_TO_G = -208;        // -0.813
constexpr int CB_TO_B = 516;         // 2.018
constexpr size_t READ_CHUNK = 16384; // bytes handed to the demuxer at a time
constexpr uint32_t MAX_SIDE = 4096;  // larger pictures are refused before any frame memory is taken
constexpr double NO_MORE_FRAMES = std::numeric_limits<double>::max();

inline uint8_t clamp_u8(int v) {
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}
} // namespace

namespace {
// Per-value terms of the conversion, built once: a frame then costs lookups and adds.
struct ConversionTables {
    int y[256], r_cr[256], g_cb[256], g_cr[256], b_cb[256];
    ConversionTables() {
        for (int v = 0; v < 256; ++v) {
            // The 128 is half of 256 and makes the later shift by 8 round to nearest. It sits only
            // in the luma term because each channel adds that term exactly once. Y = 235 gives 219
            // * 298 + 128 = 65390, which shifts down to 255; Y = 16 gives 0.
            y[v] = (v - Y_OFFSET) * Y_GAIN + 128;
            r_cr[v] = CR_TO_R * (v - C_OFFSET);
            g_cb[v] = CB_TO_G * (v - C_OFFSET);
            g_cr[v] = CR_TO_G * (v - C_OFFSET);
            b_cb[v] = CB_TO_B * (v - C_OFFSET);
        }
    }
};
const ConversionTables& tables() {
    static const ConversionTables t;
    return t;
}

// Takes the summed 8.8 terms. Extreme chroma can push a channel below 0 or above 255, so each is
// clamped after the shift; alpha is always opaque.
inline void put_pixel(uint8_t* out, int luma, int r, int g, int b) {
    out[0] = clamp_u8((luma + r) >> 8);
    out[1] = clamp_u8((luma + g) >> 8);
    out[2] = clamp_u8((luma + b) >> 8);
    out[3] = 255;
}
} // namespace

// Converts the w by h region whose top left luma pixel is (x0, y0). The output rows are packed
// without padding, so rgba must hold w * h * 4 bytes, and the region must lie inside the planes.
void ycbcr_to_rgba(const YCbCrPlanes& p, int x0, int y0, int w, int h, uint8_t* rgba) {
    const ConversionTables& t = tables();
    // The chroma layout is read from the plane sizes: 4:2:0 gives shifts 1 and 1, 4:2:2 gives 1
    // and 0, 4:4:4 gives 0 and 0.
    const int xs = p.cb.width < p.y.width ? 1 : 0;
    const int ys = p.cb.height < p.y.height ? 1 : 0;
    for (int row = 0; row < h; ++row) {
        const int fy = y0 + row;
        const uint8_t* yl = p.y.data + ptrdiff_t(fy) * p.y.stride;
        const uint8_t* cbl = p.cb.data + ptrdiff_t(fy >> ys) * p.cb.stride;
        const uint8_t* crl = p.cr.data + ptrdiff_t(fy >> ys) * p.cr.stride;
        uint8_t* out = rgba + size_t(row) * size_t(w) * 4;
        int col = 0;
        // With halved chroma, pixel pairs starting on an even column share one chroma sample.
        if (xs && ((x0 & 1) != 0) && col < w) {
            // An odd start is the second half of a pair, so it is written alone. With x0 = 3 it
            // uses chroma sample 1, and the pairs then begin at column 4 with sample 2.
            const int fx = x0, cx = fx >> 1;
            put_pixel(out, t.y[yl[fx]], t.r_cr[crl[cx]], t.g_cb[cbl[cx]] + t.g_cr[crl[cx]], t.b_cb[cbl[cx]]);
            out += 4;
            ++col;
        }
        if (xs) {
            for (; col + 1 < w; col += 2) {
                const int fx = x0 + col, cx = fx >> 1;
                const int r = t.r_cr[crl[cx]], g = t.g_cb[cbl[cx]] + t.g_cr[crl[cx]], b = t.b_cb[cbl[cx]];
                put_pixel(out, t.y[yl[fx]], r, g, b);
                put_pixel(out + 4, t.y[yl[fx + 1]], r, g, b);
                out += 8;
            }
        }
        // Handles each column of full-width chroma, or the one column left over after the pairs.
        for (; col < w; ++col) {
            const int fx = x0 + col, cx = fx >> xs;
            put_pixel(out, t.y[yl[fx]], t.r_cr[crl[cx]], t.g_cb[cbl[cx]] + t.g_cr[crl[cx]], t.b_cb[cbl[cx]]);
            out += 4;
        }
    }
}

// Holds the libogg, libtheora and libvorbis objects for one pass through the file. The flags and
// null pointers record which optional parts were set up, so the destructor frees just those.
// Copying is off because two copies would free the same memory.
struct TheoraDecoder::State {
    ogg_sync_state sync;
    ogg_stream_state video;
    ogg_stream_state audio;
    bool video_stream = false, audio_stream = false;
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* dec = nullptr;
    vorbis_info vinfo;
    vorbis_comment vcomment;
    vorbis_dsp_state vdsp;
    vorbis_block vblock;
    bool vorbis_ready = false;
    // Offset of the first byte in _bytes not yet handed to the demuxer.
    size_t read_pos = 0;
    // Samples per channel given out so far; audio_time is derived from it.
    int64_t audio_frames = 0;

    State() {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
        vorbis_info_init(&vinfo);
        vorbis_comment_init(&vcomment);
    }
    ~State() {
        // The block and synthesis state go before the vorbis_info they were set up from.
        if (vorbis_ready) {
            vorbis_block_clear(&vblock);
            vorbis_dsp_clear(&vdsp);
        }
        vorbis_comment_clear(&vcomment);
        vorbis_info_clear(&vinfo);
        if (dec) th_decode_free(dec);
        if (setup) th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (video_stream) ogg_stream_clear(&video);
        if (audio_stream) ogg_stream_clear(&audio);
        ogg_sync_clear(&sync);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

TheoraDecoder::TheoraDecoder() = default;
// Defined here because destroying the owned State needs its full type.
TheoraDecoder::~TheoraDecoder() = default;

bool TheoraDecoder::open(const std::string& path) {
    std::optional<std::string> bytes = Files::read_file(path);
    if (!bytes) {
        close();
        return false;
    }
    return open_bytes(std::move(*bytes));
}

bool TheoraDecoder::open_bytes(std::string bytes) {
    close();
    _bytes = std::move(bytes);
    if (!rewind()) {
        close();
        return false;
    }
    // Needs the stream serials and the decoder that rewind has just set up.
    _scan_length();
    return true;
}

void TheoraDecoder::close() {
    _s.reset();
    _bytes.clear();
    _length = 0.0;
    _frame = -1;
    _have_frame = false;
    _video_eof = false;
    _audio_eof = false;
}

bool TheoraDecoder::is_open() const {
    return _s != nullptr;
}

// Starts over with a new State instead of seeking, while _bytes and _length stay as they are. If
// the headers fail to parse, no State is left and is_open turns false.
bool TheoraDecoder::rewind() {
    if (_bytes.empty()) return false;
    _s = std::make_unique<State>();
    _frame = -1;
    _have_frame = false;
    _video_eof = false;
    _audio_eof = false;
    if (!_parse_headers()) {
        _s.reset();
        return false;
    }
    return true;
}

// Expects an ogg_page behind the pointer. The page refers to memory inside the sync buffer, so it
// must be passed to a stream before the next call. False means that the bytes ran out or no buffer
// could be had.
bool TheoraDecoder::_read_page(void* page) {
    auto* og = static_cast<ogg_page*>(page);
    for (;;) {
        int r = ogg_sync_pageout(&_s->sync, og);
        if (r > 0) return true;
        if (r < 0) continue; // skipped bytes that were not a page
        // Checked only after the demuxer finds no complete page in what it already has, so the
        // last pages are not lost. A file of 20000 bytes goes in as 16384 and then 3616.
        if (_s->read_pos >= _bytes.size()) return false;
        size_t n = std::min(READ_CHUNK, _bytes.size() - _s->read_pos);
        char* buf = ogg_sync_buffer(&_s->sync, long(n));
        if (!buf) return false;
        std::memcpy(buf, _bytes.data() + _s->read_pos, n);
        ogg_sync_wrote(&_s->sync, long(n));
        _s->read_pos += n;
    }
}

bool TheoraDecoder::_next_page() {
    ogg_page og;
    if (!_read_page(&og)) return false;
    // Pages of other streams are refused by serial number and dropped.
    if (_s->video_stream) ogg_stream_pagein(&_s->video, &og);
    // With audio switched off its pages are dropped here, so undecoded sound does not pile up in
    // memory.
    if (_s->audio_stream && _audio_enabled) ogg_stream_pagein(&_s->audio, &og);
    return true;
}

bool TheoraDecoder::_parse_headers() {
    State& s = *_s;
    ogg_page og;
    ogg_packet op;
    int video_headers = 0, audio_headers = 0;

    // The first page of every stream comes before any data page; find ours among them.
    for (;;) {
        if (!_read_page(&og)) return false;
        if (!ogg_page_bos(&og)) {
            // This page is already taken from the demuxer, so it must be filed now or its packets
            // would be missing.
            if (s.video_stream) ogg_stream_pagein(&s.video, &og);
            if (s.audio_stream) ogg_stream_pagein(&s.audio, &og);
            break;
        }
        // Each first page is tried in a temporary stream. The first Theora and the first Vorbis
        // stream are kept by copying the struct, which hands over its buffers; that is why test is
        // cleared only when it was not kept.
        ogg_stream_state test;
        ogg_stream_init(&test, ogg_page_serialno(&og));
        ogg_stream_pagein(&test, &og);
        bool kept = false;
        if (ogg_stream_packetout(&test, &op) == 1) {
            if (!s.video_stream && th_decode_headerin(&s.info, &s.comment, &s.setup, &op) > 0) {
                s.video = test;
                s.video_stream = kept = true;
                video_headers = 1;
            } else if (!s.audio_stream && vorbis_synthesis_headerin(&s.vinfo, &s.vcomment, &op) == 0) {
                s.audio = test;
                s.audio_stream = kept = true;
                audio_headers = 1;
            }
        }
        if (!kept) ogg_stream_clear(&test);
    }
    if (!s.video_stream) return false;

    // The remaining header packets, reading pages as they are needed.
    while (video_headers < 3 || (s.audio_stream && audio_headers < 3)) {
        bool progressed = false;
        // Peeks, because the packet may already be the first frame, which has to stay queued for
        // decode_frame. It is removed only once it has proved to be a header.
        while (video_headers < 3 && ogg_stream_packetpeek(&s.video, &op) > 0) {
            int r = th_decode_headerin(&s.info, &s.comment, &s.setup, &op);
            if (r < 0) return false;
            if (r == 0) { // the first frame: headers are complete, keep it for decoding
                video_headers = 3;
                break;
            }
            ogg_stream_packetout(&s.video, &op);
            ++video_headers;
            progressed = true;
        }
        while (s.audio_stream && audio_headers < 3 && ogg_stream_packetout(&s.audio, &op) > 0) {
            if (vorbis_synthesis_headerin(&s.vinfo, &s.vcomment, &op) != 0) {
                // A broken soundtrack leaves the picture playable.
                ogg_stream_clear(&s.audio);
                s.audio_stream = false;
                break;
            }
            ++audio_headers;
            progressed = true;
        }
        if (video_headers >= 3 && (!s.audio_stream || audio_headers >= 3)) break;
        // Reads on only when the queued packets brought nothing new; a file that ends before its
        // headers are complete is refused.
        if (!progressed && !_next_page()) return false;
    }

    // A picture that fits its coded frame and a usable frame rate.
    const th_info& ti = s.info;
    // read_rgba indexes the planes by this picture rectangle with no check of its own, and fps and
    // next_frame_time divide by these rate values.
    if (ti.pic_width == 0 || ti.pic_height == 0 || ti.frame_width > MAX_SIDE || ti.frame_height > MAX_SIDE ||
        ti.pic_x + ti.pic_width > ti.frame_width || ti.pic_y + ti.pic_height > ti.frame_height ||
        ti.fps_numerator == 0 || ti.fps_denominator == 0)
        return false;
    if (ti.pixel_fmt != TH_PF_420 && ti.pixel_fmt != TH_PF_422 && ti.pixel_fmt != TH_PF_444) return false;
    s.dec = th_decode_alloc(&s.info, s.setup);
    if (!s.dec) return false;
    // The setup data is needed only to create the decoder. Clearing the pointer keeps the
    // destructor from freeing it again.
    th_setup_free(s.setup);
    s.setup = nullptr;

    if (s.audio_stream) {
        // A soundtrack that cannot be started is dropped, and the file still opens as a silent
        // video.
        if (s.vinfo.channels > 0 && s.vinfo.rate > 0 && vorbis_synthesis_init(&s.vdsp, &s.vinfo) == 0) {
            vorbis_block_init(&s.vdsp, &s.vblock);
            s.vorbis_ready = true;
        } else {
            ogg_stream_clear(&s.audio);
            s.audio_stream = false;
        }
    }
    return true;
}

// Walks all pages with a sync state of its own, so the playback position is untouched. The length
// is the later end of the two streams, taken from their highest granule positions. If no buffer
// can be had, the length stays 0.
void TheoraDecoder::_scan_length() {
    if (!_s) return;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buf = ogg_sync_buffer(&sync, long(_bytes.size()));
    if (!buf) {
        ogg_sync_clear(&sync);
        return;
    }
    std::memcpy(buf, _bytes.data(), _bytes.size());
    ogg_sync_wrote(&sync, long(_bytes.size()));
    const int video_serial = _s->video.serialno;
    const int audio_serial = _s->audio_stream ? _s->audio.serialno : 0;
    ogg_int64_t last_video = -1, last_audio = -1;
    ogg_page og;
    for (int r; (r = ogg_sync_pageout(&sync, &og)) != 0;) {
        if (r < 0) continue;
        ogg_int64_t gp = ogg_page_granulepos(&og);
        // A negative position marks a page on which no packet ends, so it tells no time.
        if (gp < 0) continue;
        if (ogg_page_serialno(&og) == video_serial)
            last_video = std::max(last_video, gp);
        else if (_s->audio_stream && ogg_page_serialno(&og) == audio_serial)
            last_audio = std::max(last_audio, gp);
    }
    ogg_sync_clear(&sync);
    double len = 0.0;
    if (last_video >= 0) len = std::max(len, th_granule_time(_s->dec, last_video));
    // A Vorbis position counts samples: 441000 at a rate of 44100 is 10 seconds.
    if (last_audio >= 0 && _s->vinfo.rate > 0)
        len = std::max(len, double(last_audio) / double(_s->vinfo.rate));
    _length = len;
}

int TheoraDecoder::width() const {
    return _s ? int(_s->info.pic_width) : 0;
}

int TheoraDecoder::height() const {
    return _s ? int(_s->info.pic_height) : 0;
}

double TheoraDecoder::fps() const {
    if (!_s) return 0.0;
    return double(_s->info.fps_numerator) / double(_s->info.fps_denominator);
}

// Also answers yuv420 when nothing is open.
TheoraDecoder::PixelFormat TheoraDecoder::pixel_format() const {
    if (_s && _s->info.pixel_fmt == TH_PF_422) return PixelFormat::yuv422;
    if (_s && _s->info.pixel_fmt == TH_PF_444) return PixelFormat::yuv444;
    return PixelFormat::yuv420;
}

double TheoraDecoder::next_frame_time() const {
    // A time beyond any clock, so a caller comparing it with the current time finds no frame due.
    if (!_s || _video_eof) return NO_MORE_FRAMES;
    // _frame is -1 before the first picture, which makes its time 0. At 25 fps, after frame 49 the
    // next is due at 50 / 25 = 2 seconds.
    return double(_frame + 1) / fps();
}

bool TheoraDecoder::decode_frame() {
    if (!_s || _video_eof) return false;
    ogg_packet op;
    for (;;) {
        int r = ogg_stream_packetout(&_s->video, &op);
        if (r < 0) continue; // a gap in the stream: go on with what follows
        if (r == 0) {
            // The page read may belong to the sound, so the loop may take several before a video
            // packet appears.
            if (_next_page()) continue;
            _video_eof = true;
            return false;
        }
        ogg_int64_t gp = -1;
        int d = th_decode_packetin(_s->dec, &op, &gp);
        if (d != 0 && d != TH_DUPFRAME) continue; // a damaged packet is skipped
        // A duplicate repeats the previous picture, and here there is none yet.
        if (d == TH_DUPFRAME && !_have_frame) continue;
        int64_t index = gp >= 0 ? int64_t(th_granule_frame(_s->dec, gp)) : _frame + 1;
        // The stream's own index lets the count jump over lost frames, while the maximum keeps it
        // rising. With _frame at 10, an index of 14 gives 14, but 9 gives 11.
        _frame = std::max(index, _frame + 1);
        _have_frame = true;
        return true;
    }
}

// The buffer must hold width() * height() * 4 bytes. Fails until decode_frame has produced a
// picture.
bool TheoraDecoder::read_rgba(uint8_t* rgba) const {
    if (!_s || !_have_frame || !rgba) return false;
    th_ycbcr_buffer buf;
    if (th_decode_ycbcr_out(_s->dec, buf) != 0) return false;
    YCbCrPlanes planes;
    YCbCrPlanes::Plane* out[3] = {&planes.y, &planes.cb, &planes.cr};
    for (int i = 0; i < 3; ++i)
        *out[i] = {buf[i].width, buf[i].height, buf[i].stride, buf[i].data};
    const th_info& ti = _s->info;
    ycbcr_to_rgba(planes, int(ti.pic_x), int(ti.pic_y), int(ti.pic_width), int(ti.pic_height), rgba);
    return true;
}

bool TheoraDecoder::has_audio() const {
    return _s && _s->vorbis_ready;
}

int TheoraDecoder::audio_rate() const {
    return has_audio() ? int(_s->vinfo.rate) : 0;
}

int TheoraDecoder::audio_channels() const {
    return has_audio() ? _s->vinfo.channels : 0;
}

double TheoraDecoder::audio_time() const {
    return has_audio() ? double(_s->audio_frames) / double(_s->vinfo.rate) : 0.0;
}

// Appends interleaved samples to out until the audio clock reaches the given time, and returns the
// number added per channel. Whole decoded blocks are taken, so the clock may end somewhat past
// that time.
int TheoraDecoder::read_audio(double until, std::vector<float>& out) {
    if (audio_ended()) return 0;
    State& s = *_s;
    const int ch = s.vinfo.channels;
    int added = 0;
    while (audio_time() < until) {
        float** pcm = nullptr;
        // Samples already decoded are drained before another packet is fed in.
        int n = vorbis_synthesis_pcmout(&s.vdsp, &pcm);
        if (n > 0) {
            size_t at = out.size();
            // Each sample frame takes ch consecutive values: in stereo, frame 3 lands at offsets 6
            // and 7 from the old end.
            out.resize(at + size_t(n) * size_t(ch));
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < ch; ++c)
                    out[at + size_t(i) * size_t(ch) + size_t(c)] = pcm[c][i];
            // Tells libvorbis that these samples are used up; otherwise the next call would return
            // them again.
            vorbis_synthesis_read(&s.vdsp, n);
            s.audio_frames += n;
            added += n;
            continue;
        }
        ogg_packet op;
        int r = ogg_stream_packetout(&s.audio, &op);
        if (r > 0) {
            // A packet that fails to decode is skipped and does not advance the clock.
            if (vorbis_synthesis(&s.vblock, &op) == 0) vorbis_synthesis_blockin(&s.vdsp, &s.vblock);
            continue;
        }
        if (r < 0) continue;
        if (!_next_page()) {
            _audio_eof = true;
            break;
        }
    }
    return added;
}

} // namespace pexo
