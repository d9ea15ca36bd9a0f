/*
 * Plays decoded sounds on SDL_mixer channels numbered like the entries of _voices, and streams one
 * music track beside them. Decoding, loading and playing need an open device and fail without one;
 * the voice count and the post-mix function may be set earlier, and open applies them. Each voice
 * holds a chunk and the samples that chunk points into, and _release_voice is the one place that
 * lets both go. close detaches the hook, frees voices and music, and only then shuts the mixer
 * down.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pexo {

namespace {
constexpr int DEVICE_RATE = 44100;
constexpr int DEVICE_CHANNELS = 2;
constexpr int DEVICE_CHUNK = 1024; // frames per mix: about 23 ms

// Maps a gain to SDL_mixer's 0..128 scale: 0.5 gives 64, and anything above 1 is held at 128.
int mix_volume(float gain) {
    return int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

SdlMixerBackend::~SdlMixerBackend() {
    close();
}

bool SdlMixerBackend::open(const char* driver) {
    close();
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(DEVICE_RATE, AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_CHUNK) != 0) {
        // Balances the init above here, because close does nothing while _open is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 fmt = 0;
    // The device may run at another rate or channel count than requested, so the real values are
    // kept; decode_file and play_voice depend on them.
    Mix_QuerySpec(&rate, &fmt, &channels);
    _format = {rate, channels};
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(int(_voices.size()));
    _open = true;
    if (_post_mix) Mix_SetPostMix(&SdlMixerBackend::_post_mix_thunk, this);
    return true;
}

void SdlMixerBackend::close() {
    if (!_open) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    // Must run while _open is still true, since _release_voice halts a channel only then, and
    // before Mix_CloseAudio, while the mixer can still free its chunks.
    for (size_t i = 0; i < _voices.size(); ++i)
        _release_voice(_voices[i], int(i));
    music_unload();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
}

std::string SdlMixerBackend::driver_name() const {
    const char* name = _open ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

std::shared_ptr<PcmData> SdlMixerBackend::decode_file(const std::string& path) {
    if (!_open) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    // The 1 makes the loader close rw, on failure as well. It also converts the sound to the
    // device format, so the chunk's bytes can be copied out as 16-bit samples.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return nullptr;
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = _format.rate;
    pcm->channels = _format.channels;
    pcm->samples.resize(chunk->alen / sizeof(int16_t));
    std::memcpy(pcm->samples.data(), chunk->abuf, pcm->samples.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return pcm;
}

void SdlMixerBackend::set_voice_count(int count) {
    count = std::max(0, count);
    // Voices about to be cut are released first: destroying a Voice neither halts its channel nor
    // frees its chunk.
    for (int i = count; i < int(_voices.size()); ++i)
        _release_voice(_voices[size_t(i)], i);
    _voices.resize(size_t(count));
    if (_open) Mix_AllocateChannels(count);
}

bool SdlMixerBackend::play_voice(int voice, std::shared_ptr<const PcmData> pcm, bool loop) {
    if (!_open || voice < 0 || voice >= int(_voices.size()) || !pcm || pcm->samples.empty()) return false;
    // The chunk is bare bytes without a format of its own, so a mismatch here would play at the
    // wrong speed or with scrambled channels.
    if (pcm->channels != _format.channels || pcm->rate != _format.rate) return false;
    Voice& v = _voices[size_t(voice)];
    _release_voice(v, voice);
    // The chunk borrows the samples; `v.pcm` keeps them alive until the voice is reused or stopped.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->samples.data()));
    v.chunk = Mix_QuickLoad_RAW(bytes, Uint32(pcm->samples.size() * sizeof(int16_t)));
    if (!v.chunk) return false;
    v.pcm = std::move(pcm);
    // A loop count of -1 repeats until halted; 0 plays the sound once.
    if (Mix_PlayChannel(voice, v.chunk, loop ? -1 : 0) < 0) {
        _release_voice(v, voice);
        return false;
    }
    return true;
}

void SdlMixerBackend::stop_voice(int voice) {
    if (voice < 0 || voice >= int(_voices.size())) return;
    _release_voice(_voices[size_t(voice)], voice);
}

bool SdlMixerBackend::voice_playing(int voice) const {
    // A sound that ran to its end leaves its chunk in place until the voice is released, so a set
    // chunk alone does not mean it is playing.
    if (!_open || voice < 0 || voice >= int(_voices.size()) || !_voices[size_t(voice)].chunk) return false;
    return Mix_Playing(voice) != 0;
}

void SdlMixerBackend::set_voice_gain(int voice, float gain) {
    if (_open && voice >= 0 && voice < int(_voices.size())) Mix_Volume(voice, mix_volume(gain));
}

bool SdlMixerBackend::music_load(const std::string& path) {
    if (!_open) return false;
    // The new track must decode before the old one goes.
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) return false;
    music_unload();
    _music = music;
    return true;
}

void SdlMixerBackend::music_unload() {
    if (!_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(_music);
    _music = nullptr;
}

bool SdlMixerBackend::music_play(bool loop) {
    return _music && Mix_PlayMusic(_music, loop ? -1 : 0) == 0;
}

void SdlMixerBackend::music_stop() {
    if (_open) Mix_HaltMusic();
}

bool SdlMixerBackend::music_playing() const {
    return _music && Mix_PlayingMusic() != 0;
}

double SdlMixerBackend::music_position() const {
    if (!_music) return 0.0;
    // SDL_mixer reports a negative position when it cannot tell, which becomes 0 here.
    return std::max(0.0, Mix_GetMusicPosition(_music));
}

double SdlMixerBackend::music_length() const {
    if (!_music) return 0.0;
    return std::max(0.0, Mix_MusicDuration(_music));
}

void SdlMixerBackend::set_music_gain(float gain) {
    if (_open) Mix_VolumeMusic(mix_volume(gain));
}

void SdlMixerBackend::set_post_mix(PostMix post_mix) {
    if (!_open) {
        _post_mix = std::move(post_mix);
        return;
    }
    // Unhooking first takes the mixer's lock, so the audio thread never sees a half-assigned function.
    Mix_SetPostMix(nullptr, nullptr);
    _post_mix = std::move(post_mix);
    if (_post_mix) Mix_SetPostMix(&SdlMixerBackend::_post_mix_thunk, this);
}

// Runs on the audio thread with `self` as the pointer given to Mix_SetPostMix. len counts bytes:
// 4096 bytes of 16-bit stereo are 1024 frames. _post_mix is called unchecked because the hook is
// only installed while it holds a function.
void SdlMixerBackend::_post_mix_thunk(void* self, unsigned char* stream, int len) {
    auto* me = static_cast<SdlMixerBackend*>(self);
    int frame_bytes = int(sizeof(int16_t)) * std::max(1, me->_format.channels);
    me->_post_mix(reinterpret_cast<int16_t*>(stream), len / frame_bytes);
}

// The order matters: the channel halts before its chunk is freed, and the samples go last, so the
// mixer is never left reading released memory. Mix_FreeChunk does not free the samples of a
// quick-loaded chunk; they belong to pcm. Calling this on an empty voice is harmless.
void SdlMixerBackend::_release_voice(Voice& v, int index) {
    if (v.chunk) {
        if (_open) Mix_HaltChannel(index);
        Mix_FreeChunk(v.chunk);
        v.chunk = nullptr;
    }
    v.pcm.reset();
}

} // namespace pexo
