#include "engine/video/video_player.h"

#include <cmath>

#include "engine/audio/audio_server.h"
#include "engine/audio/pcm_stream.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/content_path.h"
#include "engine/gfx/texture.h"
#include "engine/log.h"

namespace pexo {

VideoPlayer::VideoPlayer(std::string name) : Node(std::move(name)) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::_reset() {
    stop();
    _finished = false;
    _time = 0.0;
    _rgba.clear();
    _dirty = false;
}

bool VideoPlayer::open(const std::string& path) {
    _reset();
    _path = path;
    std::string found = find_content_file(path);
    if (found.empty() || !_decoder.open(found)) {
        _decoder.close();
        log_warning("video: cannot play %s (%s)", path.c_str(),
                    found.empty() ? "missing" : "not a Theora video");
        return false;
    }
    return true;
}

bool VideoPlayer::open_bytes(std::string bytes, const std::string& label) {
    _reset();
    _path = label;
    if (!_decoder.open_bytes(std::move(bytes))) {
        log_warning("video: cannot play %s (not a Theora video)", label.c_str());
        return false;
    }
    return true;
}

Vec2 VideoPlayer::picture_size() const {
    return {float(_decoder.width()), float(_decoder.height())};
}

void VideoPlayer::play() {
    _reset();
    _playing = true;
    if (!has_video() || !_decoder.rewind()) {
        _decoder.close();
        return; // finishes on the next step
    }
    AudioServer* server = AudioServer::current();
    const bool sound = server && _decoder.has_audio();
    _decoder.set_audio_enabled(sound);
    if (sound) {
        _stream = server->open_stream(_bus);
        _stream->set_volume_db(_volume_db);
    }
    // The first frame is due at once, so the picture is there before the first step.
    _step(0.0);
}

void VideoPlayer::stop() {
    _playing = false;
    _stream.reset();
}

void VideoPlayer::skip() {
    if (_finished) return;
    stop();
    _finish();
}

void VideoPlayer::set_volume_db(float db) {
    _volume_db = db;
    if (_stream) _stream->set_volume_db(db);
}

std::shared_ptr<Texture> VideoPlayer::texture() {
    if (_rgba.empty()) return nullptr;
    const int w = _decoder.width(), h = _decoder.height();
    if (_rgba.size() != size_t(w) * size_t(h) * 4) return _texture;
    if (!_texture || _texture->width() != w || _texture->height() != h) {
        _texture = Texture::blank(w, h);
        _dirty = true;
    }
    if (_dirty && _texture) {
        _texture->update_premultiplied(0, 0, w, h, _rgba.data());
        _dirty = false;
    }
    return _texture;
}

void VideoPlayer::process(float dt) {
    _step(double(dt));
}

void VideoPlayer::draw(Canvas& canvas) {
    std::shared_ptr<Texture> tex = texture();
    if (!tex) return;
    Vec2 s = size.x > 0.0f && size.y > 0.0f ? size : picture_size();
    // The node's colour is already the canvas modulate.
    canvas.draw_texture_rect(tex, Rect2({0.0f, 0.0f}, s));
}

void VideoPlayer::_step(double dt) {
    if (!_playing) return;
    if (!has_video()) {
        _finish();
        return;
    }
    // The clock; a step that is negative or not a number counts as none.
    if (dt > 0.0 && std::isfinite(dt)) _time += dt;
    // Sound a little ahead of the picture, so the device never runs dry between steps.
    _push_audio();
    // Every frame due by now is decoded (each depends on the one before); only the newest is shown.
    bool fresh = false;
    while (_decoder.next_frame_time() <= _time && _decoder.decode_frame())
        fresh = true;
    if (fresh) {
        _rgba.resize(size_t(_decoder.width()) * size_t(_decoder.height()) * 4);
        if (_decoder.read_rgba(_rgba.data())) _dirty = true;
    }
    // The end: the last frame had its time and all the sound was handed over.
    if (_decoder.video_ended() && _decoder.audio_ended()) _finish();
}

void VideoPlayer::_push_audio() {
    if (!_stream || _decoder.audio_ended()) return;
    _audio_buf.clear();
    int frames = _decoder.read_audio(_time + AUDIO_LEAD_S, _audio_buf);
    if (frames > 0)
        _stream->push(_audio_buf.data(), frames, _decoder.audio_channels(), _decoder.audio_rate());
}

void VideoPlayer::_finish() {
    // The stream stays so the sound already handed over plays out.
    _playing = false;
    if (_finished) return;
    _finished = true;
    finished.emit();
}

} // namespace pexo
