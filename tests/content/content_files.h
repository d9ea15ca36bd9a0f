#pragma once
// Reading the committed content in tests: the content root, whole files, and the few header fields
// (PNG size, WAV format, Ogg length) that can be checked without decoding.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace content {

namespace fs = std::filesystem;

inline fs::path root() {
    const char* env = std::getenv("PEXO_CONTENT_DIR");
    return env && *env ? fs::path(env) : fs::path(PEXO_SOURCE_DIR);
}

inline bool read_file(const fs::path& p, std::string& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

inline uint32_t be32(const std::string& s, size_t at) {
    auto b = [&](size_t i) { return uint32_t(uint8_t(s[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

inline uint64_t le(const std::string& s, size_t at, int n) {
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | uint8_t(s[at + size_t(i)]);
    return v;
}

struct Size {
    int w = 0, h = 0;
};

// Width and height from the PNG header; nothing for a file that is not a PNG.
inline std::optional<Size> png_size(const fs::path& p) {
    std::string d;
    if (!read_file(p, d) || d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
    return Size{int(be32(d, 16)), int(be32(d, 20))};
}

struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples; // interleaved, 16-bit files only
    double seconds() const { return channels && rate ? double(samples.size()) / channels / rate : 0; }
};

// A RIFF WAVE file's format and, for 16-bit PCM, its samples; nothing when the chunks are malformed.
inline std::optional<Wav> read_wav(const fs::path& p) {
    std::string d;
    if (!read_file(p, d) || d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    Wav w;
    bool fmt = false, data = false;
    for (size_t at = 12; at + 8 <= d.size();) {
        const std::string id = d.substr(at, 4);
        const size_t n = size_t(le(d, at + 4, 4));
        if (at + 8 + n > d.size()) return std::nullopt;
        if (id == "fmt " && n >= 16) {
            w.format = int(le(d, at + 8, 2));
            w.channels = int(le(d, at + 10, 2));
            w.rate = int(le(d, at + 12, 4));
            w.bits = int(le(d, at + 22, 2));
            fmt = true;
        } else if (id == "data" && fmt && w.bits == 16) {
            w.samples.resize(n / 2);
            std::memcpy(w.samples.data(), d.data() + at + 8, w.samples.size() * 2);
            data = true;
        }
        at += 8 + n + (n & 1);
    }
    if (!fmt || !data) return std::nullopt;
    return w;
}

// Streams of an Ogg file: the codec of each first page and the length of the Vorbis stream in
// seconds (its last granule position over its sample rate).
struct OggInfo {
    bool theora = false, vorbis = false;
    double vorbis_seconds = 0;
};

inline OggInfo read_ogg(const fs::path& p) {
    OggInfo info;
    std::string d;
    if (!read_file(p, d)) return info;
    uint32_t vorbis_serial = 0;
    int rate = 0;
    int64_t last_granule = -1;
    for (size_t at = d.find("OggS"); at != std::string::npos && at + 27 <= d.size();
         at = d.find("OggS", at + 4)) {
        const int segs = uint8_t(d[at + 26]);
        const size_t body = at + 27 + size_t(segs);
        if (body > d.size()) break;
        const auto granule = int64_t(le(d, at + 6, 8));
        const auto serial = uint32_t(le(d, at + 14, 4));
        if (d[at + 5] & 2) { // first page of a stream
            if (d.compare(body, 7, "\x80theora") == 0) info.theora = true;
            if (d.compare(body, 7, "\x01vorbis") == 0 && body + 16 <= d.size()) {
                info.vorbis = true;
                vorbis_serial = serial;
                rate = int(le(d, body + 12, 4));
            }
        } else if (info.vorbis && serial == vorbis_serial && granule >= 0) {
            last_granule = granule;
        }
    }
    if (rate > 0 && last_granule > 0) info.vorbis_seconds = double(last_granule) / rate;
    return info;
}

} // namespace content
