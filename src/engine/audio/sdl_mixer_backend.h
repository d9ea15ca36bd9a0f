/*
 * Declares the backend that plays through SDL_mixer without pulling SDL's headers into its users.
 * The object owns its chunks and music handle, so copying is disabled; two copies would free the
 * same ones. While a post-mix function is installed, the mixer also holds a raw pointer to the
 * object.
 */
#pragma once
// The sound device through SDL_mixer: one mixer channel per voice, Mix_Music for the music track.

#include <vector>

#include "engine/audio/mixer_backend.h"

// These must agree with SDL_mixer's own declarations, as the .cpp sees both.
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace pexo {

class SdlMixerBackend final : public MixerBackend {
public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool open(const char* driver) override;
    void close() override;
    std::string driver_name() const override;
    MixerFormat format() const override { return _format; }

    std::shared_ptr<PcmData> decode_file(const std::string& path) override;

    void set_voice_count(int count) override;
    bool play_voice(int voice, std::shared_ptr<const PcmData> pcm, bool loop) override;
    void stop_voice(int voice) override;
    bool voice_playing(int voice) const override;
    void set_voice_gain(int voice, float gain) override;

    bool music_load(const std::string& path) override;
    void music_unload() override;
    bool music_play(bool loop) override;
    void music_stop() override;
    bool music_playing() const override;
    double music_position() const override;
    double music_length() const override;
    void set_music_gain(float gain) override;

    void set_post_mix(PostMix post_mix) override;

private:
    struct Voice {
        // Points into the samples of pcm, so it must be freed before pcm is dropped.
        Mix_Chunk* chunk = nullptr;
        std::shared_ptr<const PcmData> pcm;
    };
    static void _post_mix_thunk(void* self, unsigned char* stream, int len);
    void _release_voice(Voice& v, int index);

    bool _open = false;
    // Set from the real device by open; close leaves the last values.
    MixerFormat _format;
    std::vector<Voice> _voices;
    Mix_Music* _music = nullptr;
    // Kept while the device is closed, so that open can install it.
    PostMix _post_mix;
};

} // namespace pexo
