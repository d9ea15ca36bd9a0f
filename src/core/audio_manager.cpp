/*
 * Decides which sounds are heard and passes the outcome to an AudioOut; ServerOut is the one that
 * drives the real audio server. The constructor sets up buses, effects, default music, voices and
 * volumes, and from then on a settings change applies the volumes again. play() filters by known
 * id, by time since the same sound and by free voice, while play_music() changes track only when
 * the area brings a different one that loads. After shutdown() the calls that start sounds return
 * early.
 */
#include "core/audio_manager.h"

#include "core/json_read.h"
#include "core/save_manager.h"
#include "engine/audio/audio_buses.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/vibration.h"
#include "engine/files.h"
#include "engine/os.h"
#include "engine/random.h"

#include <algorithm>
#include <vector>

namespace pexo {

namespace {

AudioManager* g_current = nullptr;

// The device: the running audio server, or one of our own when nobody made one.
class ServerOut : public AudioOut {
public:
    ServerOut() {
        if (!AudioServer::current()) own_ = std::make_unique<AudioServer>();
        // Read after the line above, because a server made there is expected to have registered
        // itself as the current one.
        server_ = AudioServer::current();
    }
    ~ServerOut() override { ServerOut::stop_all(); }

    void ensure_bus(const std::string& name) override {
        if (!server_->has_bus(name)) server_->add_bus(name, AudioBuses::MASTER);
    }
    void set_bus_volume_db(const std::string& name, float db) override {
        server_->set_bus_volume_db(name, db);
    }
    bool file_exists(const std::string& path) override { return sound_file_exists(path); }
    bool load_effect(const std::string& id, const std::string& path) override {
        Sound s = server_->load_sound(path);
        // Leaves no entry for a file that fails to load, so playing that id later is silent.
        if (!s.is_valid()) return false;
        effects_[id] = std::move(s);
        return true;
    }
    void make_voices(int count, const std::string& bus) override {
        for (int i = 0; i < count; ++i)
            voices_.push_back(std::make_unique<AudioPlayer>(*server_, bus));
    }
    bool voice_playing(int voice) override { return voice_ok(voice) && voices_[voice]->is_playing(); }
    void play_voice(int voice, const std::string& id, float pitch) override {
        auto it = effects_.find(id);
        if (!voice_ok(voice) || it == effects_.end()) return;
        voices_[voice]->set_sound(it->second);
        voices_[voice]->set_pitch_scale(pitch);
        voices_[voice]->play();
    }
    void stop_voice(int voice) override {
        if (voice_ok(voice)) voices_[voice]->stop();
    }
    bool music_load(const std::string& path) override { return server_->music().load(path, true); }
    void music_play() override { server_->music().play(); }
    bool music_playing() override { return server_->music().is_playing(); }
    void stop_all() override {
        // Voices stop and go before the sounds they were given. Afterwards no voice index is
        // valid, so a late play_voice() does nothing.
        for (auto& v : voices_)
            v->stop();
        voices_.clear();
        effects_.clear();
        server_->music().stop();
    }
    void vibrate(int ms) override { vibration_.vibrate(ms); }

private:
    bool voice_ok(int voice) const { return voice >= 0 && voice < static_cast<int>(voices_.size()); }

    // Declared before voices_ on purpose: members are destroyed in reverse order, so the players
    // go before the server they were built on. Null when a server was already running.
    std::unique_ptr<AudioServer> own_;
    AudioServer* server_ = nullptr;
    std::map<std::string, Sound> effects_;
    std::vector<std::unique_ptr<AudioPlayer>> voices_;
    Vibration vibration_;
};

std::string sfx_path(std::string_view id) {
    return Files::content_path("assets/audio/" + std::string(id) + ".wav");
}
std::string track_path(std::string_view track) {
    return Files::content_path("assets/music/" + std::string(track) + ".ogg");
}

} // namespace

AudioManager::AudioManager(SaveManager& saves, std::unique_ptr<AudioOut> out, std::function<uint64_t()> clock,
                           Rng* rng, std::optional<bool> mobile)
    : saves_(saves), out_(out ? std::move(out) : std::make_unique<ServerOut>()),
      clock_(clock ? std::move(clock) : [] { return Os::ticks_msec(); }), rng_(rng ? rng : &Rng::shared()),
      mobile_(mobile.value_or(Os::has_feature("mobile"))), previous_(g_current) {
    g_current = this;
    // Both buses must exist before the voices are made on one of them and before volumes are set.
    out_->ensure_bus(std::string(MUSIC_BUS));
    out_->ensure_bus(std::string(SFX_BUS));
    for (auto id : SFX)
        out_->load_effect(std::string(id), sfx_path(id));
    // Loaded but not started; the first play_music() starts it if the area has no track of its
    // own.
    out_->music_load(Files::content_path(DEFAULT_MUSIC));
    out_->make_voices(VOICES, std::string(SFX_BUS));
    settings_conn_ = saves_.settings_changed.connect({}, [this] { apply_volumes(); });
    apply_volumes();
}

AudioManager::~AudioManager() {
    // Comes first so that a settings change can no longer reach an object being torn down.
    settings_conn_.disconnect();
    shutdown();
    if (g_current == this) g_current = previous_;
}

void AudioManager::stop_effects() {
    if (shut_) return;
    for (int v = 0; v < VOICES; ++v)
        out_->stop_voice(v);
}

AudioManager* AudioManager::get() {
    return g_current;
}

std::string_view AudioManager::track_for(std::string_view area) {
    for (const auto& row : AREA_TRACK)
        if (row.area == area) return row.track;
    return "";
}

void AudioManager::apply_volumes() {
    for (auto [bus, key] : {std::pair{MUSIC_BUS, "music"}, std::pair{SFX_BUS, "sfx"}}) {
        // A missing setting means full volume, 0 dB. Zero is lifted to 0.0001, about -80 dB,
        // because the logarithm of 0 has no finite value.
        float v = static_cast<float>(json_real(saves_.settings, key, 1.0));
        out_->set_bus_volume_db(std::string(bus), linear_to_db(std::max(0.0001f, v)));
    }
}

void AudioManager::play(std::string_view id, float pitch_var) {
    if (shut_ || std::find(SFX.begin(), SFX.end(), id) == SFX.end()) return;
    const uint64_t now = clock_();
    auto it = last_played_.find(id);
    // Played at 1000 ms, the same sound is dropped at 1030 and heard again from 1040. Dropped
    // calls do not move the stored time, so a steady stream cannot block itself.
    if (it != last_played_.end() && now - it->second < SAME_SOUND_MS) return;
    last_played_[std::string(id)] = now;
    for (int v = 0; v < VOICES; ++v) {
        // Takes the first free voice. With all ten busy the new sound is dropped and none is cut
        // off.
        if (out_->voice_playing(v)) continue;
        // A negative variation counts as none. The default 0.05 gives a pitch between 0.95 and
        // 1.05.
        float var = std::max(0.0f, pitch_var);
        out_->play_voice(v, std::string(id), 1.0f + rng_->randf_range(-var, var));
        return;
    }
}

void AudioManager::play_music(std::string_view area) {
    if (shut_) return;
    std::string_view track = track_for(area);
    if (!track.empty() && track != track_ && out_->file_exists(track_path(track)) &&
        out_->music_load(track_path(track))) {
        // Set only after the load has worked, so track_ keeps naming what is really loaded. Going
        // from city to harbor finds the same track and does not restart it.
        track_ = std::string(track);
        out_->music_play();
        return;
    }
    // Same track, no track or a missing file: what plays goes on undisturbed.
    if (!out_->music_playing()) out_->music_play();
}

bool AudioManager::vibration_enabled() const {
    return json_bool(saves_.settings, "vibration", true);
}

bool AudioManager::vibrate(int ms) {
    if (!vibration_enabled()) return false;
    const uint64_t now = clock_();
    if (now < next_vibe_ms_) return false;
    // The gap starts at an accepted request: after one at 500 ms, the next is accepted from 620
    // ms.
    next_vibe_ms_ = now + VIBE_GAP_MS;
    if (mobile_) out_->vibrate(std::clamp(ms, VIBE_MIN_MS, VIBE_MAX_MS));
    // True means the request was accepted, even where mobile_ is false and nothing vibrates.
    return true;
}

void AudioManager::shutdown() {
    // The destructor calls this too, so a second call has to do nothing.
    if (shut_) return;
    shut_ = true;
    out_->stop_all();
    track_.clear();
}

} // namespace pexo
