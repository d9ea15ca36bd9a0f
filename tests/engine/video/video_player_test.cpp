/*
 * Tests VideoPlayer against small Ogg files generated in memory, so every expected frame, length
 * and colour follows from an OgvSpec. Each test opens bytes or a path, calls play(), then advances
 * the clock by hand through process(dt), so no real time passes. Between steps it reads the frame
 * index, pixels, texture or audio stream, and counts the finished signal through the Player
 * helper. Only the drawing test needs a GL context, and it skips itself without one.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_server.h"
#include "engine/audio/pcm_stream.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/offscreen_context.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/texture.h"
#include "ogv_fixture.h"

namespace pexo {
namespace {

using test::make_ogv;
using test::OgvSpec;
using test::Yuv;

// Ten frames at 10 fps; frame f is the grey of Y' = 30 + 20 f.
std::string ten_frames(double audio_s = 0.0) {
    OgvSpec spec;
    spec.frames = 10;
    spec.fps_num = 10;
    spec.audio_s = audio_s;
    spec.pixel = [](int f, int, int) { return Yuv{uint8_t(30 + 20 * f), 128, 128}; };
    return make_ogv(spec);
}

// The handler captures this, so a Player has to stay at the address where it was built. It is
// connected before anything is opened, which lets the count include files that fail to open.
struct Player {
    VideoPlayer video;
    int finished = 0;
    Player() {
        video.finished.connect({}, [this] { ++finished; });
    }
    // Steps until finished or the bound; the number of steps taken.
    int run(float dt, int bound) {
        // The bound keeps a video that never ends from hanging the test. A result equal to the
        // bound can mean it did not finish, so callers expect fewer steps; a video already
        // finished gives 0.
        int n = 0;
        while (!video.is_finished() && n < bound) {
            video.process(dt);
            ++n;
        }
        return n;
    }
};

TEST(VideoPlayer, ShowsTheFrameDueOnTheGameClockAndFinishesOnce) {
    Player p;
    ASSERT_TRUE(p.video.open_bytes(ten_frames()));
    EXPECT_EQ(p.video.picture_size(), Vec2(64, 48));
    EXPECT_NEAR(p.video.length(), 1.0, 1e-9);
    p.video.play();
    EXPECT_EQ(p.video.frame_index(), 0) << "the first frame is there before the first step";
    ASSERT_EQ(p.video.frame_rgba().size(), size_t(64 * 48 * 4));

    // (step, frame on show afterwards): long steps skip frames, tiny ones wait.
    const std::pair<float, int> steps[] = {{0.05f, 0}, {0.051f, 1}, {0.0f, 1}, {-1.0f, 1},
                                           {0.35f, 4}, {0.001f, 4}, {0.5f, 9}};
    // The clock runs 0.05, 0.101, 0.101, 0.101, 0.451, 0.452, 0.952 s, and the frame is that time
    // times 10, rounded down. The step of -1 must leave the clock alone, or the later rows would
    // not match.
    for (auto [dt, frame] : steps) {
        p.video.process(dt);
        EXPECT_EQ(p.video.frame_index(), frame) << "after a step of " << dt << " to " << p.video.play_time();
    }
    // Expands video-range luma to 0..255 in fixed point: frame 9 has Y' = 210, so (194 * 298 +
    // 128) >> 8 = 226. The tolerance of 3 below absorbs the lossy coding.
    int grey = ((30 + 20 * 9 - 16) * 298 + 128) >> 8;
    EXPECT_NEAR(p.video.frame_rgba()[(20 * 64 + 20) * 4], grey, 3);
    EXPECT_EQ(p.finished, 0) << "the last frame still has its time";
    EXPECT_TRUE(p.video.is_playing());

    p.video.process(0.1f);
    EXPECT_EQ(p.finished, 1);
    EXPECT_FALSE(p.video.is_playing());
    p.video.process(0.1f);
    p.video.skip();
    EXPECT_EQ(p.finished, 1) << "finished comes once per play";

    p.video.play();
    EXPECT_EQ(p.video.frame_index(), 0) << "playing again starts over";
    // Four steps of 0.25 s cover the one second; the fifth is slack for the end boundary.
    EXPECT_LE(p.run(0.25f, 100), 5);
    EXPECT_EQ(p.finished, 2);
}

TEST(VideoPlayer, StopIsSilentAndSkipFinishes) {
    Player p;
    ASSERT_TRUE(p.video.open_bytes(ten_frames()));
    p.video.play();
    p.video.process(0.3f);
    p.video.stop();
    // Long enough to pass the end if stop() had left the clock running.
    p.video.process(5.0f);
    EXPECT_EQ(p.finished, 0);
    EXPECT_EQ(p.video.frame_index(), 3) << "stopped where it was";

    p.video.play();
    p.video.skip();
    EXPECT_EQ(p.finished, 1);
    EXPECT_FALSE(p.video.is_playing());
}

TEST(VideoPlayer, MissingOrBrokenFilesFinishOnTheNextStep) {
    // Noise makes the frames outweigh the headers, so the damage lands in frame data.
    OgvSpec spec;
    spec.frames = 10;
    spec.fps_num = 10;
    spec.pixel = [](int f, int x, int y) {
        // The unsigned factor makes the product wrap modulo 2^32, and the shift keeps its top
        // byte: x = 1, y = 0, f = 0 gives 222.
        return Yuv{uint8_t((x * 37 + y * 91 + f * 53) * 2654435761u >> 24), 128, 128};
    };
    std::string good = make_ogv(spec);
    std::string flipped = good;
    // The range has no check against the end, so the file must be at least about 1200 bytes long
    // for 400 to fit in its last third.
    for (size_t i = flipped.size() * 2 / 3; i < flipped.size() * 2 / 3 + 400; ++i)
        flipped[i] = char(flipped[i] ^ 0x5A);

    Player missing;
    EXPECT_FALSE(missing.video.open("/no/such/intro.ogv"));
    missing.video.play();
    EXPECT_EQ(missing.finished, 0) << "a handler connected after play() still hears it";
    missing.video.process(0.016f);
    EXPECT_EQ(missing.finished, 1);
    EXPECT_TRUE(missing.video.texture() == nullptr);
    EXPECT_EQ(missing.video.length(), 0.0);

    // A broken file after a good one shows nothing of the old picture.
    Player garbage;
    ASSERT_TRUE(garbage.video.open_bytes(ten_frames()));
    garbage.video.play();
    // Opening fails in mid-play. The count of 1 at the end shows that this emits nothing itself
    // and only the later play() leads to a finish.
    EXPECT_FALSE(garbage.video.open_bytes(std::string(2000, 'x')));
    EXPECT_TRUE(garbage.video.frame_rgba().empty());
    EXPECT_FALSE(garbage.video.is_playing());
    garbage.video.play();
    garbage.video.process(0.016f);
    EXPECT_EQ(garbage.finished, 1);

    // Damage after the headers: whatever decodes is shown, and the end still comes.
    const std::pair<const char*, std::string> damaged[] = {{"cut short", good.substr(0, good.size() * 2 / 3)},
                                                           {"bytes flipped", flipped}};
    for (const auto& [name, bytes] : damaged) {
        Player p;
        ASSERT_TRUE(p.video.open_bytes(bytes)) << name;
        p.video.play();
        EXPECT_LT(p.run(0.1f, 100), 100) << name;
        EXPECT_EQ(p.finished, 1) << name;
        EXPECT_LE(p.video.frame_index(), 9) << name;
    }
}

TEST(VideoPlayer, OpensContentFilesByPath) {
    std::string path = (std::filesystem::temp_directory_path() / "pexo_video_test.ogv").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before open() reads it.
    std::ofstream(path, std::ios::binary) << ten_frames();
    Player p;
    EXPECT_TRUE(p.video.open(path));
    EXPECT_EQ(p.video.path(), path);
    p.video.play();
    EXPECT_LE(p.run(0.1f, 100), 11);
    std::remove(path.c_str());
}

TEST(VideoPlayer, SoundGoesToAStreamOnMasterAndFollowsTheVolume) {
    // Declared before the player so that it is destroyed after it.
    AudioServer server; // the dummy driver in tests
    server.add_bus("Music");
    server.add_bus("SFX");
    Player p;
    ASSERT_TRUE(p.video.open_bytes(ten_frames(1.0)));
    p.video.set_volume_db(-6.0f);
    p.video.play();
    // A borrowed pointer, not to be used after stop(), when the player no longer has a stream.
    PcmStream* s = p.video.audio_stream();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->bus(), "Master");
    EXPECT_EQ(s->volume_db(), -6.0f);
    EXPECT_GT(s->buffered_seconds(), 0.0) << "sound is handed over ahead of the picture";
    p.video.set_volume_db(-40.0f);
    EXPECT_EQ(s->volume_db(), -40.0f);
    EXPECT_LT(p.run(0.1f, 100), 100);
    EXPECT_GE(p.video.play_time(), 1.0 - 1e-6) << "the end waits for the picture and the sound";
    p.video.stop();
    EXPECT_EQ(p.video.audio_stream(), nullptr);
}

TEST(VideoPlayer, DrawsTheFrameUprightStretchedToItsSize) {
    static OffscreenContext* ctx = new OffscreenContext(320, 180); // kept until exit, like the GL tests do
    if (!ctx->ok()) GTEST_SKIP() << "no GL context";
    OgvSpec spec;
    spec.frames = 1;
    spec.pixel = [](int, int x, int y) {
        if (y < 24) return x < 32 ? test::YUV_RED : test::YUV_GREEN;
        return x < 32 ? test::YUV_BLUE : test::YUV_WHITE;
    };
    Player p;
    ASSERT_TRUE(p.video.open_bytes(make_ogv(spec)));
    p.video.play();
    std::shared_ptr<Texture> tex = p.video.texture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 64);
    EXPECT_EQ(tex->height(), 48);

    p.video.size = {128, 96};
    RenderTarget target(128, 96);
    Canvas canvas;
    canvas.begin(target);
    canvas.clear({0, 0, 0, 0});
    p.video.draw(canvas);
    canvas.end();
    std::vector<uint8_t> px = canvas.read_pixels(0, 0, 128, 96);
    // Captures px by reference, so it reads the second picture once px is reassigned.
    auto at = [&](int x, int y) { return &px[(size_t(y) * 128 + size_t(x)) * 4]; };
    // Drawn at double size, probe (30, 20) falls on video pixel (15, 10), in the red quarter. A
    // picture upside down would show blue there.
    const struct {
        int x, y, r, g, b;
    } probes[] = {{30, 20, 255, 0, 0}, {100, 20, 0, 255, 0}, {30, 76, 0, 0, 255}, {100, 76, 255, 255, 255}};
    for (const auto& q : probes) {
        const uint8_t* c = at(q.x, q.y);
        EXPECT_NEAR(c[0], q.r, 16) << q.x << "," << q.y;
        EXPECT_NEAR(c[1], q.g, 16) << q.x << "," << q.y;
        EXPECT_NEAR(c[2], q.b, 16) << q.x << "," << q.y;
        EXPECT_EQ(c[3], 255) << q.x << "," << q.y;
    }

    // The node's colour reaches the picture once, through the canvas modulate the renderer sets.
    p.video.modulate = {1, 1, 1, 0.5f};
    canvas.begin(target);
    canvas.clear({0, 0, 0, 0});
    canvas.set_modulate(p.video.draw_modulate());
    p.video.draw(canvas);
    canvas.end();
    px = canvas.read_pixels(0, 0, 128, 96);
    // Half alpha applied once gives about 128; applied twice it would be about 64.
    EXPECT_NEAR(at(100, 76)[3], 128, 3);
}

} // namespace
} // namespace pexo
