/*
 * Gives a UI test real settings, audio and language objects whose outer edges can be watched.
 * Opening a file for writing is counted and then passed on to the real file operations, while the
 * sound device is replaced by one that notes what it should play. UiServices builds the settings
 * store first, because the other two are created on it, and takes them down in reverse. The audio
 * clock is a plain field, so no test has to wait.
 */
#pragma once
// The services a screen talks to, built for one test: the settings store in a scratch folder (its
// writes counted), sound on a recording device, and the language service.

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/file_ops.h"
#include "core/loc.h"
#include "core/save_manager.h"

namespace pexo::test {

struct CountingOps : FileOps {
    std::atomic<int> settings_writes = 0;
    int open_write(const std::string& p) override {
        // Matches any path that contains the name, so a temporary file such as settings.json.tmp
        // would count as well.
        if (p.find("settings.json") != std::string::npos) ++settings_writes;
        return FileOps::open_write(p);
    }
};

// Files exist, loads succeed and no voice is ever busy, so a sound missing from played was held
// back by the audio manager.
struct RecordingOut : AudioOut {
    std::map<std::string, float> bus_db;
    std::vector<std::string> played;
    int voices = 0;
    // emplace leaves a bus that already exists at its level, whereas setting the volume overwrites
    // it.
    void ensure_bus(const std::string& name) override { bus_db.emplace(name, 0.0f); }
    void set_bus_volume_db(const std::string& name, float db) override { bus_db[name] = db; }
    bool file_exists(const std::string&) override { return true; }
    bool load_effect(const std::string&, const std::string&) override { return true; }
    void make_voices(int count, const std::string&) override { voices = count; }
    bool voice_playing(int) override { return false; }
    void play_voice(int, const std::string& id, float) override { played.push_back(id); }
    bool music_load(const std::string&) override { return true; }
    void music_play() override {}
    bool music_playing() override { return true; }
    void stop_all() override {}
    void vibrate(int) override {}
};

struct UiServices {
    std::string dir;
    // The save manager is given a pointer to this, so it is declared first and outlives it.
    CountingOps ops;
    std::unique_ptr<SaveManager> saves;
    // Belongs to the audio manager and is valid only as long as that lives.
    RecordingOut* out = nullptr;
    uint64_t now_ms = 1000;
    std::unique_ptr<AudioManager> audio;
    std::unique_ptr<Loc> loc;

    UiServices() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pexo_ui_XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        dir = made ? std::string(made) + "/" : std::string();
        saves = std::make_unique<SaveManager>(dir, &ops);
        saves->load_settings();
        auto o = std::make_unique<RecordingOut>();
        out = o.get();
        audio = std::make_unique<AudioManager>(*saves, std::move(o), [this] { return now_ms; });
        Loc::Options lo;
        lo.system_language = "de";
        loc = std::make_unique<Loc>(*saves, lo);
    }
    ~UiServices() {
        loc.reset();
        audio.reset();
        saves.reset();
        // With an error code a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    int count(const std::string& id) const {
        int n = 0;
        for (const auto& p : out->played)
            n += p == id ? 1 : 0;
        return n;
    }
    // Lets the sound rule's 40 ms repeat guard pass between presses.
    void later() { now_ms += 100; }
};

} // namespace pexo::test
