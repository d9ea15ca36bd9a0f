// Video decoding at the logo video's size and the audio paths that run per play or per mix.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "../tests/engine/video/ogv_fixture.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/pcm_data.h"
#include "engine/video/theora_decoder.h"

namespace {

using pexo::test::OgvSpec;
using pexo::test::Yuv;

// 1280 x 720 with moving gradients and texture, so frames cost what real footage costs.
const std::string& clip_720p() {
    static const std::string bytes = [] {
        OgvSpec spec;
        spec.pic_w = 1280;
        spec.pic_h = 720;
        spec.frames = 24;
        spec.fps_num = 24;
        spec.quality = 48;
        spec.audio_s = 1.0;
        spec.audio_rate = 44100;
        spec.pixel = [](int f, int x, int y) {
            uint8_t grain = uint8_t((uint32_t(x * 7 + y * 13 + f * 5) * 2654435761u) >> 26);
            return Yuv{uint8_t(16 + ((x + f * 24) % 200) + grain), uint8_t(64 + (y * 128 / 720)),
                       uint8_t(64 + ((x + y + f * 8) % 128))};
        };
        return pexo::test::make_ogv(spec);
    }();
    return bytes;
}

// Decoding and converting to RGBA; items per second is frames per second.
void BM_TheoraDecode720p(benchmark::State& state) {
    pexo::TheoraDecoder d;
    if (!d.open_bytes(clip_720p())) {
        state.SkipWithError("fixture did not open");
        return;
    }
    d.set_audio_enabled(false);
    std::vector<uint8_t> rgba(size_t(d.width()) * size_t(d.height()) * 4);
    for (auto _ : state) {
        if (!d.decode_frame()) {
            d.rewind();
            d.decode_frame();
        }
        d.read_rgba(rgba.data());
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TheoraDecode720p)->Unit(benchmark::kMillisecond);

// Opening: headers plus the scan of every page for the length.
void BM_TheoraOpen720p(benchmark::State& state) {
    const std::string& bytes = clip_720p();
    state.counters["file_kib"] = double(bytes.size()) / 1024.0;
    for (auto _ : state) {
        pexo::TheoraDecoder d;
        benchmark::DoNotOptimize(d.open_bytes(bytes));
    }
}
BENCHMARK(BM_TheoraOpen720p)->Unit(benchmark::kMillisecond);

// The colour conversion alone, on one decoded frame.
void BM_YCbCrToRgba720p(benchmark::State& state) {
    std::vector<uint8_t> y(1280 * 720, 120), cb(640 * 360, 100), cr(640 * 360, 150), rgba(1280 * 720 * 4);
    pexo::YCbCrPlanes p;
    p.y = {1280, 720, 1280, y.data()};
    p.cb = {640, 360, 640, cb.data()};
    p.cr = {640, 360, 640, cr.data()};
    for (auto _ : state) {
        pexo::ycbcr_to_rgba(p, 0, 0, 1280, 720, rgba.data());
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_YCbCrToRgba720p)->Unit(benchmark::kMillisecond);

// The soundtrack of one video second.
void BM_VorbisDecodeSecond(benchmark::State& state) {
    pexo::TheoraDecoder d;
    if (!d.open_bytes(clip_720p())) {
        state.SkipWithError("fixture did not open");
        return;
    }
    std::vector<float> pcm;
    for (auto _ : state) {
        d.rewind();
        pcm.clear();
        d.read_audio(1.0, pcm);
        benchmark::DoNotOptimize(pcm.data());
    }
}
BENCHMARK(BM_VorbisDecodeSecond)->Unit(benchmark::kMillisecond);

// A one-second effect at a new pitch: what the first play at that pitch costs.
void BM_PitchResampleSecond(benchmark::State& state) {
    pexo::PcmData pcm;
    pcm.samples.assign(44100 * 2, 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(pexo::resample_pitch(pcm, 1.037f));
}
BENCHMARK(BM_PitchResampleSecond)->Unit(benchmark::kMicrosecond);

// Every shipped sound effect decoded into the device's format, as the start-up does.
void BM_LoadSoundEffects(benchmark::State& state) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator("assets/audio"))
        if (e.path().extension() == ".wav" && e.path().stem() != "music") files.push_back(e.path().string());
    pexo::AudioServer server;
    if (!server.has_device() || files.empty()) return state.SkipWithError("no sound device or no effects");
    for (auto _ : state)
        for (const std::string& f : files)
            benchmark::DoNotOptimize(server.load_sound(f));
    state.counters["effects"] = double(files.size());
}
BENCHMARK(BM_LoadSoundEffects)->Unit(benchmark::kMillisecond);

} // namespace
