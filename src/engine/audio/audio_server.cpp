/*
 * Ties the buses, voices, music and pushed streams to one mixer backend. Voices are slots in a
 * list whose index is both the id callers hold and the backend's voice number, so the list grows
 * but never shrinks or reorders. A bus change recomputes the gain of everything that plays through
 * the buses. The stream list is shared with the audio thread, so `_streams_mutex` guards each
 * access to it.
 */
#include "engine/audio/audio_server.h"

#include <algorithm>

#include "engine/audio/sdl_mixer_backend.h"
#include <SDL_log.h>

namespace pexo {

namespace {
constexpr int VOICE_BLOCK = 16; // voices are added to the device this many at a time

// Alive servers, oldest first; they may go in any order.
std::vector<AudioServer*>& servers() {
    static std::vector<AudioServer*> list;
    return list;
}
} // namespace

// `_music` is built from `*_backend`, so `_backend` must stay declared before it in the class.
AudioServer::AudioServer(std::unique_ptr<MixerBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<SdlMixerBackend>()), _music(*_backend) {
    servers().push_back(this);
    _open = _open_device();
    _backend->set_post_mix([this](int16_t* out, int frames) { mix_streams(out, frames); });
    _apply_gains();
}

AudioServer::~AudioServer() {
    shutdown();
    {
        std::lock_guard lock(_streams_mutex);
        // Streams belong to whoever opened them and may outlive the server, so their pointer back
        // to it is cleared.
        for (PcmStream* s : _streams)
            s->_server = nullptr;
        _streams.clear();
    }
    std::erase(servers(), this);
}

AudioServer* AudioServer::current() {
    return servers().empty() ? nullptr : servers().back();
}

bool AudioServer::_open_device() {
    if (_backend->open(nullptr)) return true;
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: no sound device, trying the \"%s\" driver", FALLBACK_DRIVER);
    if (_backend->open(FALLBACK_DRIVER)) {
        _fallback = true;
        return true;
    }
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: no audio driver opened; running silent");
    return false;
}

std::string AudioServer::driver() const {
    return _open ? _backend->driver_name() : std::string();
}

bool AudioServer::add_bus(std::string name, std::string_view send) {
    if (!_buses.add_bus(std::move(name), send)) return false;
    _apply_gains();
    return true;
}

bool AudioServer::set_bus_volume(std::string_view name, float linear) {
    if (!_buses.set_volume(name, linear)) return false;
    _apply_gains();
    return true;
}

bool AudioServer::set_bus_mute(std::string_view name, bool mute) {
    if (!_buses.set_mute(name, mute)) return false;
    _apply_gains();
    return true;
}

Sound AudioServer::load_sound(const std::string& path) {
    if (!sound_file_exists(path)) return {};
    std::shared_ptr<PcmData> pcm = _backend->decode_file(path);
    if (!pcm || pcm->samples.empty()) {
        // Without a device a failed decode is not worth a warning for each file.
        if (_open) SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: cannot decode %s", path.c_str());
        return {};
    }
    return Sound(std::move(pcm), path);
}

int AudioServer::acquire_voice() {
    for (size_t i = 0; i < _voices.size(); ++i) {
        if (!_voices[i].used) {
            // A reused slot starts from defaults, so the last owner's bus, volume and start order
            // do not carry over.
            _voices[i] = Voice{};
            _voices[i].used = true;
            return int(i);
        }
    }
    // The first new slot's index is the old size: with 16 voices all in use the id is 16 and the
    // list grows to 32.
    int id = int(_voices.size());
    _voices.resize(_voices.size() + VOICE_BLOCK);
    _backend->set_voice_count(int(_voices.size()));
    _voices[size_t(id)].used = true;
    return id;
}

void AudioServer::release_voice(int voice) {
    if (voice < 0 || voice >= int(_voices.size())) return;
    _backend->stop_voice(voice);
    _voices[size_t(voice)] = Voice{};
}

bool AudioServer::play_voice(int voice, const Sound& sound, float pitch, bool loop, std::string_view bus,
                             float volume_db) {
    if (voice < 0 || voice >= int(_voices.size()) || !_voices[size_t(voice)].used || !sound.is_valid())
        return false;
    Voice& v = _voices[size_t(voice)];
    v.bus = std::string(bus);
    v.volume_db = volume_db;
    // Counted up before use, so the first start is 1 and 0 stays free to mean never started.
    v.started = ++_start_counter;
    std::shared_ptr<const PcmData> pcm = _pitch_cache.get(sound.pcm(), pitch);
    // The old sound stops before the gain changes, so it is not heard at the new sound's volume,
    // and the gain is in place before the new one starts.
    _backend->stop_voice(voice);
    _apply_voice_gain(voice);
    // Without a device the voice is simply silent: it counts as started, never as playing.
    return _backend->play_voice(voice, std::move(pcm), loop) || !_open;
}

void AudioServer::stop_voice(int voice) {
    if (voice >= 0 && voice < int(_voices.size())) _backend->stop_voice(voice);
}

bool AudioServer::voice_playing(int voice) const {
    return voice >= 0 && voice < int(_voices.size()) && _backend->voice_playing(voice);
}

void AudioServer::set_voice_volume_db(int voice, float db) {
    if (voice < 0 || voice >= int(_voices.size())) return;
    _voices[size_t(voice)].volume_db = db;
    _apply_voice_gain(voice);
}

void AudioServer::set_voice_bus(int voice, std::string_view bus) {
    if (voice < 0 || voice >= int(_voices.size())) return;
    _voices[size_t(voice)].bus = std::string(bus);
    _apply_voice_gain(voice);
}

uint64_t AudioServer::voice_started(int voice) const {
    return voice >= 0 && voice < int(_voices.size()) ? _voices[size_t(voice)].started : 0;
}

std::unique_ptr<PcmStream> AudioServer::open_stream(std::string bus) {
    std::unique_ptr<PcmStream> s(new PcmStream(this, std::move(bus), _backend->format()));
    // The gain is set before the stream joins the list, since the audio thread may mix it from
    // then on.
    s->_set_bus_gain(_buses.gain(s->bus()));
    std::lock_guard lock(_streams_mutex);
    _streams.push_back(s.get());
    return s;
}

void AudioServer::mix_streams(int16_t* out, int frames) {
    // Held for the whole mix, so `_remove_stream` cannot return while the stream is still being
    // mixed.
    std::lock_guard lock(_streams_mutex);
    for (PcmStream* s : _streams)
        s->mix_into(out, frames);
}

void AudioServer::_remove_stream(PcmStream* stream) {
    std::lock_guard lock(_streams_mutex);
    std::erase(_streams, stream);
}

void AudioServer::update(double dt) {
    _music._update(dt);
}

void AudioServer::shutdown() {
    // Makes a second call harmless, such as the destructor's after an explicit shutdown.
    if (!_open) return;
    for (int i = 0; i < int(_voices.size()); ++i)
        _backend->stop_voice(i);
    _music._unload();
    _pitch_cache.clear();
    _backend->set_post_mix({});
    // The device closes last, after voices, music and the mix callback have let go of it.
    _backend->close();
    _open = false;
}

void AudioServer::_apply_gains() {
    // Free slots are skipped; `play_voice` sets a voice's gain before it sounds.
    for (int i = 0; i < int(_voices.size()); ++i)
        if (_voices[size_t(i)].used) _apply_voice_gain(i);
    _music._set_bus_gain(_buses.gain(MusicStream::BUS));
    std::lock_guard lock(_streams_mutex);
    for (PcmStream* s : _streams)
        s->_set_bus_gain(_buses.gain(s->bus()));
}

void AudioServer::_apply_voice_gain(int voice) {
    const Voice& v = _voices[size_t(voice)];
    // A bus gain of 0.5 and a voice at -20 dB (0.1) give 0.05.
    _backend->set_voice_gain(voice, _buses.gain(v.bus) * db_to_linear(v.volume_db));
}

} // namespace pexo
