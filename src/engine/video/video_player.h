#pragma once
// Plays an Ogg Theora video on the game clock: frames into a texture drawn at (0, 0) stretched to
// `size`, its Vorbis sound pushed to an audio stream on the "Master" bus. A missing or unreadable
// file logs one line and finishes on the next step, so nothing waiting on `finished` hangs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/signal.h"
#include "engine/video/theora_decoder.h"

namespace pexo {

class PcmStream;
class Texture;

class VideoPlayer : public Node {
public:
    static constexpr double AUDIO_LEAD_S = 0.15; // sound is decoded this far ahead of the picture

    explicit VideoPlayer(std::string name = "VideoPlayer");
    ~VideoPlayer() override;

    // Loads the file (a content path is looked up like any other content) without playing. False,
    // with a log line, when it is missing or not a Theora video.
    bool open(const std::string& path);
    bool open_bytes(std::string bytes, const std::string& label = "video");
    bool has_video() const { return _decoder.is_open(); }
    const std::string& path() const { return _path; }

    // Plays from the start. Without a video `finished` still comes, on the next step.
    void play();
    // Stops where it is, without `finished`.
    void stop();
    // Jumps to the end: stops and emits `finished` (if it has not come yet).
    void skip();
    bool is_playing() const { return _playing; }
    bool is_finished() const { return _finished; }

    // Seconds, from the file's granule positions; 0 when unknown or without a video.
    double length() const { return _decoder.length(); }
    // Seconds played so far.
    double play_time() const { return _time; }
    // The picture's size in pixels; zero before a video is open.
    Vec2 picture_size() const;
    double fps() const { return _decoder.fps(); }
    TheoraDecoder::PixelFormat pixel_format() const { return _decoder.pixel_format(); }
    int64_t frame_index() const { return _decoder.frame_index(); }
    // The frame on show as opaque RGBA rows (empty before the first frame).
    const std::vector<uint8_t>& frame_rgba() const { return _rgba; }
    // The frame on show, uploaded when it changed (needs the GL context); null before the first frame.
    std::shared_ptr<Texture> texture();

    // Where the sound goes; takes effect at the next play().
    void set_bus(std::string bus) { _bus = std::move(bus); }
    const std::string& bus() const { return _bus; }
    void set_volume_db(float db);
    float volume_db() const { return _volume_db; }
    // The sound's stream while playing a video with sound, else null.
    PcmStream* audio_stream() const { return _stream.get(); }

    // The drawn rectangle's size; zero draws the picture at its own size.
    Vec2 size;

    // Once per play, at the end of the picture and its sound (or at skip()).
    Signal<> finished;

    void process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    void _reset();
    void _step(double dt);
    void _push_audio();
    void _finish();

    TheoraDecoder _decoder;
    std::string _path;
    std::string _bus = "Master";
    float _volume_db = 0.0f;
    std::unique_ptr<PcmStream> _stream;
    std::vector<float> _audio_buf;
    std::vector<uint8_t> _rgba;
    std::shared_ptr<Texture> _texture;
    bool _dirty = false;
    bool _playing = false;
    bool _finished = false;
    double _time = 0.0;
};

} // namespace pexo
