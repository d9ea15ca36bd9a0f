/*
 * Drives the audio server together with its players, voice pools, music and streams, and checks
 * what reaches the mixer. The AudioServerTest cases hand the server a fake backend and then read
 * or alter the shared FakeMixerState: gains, playing voices, the music path and the post-mix
 * callback. Time moves only through update(), so fades are stepped by exact amounts. The
 * AudioDevice case uses a default-built server on SDL's dummy driver instead, because real
 * decoding is needed there, and the last case checks files on disk without a server.
 */
#include "engine/audio/audio_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_player.h"
#include "engine/audio/voice_pool.h"
#include "fake_mixer_backend.h"

namespace pexo {
namespace {

using test::FakeMixerBackend;
using test::FakeMixerState;

Sound tone(size_t frames = 4410) {
    auto p = std::make_shared<PcmData>();
    p->samples.assign(frames * 2, 1000);
    return Sound(std::move(p));
}

// A temporary file that exists for the music stream's existence check.
struct TempFile {
    std::string path;
    explicit TempFile(const std::string& name, const std::string& bytes = "x") {
        path = (std::filesystem::temp_directory_path() / ("pexo_audio_" + name)).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test opens it. Binary mode and a std::string source keep the zero
        // bytes of a WAV intact.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~TempFile() { std::remove(path.c_str()); }
};

// A WAV of silence, mono 16-bit.
std::string silent_wav(uint32_t rate, uint32_t frames) {
    // The four underscores hold the place of the RIFF size, which is known only once the samples
    // are appended.
    std::string wav = "RIFF____WAVEfmt ";
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
        wav += char(v & 0xFF);
        wav += char(v >> 8);
    };
    // Format chunk: 16 bytes long, PCM, one channel, then the rate, bytes per second (two per
    // frame), bytes per frame and bits per sample. WAV numbers are little-endian, hence the low
    // byte first in both helpers.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(frames * 2);
    wav += std::string(frames * 2, '\0');
    // The RIFF size leaves out its own eight-byte header. For 2205 frames the file has 44 + 4410 =
    // 4454 bytes, so 4446 is written at offset 4.
    for (int i = 0; i < 4; ++i)
        wav[4 + size_t(i)] = char(((wav.size() - 8) >> (8 * i)) & 0xFF);
    return wav;
}

class AudioServerTest : public ::testing::Test {
protected:
    // The backend keeps a reference to this state, so it must outlive the server. Servers are
    // locals of the test bodies and die before the fixture does.
    FakeMixerState fake;
    std::unique_ptr<AudioServer> make() {
        return std::make_unique<AudioServer>(std::make_unique<FakeMixerBackend>(fake));
    }
};

TEST_F(AudioServerTest, FallsBackToDummyDriverThenToSilence) {
    fake.working_drivers = {"dummy"};
    {
        auto server = make();
        EXPECT_TRUE(server->has_device());
        EXPECT_TRUE(server->used_fallback());
        EXPECT_EQ(server->driver(), "dummy");
        // The fake logs a null driver name as "default", so the list shows the order in which the
        // server tried its drivers.
        EXPECT_EQ(fake.open_attempts, (std::vector<std::string>{"default", "dummy"}));
    }
    fake.working_drivers.clear();
    auto server = make();
    EXPECT_FALSE(server->has_device());
    EXPECT_EQ(server->driver(), "");
    // Everything keeps working, silently.
    VoicePool pool(*server, "SFX");
    // Without a device the pool still hands out a voice number, so callers need no special case,
    // but nothing counts as playing.
    EXPECT_GE(pool.play(tone()), 0);
    EXPECT_EQ(pool.playing_count(), 0);
    server->set_bus_volume("Master", 0.5f);
    EXPECT_EQ(server->bus_volume("Master"), 0.5f);
    server->update(1.0);
}

TEST_F(AudioServerTest, CurrentIsTheNewestServerStillAlive) {
    auto a = make();
    auto b = make();
    EXPECT_EQ(AudioServer::current(), b.get());
    a.reset(); // the older one goes first
    EXPECT_EQ(AudioServer::current(), b.get());
    auto c = make();
    c.reset();
    EXPECT_EQ(AudioServer::current(), b.get());
    b.reset();
    EXPECT_EQ(AudioServer::current(), nullptr);
}

TEST_F(AudioServerTest, BusVolumesReachPlayingVoicesAtOnce) {
    auto server = make();
    server->add_bus("Music");
    server->add_bus("SFX");
    // Backend voices are numbered in order of creation here: this player gets voice 0, the next
    // one voice 1.
    AudioPlayer sfx(*server, "SFX");
    AudioPlayer master(*server);
    sfx.set_sound(tone());
    sfx.set_volume_db(-6.0206f);
    ASSERT_TRUE(sfx.play());
    EXPECT_NEAR(fake.voice_gain[0], 0.5f, 1e-4f);

    server->set_bus_volume("SFX", 0.5f);
    EXPECT_NEAR(fake.voice_gain[0], 0.25f, 1e-4f);
    server->set_bus_volume("Master", 0.5f);
    // Player, SFX and Master each contribute one half: 0.5 * 0.5 * 0.5 = 0.125. No play() or
    // update() comes between the volume change and the check, so the setter itself has to push the
    // new gain.
    EXPECT_NEAR(fake.voice_gain[0], 0.125f, 1e-4f);
    EXPECT_NEAR(fake.voice_gain[1], 0.5f, 1e-4f) << "the Master player ignores SFX";
    server->set_bus_volume_db("Music", -80.0f);
    EXPECT_EQ(fake.music_gain, 0.0f);
    EXPECT_NEAR(fake.voice_gain[0], 0.125f, 1e-4f);

    server->set_bus_mute("Master", true);
    EXPECT_EQ(fake.voice_gain[0], 0.0f);
    EXPECT_EQ(fake.voice_gain[1], 0.0f);
    server->set_bus_mute("Master", false);
    EXPECT_NEAR(fake.voice_gain[1], 0.5f, 1e-4f);
}

TEST_F(AudioServerTest, PoolStealsTheOldestVoiceOrDropsWhenAllAreBusy) {
    auto server = make();
    VoicePool pool(*server, "SFX", 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pool.play(tone()), i);
    EXPECT_EQ(pool.playing_count(), 10);
    EXPECT_EQ(pool.play(tone()), 0) << "voice 0 started first";
    // Voice 0 was restarted by the steal above and is now the newest, which leaves voice 1 as the
    // oldest.
    EXPECT_EQ(pool.play(tone()), 1);

    // A finished voice is reused before anything is stolen.
    fake.playing.erase(7);
    EXPECT_EQ(pool.play(tone()), 7);

    pool.set_when_busy(VoicePool::WhenBusy::drop);
    EXPECT_EQ(pool.play(tone()), -1);
    EXPECT_EQ(pool.play(Sound()), -1) << "an invalid sound takes no voice";
    pool.stop_all();
    EXPECT_EQ(pool.playing_count(), 0);
}

TEST_F(AudioServerTest, PitchedPlaysUseCachedCopiesThatOutliveTheCache) {
    auto server = make();
    AudioPlayer p(*server);
    Sound s = tone(1000);
    p.set_sound(s);
    p.set_pitch_scale(2.0f);
    ASSERT_TRUE(p.play());
    // Holding a reference to the pitched copy lets the last check look at it after the cache is
    // cleared and the voice has moved on.
    auto played = fake.playing[0];
    EXPECT_EQ(played->frames(), 500u);
    p.set_pitch_scale(100.0f); // clamped to 4
    p.play();
    // At pitch 4 the source is read at frames 0, 4, up to 996, which makes 250 frames.
    EXPECT_EQ(fake.playing[0]->frames(), 250u);
    p.set_pitch_scale(1.0f);
    p.play();
    // Pitch 1 needs no resampling, so the voice gets the sound's own buffer, compared here by
    // pointer.
    EXPECT_EQ(fake.playing[0], s.pcm());

    server->pitch_cache().clear();
    p.set_pitch_scale(2.0f);
    p.play();
    EXPECT_EQ(fake.playing[0]->frames(), 500u);
    EXPECT_EQ(played->frames(), 500u) << "a copy dropped from the cache is still whole";
}

TEST_F(AudioServerTest, MusicCrossChangeFadesOutThenIn) {
    // Declared before the server, so the files are removed only after it is gone.
    TempFile a("a.ogg"), b("b.ogg");
    auto server = make();
    server->add_bus("Music");
    MusicStream& m = server->music();
    EXPECT_FALSE(m.load("/no/such/track.ogg"));
    ASSERT_TRUE(m.load(a.path));
    m.play();
    EXPECT_TRUE(m.is_playing());
    EXPECT_EQ(fake.music_gain, 1.0f);

    // Half a second of fade-out, the switch to the new track, then one second of fade-in.
    ASSERT_TRUE(m.change(b.path, 0.5, 1.0));
    EXPECT_EQ(fake.music_path, a.path) << "the old track plays while it fades";
    server->update(0.25);
    EXPECT_NEAR(fake.music_gain, 0.5f, 1e-4f);
    server->update(0.25);
    // The fade-out has used up its 0.5 s, so this update loads and starts the new track at gain 0.
    // Loading clears the fake's playing flag, so the next check also proves that the track was
    // started again.
    EXPECT_EQ(fake.music_path, b.path);
    EXPECT_TRUE(m.is_playing());
    EXPECT_EQ(fake.music_gain, 0.0f);
    server->update(0.5);
    EXPECT_NEAR(fake.music_gain, 0.5f, 1e-4f);
    server->set_bus_volume("Music", 0.5f);
    // Fade and bus volume multiply: halfway through the fade-in, 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(fake.music_gain, 0.25f, 1e-4f);
    // Only 0.5 s of the fade is left; the surplus must not lift the gain above the bus volume of
    // 0.5.
    server->update(1.0);
    EXPECT_NEAR(fake.music_gain, 0.5f, 1e-4f);

    EXPECT_FALSE(m.change("/no/such/track.ogg", 0.5, 0.5));
    EXPECT_EQ(m.path(), b.path) << "a missing track keeps the current one";
    m.stop(0.2);
    server->update(0.1);
    EXPECT_TRUE(m.is_playing());
    server->update(0.1);
    EXPECT_FALSE(m.is_playing());
}

TEST_F(AudioServerTest, MusicAtZeroVolumeKeepsPlaying) {
    TempFile a("loop.wav");
    auto server = make();
    server->add_bus("Music");
    server->music().load(a.path);
    server->music().play();
    server->set_bus_volume("Music", 0.0f);
    EXPECT_EQ(fake.music_gain, 0.0f);
    EXPECT_TRUE(server->music().is_playing());
    // A single start shows that the track was not stopped and restarted on the way to silence.
    EXPECT_EQ(fake.music_starts, 1);
}

TEST_F(AudioServerTest, StreamsOnMasterIgnoreMusicAndSfxVolumes) {
    auto server = make();
    server->add_bus("Music");
    server->add_bus("SFX");
    auto stream = server->open_stream("Master");
    std::vector<float> in(2 * 100, 0.5f);
    stream->push(in.data(), 100, 2, 44100);

    server->set_bus_volume("Music", 0.0f);
    server->set_bus_volume("SFX", 0.0f);
    server->set_bus_volume("Master", 0.5f);
    std::vector<int16_t> out(2 * 50, 100);
    fake.post_mix(out.data(), 50); // as the audio thread would
    // Sample 0.5 at Master 0.5 adds 0.25 * 32767, about 8192, to the 100 already in the buffer.
    EXPECT_NEAR(out[10], 100 + 0.25 * 32767, 2) << "added to what was mixed, at the Master volume";

    stream->set_volume_db(-80.0f);
    std::fill(out.begin(), out.end(), 0);
    // Takes the other 50 of the 100 pushed frames, so the buffer ends empty.
    server->mix_streams(out.data(), 50);
    EXPECT_EQ(out[10], 0);
    EXPECT_NEAR(stream->buffered_seconds(), 0.0, 1e-9) << "consumed even while silent";
}

TEST_F(AudioServerTest, StreamsConvertRateAndChannelsAndKeepOnlyTheNewest) {
    auto server = make();
    auto stream = server->open_stream();
    std::vector<float> mono(22050, 0.25f);
    stream->push(mono.data(), 22050, 1, 22050);
    EXPECT_NEAR(stream->buffered_seconds(), 0.5, 0.001) << "one second in, the last half second kept";
    std::vector<int16_t> out(2 * 8, 0);
    server->mix_streams(out.data(), 8);
    // Upsampling a constant leaves its level alone: 0.25 * 32767 is about 8192.
    EXPECT_NEAR(out[0], 0.25 * 32767, 2);
    EXPECT_EQ(out[0], out[1]) << "mono goes to both sides";

    stream->clear();
    EXPECT_EQ(stream->buffered_seconds(), 0.0);
    stream.reset();
    server->mix_streams(out.data(), 8); // a closed stream is gone from the mix
}

TEST(AudioDevice, UnknownDriverFallsBackToDummyAndPlays) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because setenv may invalidate the pointer getenv returned; later `old` only
    // tells whether the variable was set.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        AudioServer server;
        EXPECT_TRUE(server.has_device());
        EXPECT_TRUE(server.used_fallback());
        EXPECT_EQ(server.driver(), "dummy");

        TempFile file("blip.wav", silent_wav(22050, 2205));

        Sound s = server.load_sound(file.path);
        ASSERT_TRUE(s.is_valid());
        EXPECT_NEAR(s.length(), 0.1, 0.005);
        // The file is at 22050 Hz; loading converts it to the mixer's rate, while the length stays
        // at 2205 / 22050 = 0.1 s.
        EXPECT_EQ(s.pcm()->rate, server.format().rate);
        EXPECT_FALSE(server.load_sound("/no/such/sound.wav").is_valid());

        // A track that exists but does not decode leaves the playing one alone.
        TempFile loop("loop.wav", silent_wav(22050, 22050)), broken("broken.ogg", "OggS, but no more");
        ASSERT_TRUE(server.music().load(loop.path));
        server.music().play();
        // Existence alone is not enough here: the file is there and not empty, so the refusal has
        // to come from decoding. The fake backend could not show this, as it accepts any path
        // while open.
        EXPECT_FALSE(server.music().load(broken.path));
        EXPECT_FALSE(server.music().change(broken.path, 0.0, 0.0));
        EXPECT_EQ(server.music().path(), loop.path);
        EXPECT_TRUE(server.music().is_playing());

        VoicePool pool(server, "SFX", 12);
        for (int i = 0; i < 12; ++i)
            EXPECT_GE(pool.play(s, 0.95f + 0.01f * float(i)), 0);
        EXPECT_GT(pool.playing_count(), 0);
        // The pool is still alive and is destroyed after this call, so its cleanup has to work on
        // a server that is already shut down.
        server.shutdown();
        EXPECT_FALSE(server.has_device());
    }
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(SoundFile, ExistsIsQuietAndRejectsFoldersAndEmptyFiles) {
    TempFile full("full.wav", "RIFF"), empty("empty.wav", "");
    EXPECT_TRUE(sound_file_exists(full.path));
    EXPECT_FALSE(sound_file_exists(empty.path));
    EXPECT_FALSE(sound_file_exists("/no/such/file.wav"));
    EXPECT_FALSE(sound_file_exists(std::filesystem::temp_directory_path().string()));
    EXPECT_FALSE(sound_file_exists(""));
}

} // namespace
} // namespace pexo
