#pragma once
// GPU textures. Pixels are stored premultiplied so linear filtering never bleeds dark fringes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/math.h"

namespace pexo {

// A picture's pixels decoded off the main thread, to become a texture there.
struct DecodedPicture {
    std::string path;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba; // premultiplied, top row first; empty when the picture could not be read
    bool opaque = false;
};

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG (or any SDL_image format) from content; cached by path for the whole run. Null when missing.
    static std::shared_ptr<Texture> load(const std::string& path);
    // Reads a content picture into memory without GL, on any thread (nothing is cached).
    static DecodedPicture decode(const std::string& path);
    // Makes cached textures of decoded pictures whose paths are not cached yet, so load() finds them.
    static void adopt(std::vector<DecodedPicture>& pictures);
    static bool is_cached(const std::string& path);
    static size_t cached_count();
    // Quietly tells whether a picture file exists in content (for optional pictures).
    static bool exists(const std::string& path);
    // Straight-alpha RGBA8 rows, top row first.
    static std::shared_ptr<Texture> from_pixels(int w, int h, const uint8_t* rgba);
    // An empty texture (contents undefined until written).
    static std::shared_ptr<Texture> blank(int w, int h);
    // A shared 1x1 opaque white texture, used for untextured shapes.
    static std::shared_ptr<Texture> white();
    // Drops the path cache (textures still held elsewhere live on). Call before the context dies.
    static void clear_cache();

    // Replaces a sub-rectangle with straight-alpha RGBA8 rows (premultiplied here).
    void update(int x, int y, int w, int h, const uint8_t* rgba);
    // Same, for rows already premultiplied or opaque (video frames).
    void update_premultiplied(int x, int y, int w, int h, const uint8_t* rgba);

    unsigned id() const { return _id; }
    int width() const { return _w; }
    int height() const { return _h; }
    Vec2 size() const { return {float(_w), float(_h)}; }
    const std::string& path() const { return _path; }
    // A texel known to be opaque white (with its neighbours), so shapes can share this picture's batch.
    void set_white_texel(int x, int y) {
        _white_uv = {(float(x) + 0.5f) / float(_w), (float(y) + 0.5f) / float(_h)};
    }
    bool has_white_texel() const { return _white_uv.x >= 0; }
    // Every texel is fully opaque (known for pictures made from pixels until updated), so it may be
    // drawn without blending.
    bool opaque() const { return _opaque; }
    // For a picture drawn over an opaque fill, which every later draw into it keeps opaque.
    void set_opaque(bool o) { _opaque = o; }
    Vec2 white_uv() const { return _white_uv; }

private:
    Texture(int w, int h);
    static std::shared_ptr<Texture> _from_decoded(DecodedPicture& d);
    unsigned _id = 0;
    int _w = 0, _h = 0;
    std::string _path;
    Vec2 _white_uv{-1, -1};
    bool _opaque = false;
};

// Decodes pictures on a thread of its own from construction, so a screen built later finds them
// ready instead of reading them in the middle of a frame.
class PictureReadAhead {
public:
    explicit PictureReadAhead(std::vector<std::string> paths);
    ~PictureReadAhead();
    PictureReadAhead(const PictureReadAhead&) = delete;
    PictureReadAhead& operator=(const PictureReadAhead&) = delete;
    // True once every picture is decoded.
    bool ready() const { return ready_; }
    // Waits for the thread (long done, normally) and makes the textures; on the GL's thread. Once.
    void adopt();

private:
    std::vector<std::string> paths_;
    std::vector<DecodedPicture> pictures_;
    std::atomic<bool> ready_{false};
    std::thread thread_;
};

// Straight to premultiplied alpha, in place.
void premultiply_rgba(uint8_t* rgba, size_t pixel_count);

} // namespace pexo
