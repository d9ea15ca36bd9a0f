/*
 * Drives AudioManager against a recording device and a clock moved by hand, so that timing rules,
 * voice limits and music changes can be checked without sound. Rig wires a temporary save folder,
 * the settings, the clock and the fake together; a test calls the manager and then reads what
 * reached the fake. Voices in the fake don't end by themselves, so a test that plays many sounds
 * has to free them. The last test uses the manager's own default device instead.
 */
#include "core/audio_manager.h"

#include "core/save_manager.h"
#include "core_test_util.h"
#include "engine/audio/audio_buses.h"
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace pexo;
using pexo::test::TempDir;

namespace {

// A device that only writes down what it was asked; voices stay busy until freed by the test.
struct FakeOut : AudioOut {
    std::map<std::string, float> bus_db;
    std::set<std::string> missing_files;
    std::set<std::string> effects;
    std::vector<bool> busy;
    // Each started effect with its pitch, in order; sounds the manager drops never show up here.
    std::vector<std::pair<std::string, float>> played;
    std::string music_path;
    bool music_on = false;
    int music_starts = 0;
    std::vector<int> vibrations;
    bool stopped = false;

    // emplace leaves an existing bus alone, so a volume already set survives a second call.
    void ensure_bus(const std::string& name) override { bus_db.emplace(name, 0.0f); }
    void set_bus_volume_db(const std::string& name, float db) override { bus_db[name] = db; }
    bool file_exists(const std::string& path) override { return !missing(path); }
    bool load_effect(const std::string& id, const std::string& path) override {
        if (missing(path)) return false;
        effects.insert(id);
        return true;
    }
    void make_voices(int count, const std::string&) override { busy.assign(count, false); }
    // at() throws for a voice number outside those made, so a wrong index fails the test instead
    // of reading past the end.
    bool voice_playing(int v) override { return busy.at(v); }
    void play_voice(int v, const std::string& id, float pitch) override {
        busy.at(v) = true;
        played.emplace_back(id, pitch);
    }
    void stop_voice(int v) override { busy.at(v) = false; }
    bool music_load(const std::string& path) override {
        // A failed load changes neither the path nor the playing flag, so the earlier music counts
        // as still running.
        if (missing(path)) return false;
        music_path = path;
        // Loading alone leaves the music silent; music_play has to follow.
        music_on = false;
        return true;
    }
    void music_play() override {
        music_on = true;
        ++music_starts;
    }
    bool music_playing() override { return music_on; }
    // Stops the music but leaves the busy flags as they are.
    void stop_all() override {
        stopped = true;
        music_on = false;
    }
    void vibrate(int ms) override { vibrations.push_back(ms); }

    bool missing(const std::string& path) const {
        // Matches any part of the path, so "music/night.ogg" is enough whatever content folder
        // stands before it.
        for (const auto& m : missing_files)
            if (path.find(m) != std::string::npos) return true;
        return false;
    }
    void free_voices() { busy.assign(busy.size(), false); }
};

// Member order matters: saves is built from dir, and audio, declared last, is destroyed first,
// while the settings, clock and random source it was given still exist.
struct Rig {
    TempDir dir;
    SaveManager saves{dir.path};
    uint64_t now = 1000;
    Rng rng;
    // Not owned. The manager holds the device, so this pointer is good only as long as audio
    // lives.
    FakeOut* out = nullptr;
    std::unique_ptr<AudioManager> audio;

    explicit Rig(std::set<std::string> missing = {}) {
        auto fake = std::make_unique<FakeOut>();
        // Has to be set before the manager is built, because its constructor already loads the
        // effects and the default music.
        fake->missing_files = std::move(missing);
        out = fake.get();
        // The clock reads now through this, so a test moves time by adding to rig.now, and the Rig
        // must stay where it was made.
        audio = std::make_unique<AudioManager>(
            saves, std::move(fake), [this] { return now; }, &rng, true);
    }
};

// Cuts off the content folder, which differs between machines. Without "assets/" in the path,
// substr throws and the test fails.
std::string ends(const std::string& path) {
    return path.substr(path.find("assets/"));
}

} // namespace

TEST(Sound, StartUpMakesBusesEffectsVoicesAndDefaultMusic) {
    Rig rig;
    EXPECT_TRUE(rig.out->bus_db.count("Music"));
    EXPECT_TRUE(rig.out->bus_db.count("SFX"));
    EXPECT_EQ(rig.out->effects.size(), 25u);
    EXPECT_EQ(rig.out->busy.size(), 10u);
    EXPECT_EQ(ends(rig.out->music_path), "assets/audio/music.wav");
    // The default loop is loaded but waits for the first play_music; an empty track name stands
    // for it.
    EXPECT_FALSE(rig.out->music_on);
    EXPECT_EQ(rig.audio->track(), "");
}

TEST(Sound, SameSoundWithin40MsPlaysOnce) {
    Rig rig;
    rig.audio->play("coin");
    rig.now += 20;
    rig.audio->play("coin");
    EXPECT_EQ(rig.out->played.size(), 1u);
    rig.now += 30; // 50 ms after the one that played: the dropped one does not count
    rig.audio->play("coin");
    EXPECT_EQ(rig.out->played.size(), 2u);
    rig.audio->play("jump"); // another id is not held back
    EXPECT_EQ(rig.out->played.size(), 3u);
}

TEST(Sound, TenVoicesThenDropAndUnknownIdsIgnored) {
    Rig rig;
    // Eleven different ids at the same instant, so the 40 ms rule holds none back and only the
    // lack of an eleventh voice does.
    for (size_t i = 0; i < 11; ++i)
        rig.audio->play(AudioManager::SFX[i]);
    ASSERT_EQ(rig.out->played.size(), 10u);
    EXPECT_EQ(rig.out->played.back().first, AudioManager::SFX[9]);
    rig.audio->play("kazoo");
    rig.out->free_voices();
    // Tried again with free voices, to show that the id is refused and not just the full pool.
    rig.audio->play("kazoo");
    EXPECT_EQ(rig.out->played.size(), 10u);
}

TEST(Sound, StoppingEffectsFreesEveryVoiceAndLeavesTheMusic) {
    Rig rig;
    rig.audio->play_music("city");
    for (size_t i = 0; i < 10; ++i)
        rig.audio->play(AudioManager::SFX[i]);
    rig.audio->stop_effects();
    EXPECT_EQ(std::count(rig.out->busy.begin(), rig.out->busy.end(), true), 0);
    EXPECT_TRUE(rig.out->music_on);
    // Moves past the 40 ms limit, in case "coin" was among the ten sounds just played.
    rig.now += 50;
    rig.audio->play("coin"); // a freed voice takes the next sound
    EXPECT_EQ(rig.out->played.back().first, "coin");
}

TEST(Sound, PitchVariesWithinItsRange) {
    Rig rig;
    // Start values outside the expected range, so the first pitch replaces both.
    float lo = 2, hi = 0;
    for (int i = 0; i < 200; ++i) {
        // Time and free voices are renewed each round; otherwise a sound would be dropped and
        // back() would still show the previous one.
        rig.now += 100;
        rig.out->free_voices();
        rig.audio->play("step", 0.2f);
        lo = std::min(lo, rig.out->played.back().second);
        hi = std::max(hi, rig.out->played.back().second);
    }
    EXPECT_GE(lo, 0.8f);
    EXPECT_LE(hi, 1.2f);
    // The 200 pitches must also spread past half the range on both sides, so a constant pitch of 1
    // would fail.
    EXPECT_LT(lo, 0.9f);
    EXPECT_GT(hi, 1.1f);
    rig.now += 100;
    rig.out->free_voices();
    rig.audio->play("step", 0.0f);
    EXPECT_EQ(rig.out->played.back().second, 1.0f);
}

TEST(Sound, MusicPerArea) {
    Rig rig({"music/night.ogg"});
    struct Step {
        const char* area;
        const char* track;
        int starts; // music starts so far
    };
    // The steps build on each other in one manager, so their order counts. starts goes up only
    // when other music really begins, and track keeps its old name when a file is missing or an
    // area has none.
    const Step steps[] = {
        {"", "", 1}, // the default loop starts
        {"", "", 1}, // and is not restarted
        {"city", "city", 2},
        {"harbor", "city", 2}, // same track: no restart
        {"park", "park", 3},
        {"night", "park", 3},   // its file is missing: the park music goes on
        {"airport", "park", 3}, // no track
        {"falls", "park", 3},
        {"labor", "labor", 4},
    };
    for (const auto& s : steps) {
        rig.audio->play_music(s.area);
        EXPECT_EQ(rig.audio->track(), s.track) << s.area;
        EXPECT_EQ(rig.out->music_starts, s.starts) << s.area;
        EXPECT_TRUE(rig.out->music_on) << s.area;
    }
    EXPECT_EQ(ends(rig.out->music_path), "assets/music/labor.ogg");
    rig.out->music_on = false; // stopped by someone else: the same area starts it again
    rig.audio->play_music("control");
    EXPECT_EQ(rig.out->music_starts, 5);
}

TEST(Sound, AreaTrackTable) {
    // Several areas share a track, and an empty one means the area has no music of its own.
    const std::pair<const char*, const char*> rows[] = {
        {"workshop", "explore"}, {"roof", "explore"}, {"plaza", "city"},   {"aufgang", "boss"},
        {"wohn", "wohn"},        {"snow", "strand"},  {"palace", "labor"}, {"airport", ""},
    };
    for (auto [area, track] : rows)
        EXPECT_EQ(AudioManager::track_for(area), track) << area;
}

TEST(Sound, VolumesFollowSettings) {
    Rig rig;
    EXPECT_NEAR(rig.out->bus_db["Music"], linear_to_db(0.6f), 1e-4);
    // Nothing is called on the manager here: changing the setting alone must reach the bus.
    rig.saves.set_setting("music", 0.0);
    // Zero loudness has no finite decibel value, so any level from -79 down is accepted as
    // silence.
    EXPECT_LE(rig.out->bus_db["Music"], -79.0f);
    rig.saves.set_setting("sfx", 1.0);
    EXPECT_NEAR(rig.out->bus_db["SFX"], 0.0f, 1e-4);
    // A silent music bus keeps the music playing.
    rig.audio->play_music("city");
    rig.saves.set_setting("music", 0.0);
    EXPECT_TRUE(rig.out->music_on);
}

TEST(Sound, VibrationClampAndThrottle) {
    Rig rig;
    EXPECT_TRUE(rig.audio->vibrate(200));
    // Times run 1000, 1100, 1120, 1240. The call at 1100 is refused but doesn't restart the wait,
    // so the one at 1120 passes, 120 ms after the first. Lengths are held between 10 and 60: 200
    // becomes 60, 5 becomes 10, and 45 stays.
    rig.now += 100;
    EXPECT_FALSE(rig.audio->vibrate(30));
    rig.now += 20;
    EXPECT_TRUE(rig.audio->vibrate(5));
    rig.now += 120;
    EXPECT_TRUE(rig.audio->vibrate(45));
    EXPECT_EQ(rig.out->vibrations, (std::vector<int>{60, 10, 45}));

    rig.saves.set_setting("vibration", false);
    // Long enough for the throttle to be over, so the refusal comes from the setting.
    rig.now += 500;
    EXPECT_FALSE(rig.audio->vibration_enabled());
    EXPECT_FALSE(rig.audio->vibrate(45));
    EXPECT_EQ(rig.out->vibrations.size(), 3u);
}

TEST(Sound, DesktopAcceptsVibrationButNothingShakes) {
    TempDir dir;
    SaveManager saves(dir.path);
    auto fake = std::make_unique<FakeOut>();
    FakeOut* out = fake.get();
    // The last argument is false, unlike in Rig: the request is still answered with true but never
    // reaches the device. The clock stands at 0, so a first request at time 0 must not be
    // throttled.
    AudioManager audio(
        saves, std::move(fake), [] { return uint64_t{0}; }, nullptr, false);
    EXPECT_TRUE(audio.vibrate(45));
    EXPECT_TRUE(out->vibrations.empty());
}

TEST(Sound, ShutdownStopsEverythingAndStaysQuiet) {
    Rig rig;
    rig.audio->play_music("city");
    rig.audio->shutdown();
    EXPECT_TRUE(rig.out->stopped);
    EXPECT_EQ(rig.audio->track(), "");
    // Leaves every voice free, so that the silence afterwards is due to the shutdown and not to a
    // full pool.
    rig.out->free_voices();
    size_t before = rig.out->played.size();
    rig.audio->play("coin");
    rig.audio->play_music("park");
    EXPECT_EQ(rig.out->played.size(), before);
    EXPECT_FALSE(rig.out->music_on);
}

// The real device under the dummy driver: start-up and plays must simply work.
TEST(Sound, RunsOnTheDummyDevice) {
    TempDir dir;
    SaveManager saves(dir.path);
    AudioManager audio(saves);
    audio.play("jump");
    audio.play_music("city");
    audio.play_music("harbor");
    // The expected name depends on whether the music file is present. "harbor" shares the track of
    // "city", so the second call doesn't change it.
    EXPECT_EQ(audio.track(), Files::exists(Files::content_path("assets/music/city.ogg")) ? "city" : "");
    audio.shutdown();
}
