#pragma once
// Decodes an Ogg Theora file (with an optional Vorbis soundtrack) held in memory: video frames to RGBA
// of the picture's size, sound to interleaved float samples. No GL and no clock here: VideoPlayer
// decides when to ask for the next frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pexo {

// Y'CbCr planes of one frame, as the Theora decoder hands them out.
struct YCbCrPlanes {
    struct Plane {
        int width = 0, height = 0, stride = 0;
        const uint8_t* data = nullptr;
    };
    Plane y, cb, cr;
};

// Converts the picture rectangle (x, y, w, h) of a frame to opaque RGBA rows, top first (BT.601 video
// range). Chroma planes narrower or shorter than luma are read at half resolution in that direction,
// which covers 4:2:0, 4:2:2 and 4:4:4.
void ycbcr_to_rgba(const YCbCrPlanes& planes, int x, int y, int w, int h, uint8_t* rgba);

class TheoraDecoder {
public:
    enum class PixelFormat { yuv420, yuv422, yuv444 };

    TheoraDecoder();
    ~TheoraDecoder();
    TheoraDecoder(const TheoraDecoder&) = delete;
    TheoraDecoder& operator=(const TheoraDecoder&) = delete;

    // Reads the whole file and its headers. False (and closed) when it is missing or holds no Theora
    // stream; logs nothing, the caller says what it was playing.
    bool open(const std::string& path);
    bool open_bytes(std::string bytes);
    void close();
    bool is_open() const;
    // Back to the first frame and the first sound sample.
    bool rewind();

    // The picture (the cropped part of the coded frame).
    int width() const;
    int height() const;
    double fps() const;
    PixelFormat pixel_format() const;
    // Seconds, from the last granule positions of the video and sound streams (the longer); 0 unknown.
    double length() const { return _length; }

    // The time the next frame is due (its index / fps); a large value once the video ran out.
    double next_frame_time() const;
    // Decodes the next frame's packet without converting it. False at the end of the video.
    bool decode_frame();
    // Converts the last decoded frame into `rgba` (width * height * 4 bytes). False before any frame.
    bool read_rgba(uint8_t* rgba) const;
    // Index of the last decoded frame, -1 before the first.
    int64_t frame_index() const { return _frame; }
    bool video_ended() const { return _video_eof; }

    bool has_audio() const;
    int audio_rate() const;
    int audio_channels() const;
    // Off: sound packets are thrown away as the video is read (nobody will play them).
    void set_audio_enabled(bool enabled) { _audio_enabled = enabled; }
    // Decodes sound up to `until` seconds and appends it (interleaved). The number of frames added.
    int read_audio(double until, std::vector<float>& out);
    // Seconds of sound decoded so far.
    double audio_time() const;
    bool audio_ended() const { return !has_audio() || !_audio_enabled || _audio_eof; }

private:
    struct State;
    bool _parse_headers();
    bool _read_page(void* page);
    bool _next_page();
    void _scan_length();

    std::string _bytes;
    std::unique_ptr<State> _s;
    double _length = 0.0;
    int64_t _frame = -1;
    bool _have_frame = false;
    bool _video_eof = false;
    bool _audio_eof = false;
    bool _audio_enabled = true;
};

} // namespace pexo
