/*
 * Turns picture files and raw pixels into GL textures and shares the file pictures by path. decode
 * does the file work without GL and _from_decoded uploads its result; load and adopt both fill the
 * cache from that pair, so pictures read ahead on a thread are found by a later load. The cache
 * has no lock: the worker thread only decodes, and adopt fills the cache on its caller's thread.
 */
#include "engine/gfx/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_map>

#include "engine/gfx/content_path.h"
#include "engine/gfx/gl.h"

namespace pexo {

namespace {
std::unordered_map<std::string, std::shared_ptr<Texture>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<Texture>> c;
    return c;
}
std::shared_ptr<Texture>& white_slot() {
    static std::shared_ptr<Texture> w;
    return w;
}
} // namespace

void premultiply_rgba(uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        // Adding 127 rounds to nearest: 201 at alpha 128 is 25728, which gives 101 where plain
        // division gives 100.
        p[0] = uint8_t((p[0] * a + 127) / 255);
        p[1] = uint8_t((p[1] * a + 127) / 255);
        p[2] = uint8_t((p[2] * a + 127) / 255);
    }
}

Texture::Texture(int w, int h) : _w(w), _h(h) {
    GlFuncs& g = gl();
    g.GenTextures(1, &_id);
    g.BindTexture(GL_TEXTURE_2D, _id);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

Texture::~Texture() {
    if (_id && gl().loaded) gl().DeleteTextures(1, &_id);
}

std::shared_ptr<Texture> Texture::blank(int w, int h) {
    if (w <= 0 || h <= 0 || !gl().loaded) return nullptr;
    return std::shared_ptr<Texture>(new Texture(w, h));
}

std::shared_ptr<Texture> Texture::from_pixels(int w, int h, const uint8_t* rgba) {
    auto t = blank(w, h);
    // Without pixels the texture is returned with undefined contents and not marked opaque.
    if (!t || !rgba) return t;
    t->update(0, 0, w, h, rgba);
    bool opaque = true;
    for (size_t i = 3; i < size_t(w) * h * 4 && opaque; i += 4)
        opaque = rgba[i] == 255;
    // Set after update, which clears the flag.
    t->_opaque = opaque;
    return t;
}

std::shared_ptr<Texture> Texture::white() {
    auto& w = white_slot();
    if (!w) {
        const uint8_t px[4] = {255, 255, 255, 255};
        w = from_pixels(1, 1, px);
        if (w) w->set_white_texel(0, 0);
    }
    return w;
}

bool Texture::exists(const std::string& path) {
    return !find_content_file(path).empty();
}

DecodedPicture Texture::decode(const std::string& path) {
    DecodedPicture d;
    d.path = path;
    std::string found = find_content_file(path);
    if (found.empty()) {
        SDL_Log("gfx: picture not found: %s", path.c_str());
        return d;
    }
    SDL_Surface* raw = IMG_Load(found.c_str());
    if (!raw) {
        SDL_Log("gfx: cannot load %s: %s", path.c_str(), IMG_GetError());
        return d;
    }
    // This format puts the bytes in R, G, B, A order on little-endian machines, matching GL_RGBA
    // with unsigned bytes.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return d;
    d.w = s->w;
    d.h = s->h;
    d.rgba.resize(size_t(s->w) * s->h * 4);
    // Surface rows may be padded to pitch, so each is copied alone into tightly packed rows.
    for (int y = 0; y < s->h; ++y)
        SDL_memcpy(d.rgba.data() + size_t(y) * s->w * 4,
                   static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch, size_t(s->w) * 4);
    SDL_FreeSurface(s);
    d.opaque = true;
    for (size_t i = 3; i < d.rgba.size() && d.opaque; i += 4)
        d.opaque = d.rgba[i] == 255;
    premultiply_rgba(d.rgba.data(), size_t(d.w) * d.h);
    return d;
}

std::shared_ptr<Texture> Texture::_from_decoded(DecodedPicture& d) {
    if (d.rgba.empty()) return nullptr;
    auto t = blank(d.w, d.h);
    if (!t) return nullptr;
    t->update_premultiplied(0, 0, d.w, d.h, d.rgba.data());
    t->_opaque = d.opaque;
    t->_path = d.path;
    return t;
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    auto it = cache().find(path);
    if (it != cache().end()) return it->second;
    DecodedPicture d = decode(path);
    // A failure is not cached, so the next load tries the file again.
    if (d.rgba.empty()) return nullptr;
    auto t = _from_decoded(d);
    cache()[path] = t;
    return t;
}

// Paths already cached keep their texture, so holders and later loads go on sharing one;
// unreadable pictures are skipped.
void Texture::adopt(std::vector<DecodedPicture>& pictures) {
    for (DecodedPicture& d : pictures)
        if (!d.rgba.empty() && !cache().count(d.path))
            if (auto t = _from_decoded(d)) cache()[d.path] = std::move(t);
}

PictureReadAhead::PictureReadAhead(std::vector<std::string> paths) : paths_(std::move(paths)) {
    // Started in the body, once the members it uses exist; until the join, pictures_ belongs to
    // this thread.
    thread_ = std::thread([this] {
        for (const std::string& p : paths_)
            pictures_.push_back(Texture::decode(p));
        // Set last, so a true ready() means the vector is complete.
        ready_ = true;
    });
}

PictureReadAhead::~PictureReadAhead() {
    // Destroying a joinable std::thread ends the program, so a reader that was never adopted is
    // waited for.
    if (thread_.joinable()) thread_.join();
}

void PictureReadAhead::adopt() {
    if (thread_.joinable()) thread_.join();
    Texture::adopt(pictures_);
    // With the list emptied, a further call adds nothing.
    pictures_.clear();
}

bool Texture::is_cached(const std::string& path) {
    return cache().count(path) > 0;
}

size_t Texture::cached_count() {
    return cache().size();
}

void Texture::clear_cache() {
    cache().clear();
    white_slot().reset();
}

void Texture::update(int x, int y, int w, int h, const uint8_t* rgba) {
    // The caller's pixels are const, so the premultiplying works on a copy.
    std::vector<uint8_t> px(rgba, rgba + size_t(w) * h * 4);
    premultiply_rgba(px.data(), size_t(w) * h);
    update_premultiplied(x, y, w, h, px.data());
}

void Texture::update_premultiplied(int x, int y, int w, int h, const uint8_t* rgba) {
    _opaque = false; // not known for new texels
    GlFuncs& g = gl();
    g.BindTexture(GL_TEXTURE_2D, _id);
    g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

} // namespace pexo
