#pragma once
// Every sound of the game by id: the 25 effects on ten voices with a little pitch variation, one
// looping music player with a track per area, the two bus volumes that follow the settings, and
// short vibrations. The device sits behind AudioOut, so the rules run without a sound card.

#include "engine/signal.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pexo {

class SaveManager;
class Rng;

// The little that the sound rules need from the device.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Creates the bus (sending to "Master") when it is missing.
    virtual void ensure_bus(const std::string& name) = 0;
    virtual void set_bus_volume_db(const std::string& name, float db) = 0;
    virtual bool file_exists(const std::string& path) = 0;
    // Loads an effect under its id; false when the file is missing or unreadable.
    virtual bool load_effect(const std::string& id, const std::string& path) = 0;
    virtual void make_voices(int count, const std::string& bus) = 0;
    virtual bool voice_playing(int voice) = 0;
    virtual void play_voice(int voice, const std::string& id, float pitch) = 0;
    virtual void stop_voice(int voice) { (void)voice; }
    // Loads a looping track into the music player without starting it; false keeps the old one.
    virtual bool music_load(const std::string& path) = 0;
    // Starts the loaded track from its beginning.
    virtual void music_play() = 0;
    virtual bool music_playing() = 0;
    // Stops every voice and the music, drops the music stream and releases the loaded effects.
    virtual void stop_all() = 0;
    virtual void vibrate(int ms) = 0;
};

struct AreaTrack {
    std::string_view area;
    std::string_view track;
};

class AudioManager {
public:
    static constexpr std::array<std::string_view, 25> SFX{
        "jump",  "land",  "step",   "switch", "coin",   "hurt",       "robot",     "menu", "steam",
        "cheer", "clone", "stomp",  "error",  "splash", "land_heavy", "hit",       "dash", "shield",
        "lift",  "throw", "shrink", "repair", "boom",   "boss_hit",   "boss_down",
    };
    static constexpr std::array<AreaTrack, 17> AREA_TRACK{{
        {"workshop", "explore"},
        {"factory", "explore"},
        {"roof", "explore"},
        {"city", "city"},
        {"harbor", "city"},
        {"plaza", "city"},
        {"park", "park"},
        {"falls", "park"},
        {"boss", "boss"},
        {"aufgang", "boss"},
        {"wohn", "wohn"},
        {"night", "night"},
        {"strand", "strand"},
        {"snow", "strand"},
        {"labor", "labor"},
        {"palace", "labor"},
        {"control", "labor"},
    }};
    static constexpr int VOICES = 10;
    static constexpr uint64_t SAME_SOUND_MS = 40;
    static constexpr int VIBE_MIN_MS = 10;
    static constexpr int VIBE_MAX_MS = 60;
    static constexpr uint64_t VIBE_GAP_MS = 120;
    static constexpr std::string_view MUSIC_BUS = "Music";
    static constexpr std::string_view SFX_BUS = "SFX";
    static constexpr std::string_view DEFAULT_MUSIC = "assets/audio/music.wav";

    // out: the device (null: the running audio server); clock: milliseconds (null: the platform's);
    // mobile: whether the handheld vibrates (null: the "mobile" build feature).
    AudioManager(SaveManager& saves, std::unique_ptr<AudioOut> out = nullptr,
                 std::function<uint64_t()> clock = {}, Rng* rng = nullptr,
                 std::optional<bool> mobile = std::nullopt);
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    static AudioManager* get();

    void play(std::string_view id, float pitch_var = 0.05f);
    // Cuts off every effect still sounding; the music plays on.
    void stop_effects();
    void play_music(std::string_view area = "");
    bool vibrate(int ms);
    bool vibration_enabled() const;
    void apply_volumes();
    // Stops the players and drops the streams; the close request calls it.
    void shutdown();

    // The area track now set; "" while the default music plays.
    const std::string& track() const { return track_; }
    // "" for an area without a track.
    static std::string_view track_for(std::string_view area);

private:
    SaveManager& saves_;
    std::unique_ptr<AudioOut> out_;
    std::function<uint64_t()> clock_;
    Rng* rng_;
    bool mobile_;
    std::string track_;
    std::map<std::string, uint64_t, std::less<>> last_played_;
    uint64_t next_vibe_ms_ = 0;
    bool shut_ = false;
    Connection settings_conn_;
    AudioManager* previous_ = nullptr;
};

} // namespace pexo
