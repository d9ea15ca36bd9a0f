#include "engine/gfx/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/gfx/content_path.h"

namespace pexo {

namespace {

constexpr int PAGE_SIZE = 1024;
constexpr int GLYPH_PAD = 1;
constexpr int WHITE_BLOCK = 4;
// Text drawn larger is rendered at its size rounded to these steps, up to this factor.
constexpr float SCALE_STEP = 0.25f;
constexpr float MAX_SCALE = 4.0f;
constexpr int MAX_SCALED_SIZE = 400;
// Runs kept per font before the cache starts over.
constexpr size_t MAX_RUNS = 2048;

// The default sans font, then the same from the system, for a main font whose file is missing.
constexpr const char* DEFAULT_FONTS[] = {
    "assets/fonts/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr const char* FALLBACK_FONTS[] = {
    "assets/fonts/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "assets/fonts/Symbola.ttf",
    "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
};

// Every font packs its glyphs into the same pages: a size or outline seen for the first time (a card's
// title, a pop-up) then costs its letters only, not a new page made and cleared in that frame.
struct AtlasPage {
    std::shared_ptr<Texture> tex;
    int shelf_x = 0, shelf_y = 0, shelf_h = 0;
};
struct Atlas {
    std::vector<AtlasPage> pages;
    int generation = 0; // counts the clears, so a font kept past one drops its glyphs
};
Atlas& atlas() {
    static Atlas a;
    return a;
}

AtlasPage new_page() {
    AtlasPage p{Texture::blank(PAGE_SIZE, PAGE_SIZE)};
    if (!p.tex) return p;
    // A white block in the corner lets shapes drawn between texts stay in the text's batch.
    std::vector<uint8_t> white(size_t(WHITE_BLOCK) * WHITE_BLOCK * 4, 255);
    p.tex->update_premultiplied(0, 0, WHITE_BLOCK, WHITE_BLOCK, white.data());
    p.tex->set_white_texel(WHITE_BLOCK / 2, WHITE_BLOCK / 2);
    p.shelf_x = WHITE_BLOCK + GLYPH_PAD;
    p.shelf_h = WHITE_BLOCK;
    return p;
}

// A w x h place on the newest page, or on a new one when it is full.
bool pack(int w, int h, int& page, int& x, int& y) {
    if (w + GLYPH_PAD > PAGE_SIZE || h + GLYPH_PAD > PAGE_SIZE) return false;
    std::vector<AtlasPage>& pages = atlas().pages;
    if (pages.empty()) pages.push_back(new_page());
    AtlasPage* p = &pages.back();
    if (!p->tex) return false;
    if (p->shelf_x + w + GLYPH_PAD > PAGE_SIZE) {
        p->shelf_y += p->shelf_h + GLYPH_PAD;
        p->shelf_x = 0;
        p->shelf_h = 0;
    }
    if (p->shelf_y + h + GLYPH_PAD > PAGE_SIZE) {
        pages.push_back(new_page());
        p = &pages.back();
    }
    if (!p->tex) return false;
    page = int(pages.size() - 1);
    x = p->shelf_x;
    y = p->shelf_y;
    p->shelf_x += w + GLYPH_PAD;
    p->shelf_h = std::max(p->shelf_h, h);
    return true;
}

using Key = std::tuple<std::string, int, int>;
std::map<Key, std::shared_ptr<Font>>& cache() {
    static std::map<Key, std::shared_ptr<Font>> c;
    return c;
}

bool ttf_ready() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        SDL_Log("gfx: TTF_Init failed: %s", TTF_GetError());
        return false;
    }
    return true;
}

} // namespace

namespace {
// The code point starting at byte i, moving i past it; a broken sequence is one U+FFFD per byte.
char32_t next_code_point(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + size_t(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((cc >> 6) != 2) ok = false;
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok || cp > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += size_t(len);
    return cp;
}
} // namespace

std::u32string utf8_decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size())
        out.push_back(next_code_point(s, i));
    return out;
}

const std::vector<std::string>& Font::fallback_paths() {
    static const std::vector<std::string> paths(std::begin(FALLBACK_FONTS), std::end(FALLBACK_FONTS));
    return paths;
}

std::shared_ptr<Font> Font::get(const std::string& path, int size, int outline) {
    size = std::max(size, 1);
    outline = std::max(outline, 0);
    Key key{path, size, outline};
    auto it = cache().find(key);
    if (it != cache().end()) return it->second;
    if (!ttf_ready()) return nullptr;
    auto f = std::shared_ptr<Font>(new Font());
    bool ok = f->_open(path, size, outline);
    for (const char* d : DEFAULT_FONTS) {
        if (ok) break;
        ok = f->_open(d, size, outline);
    }
    if (!ok) {
        SDL_Log("gfx: no font could be opened for %s", path.c_str());
        return nullptr;
    }
    f->_path = path;
    cache()[key] = f;
    return f;
}

Font& Font::for_scale(float scale) {
    // Quarter steps, upward only: a tween that scales a label (pop-in, bounce) must not make a font, and
    // an atlas, for every size it passes through.
    float q = std::min(std::round(scale / SCALE_STEP) * SCALE_STEP, MAX_SCALE);
    if (!(q > 1.0f)) return *this;
    int size = std::clamp(int(std::lround(float(_size) * q)), 1, MAX_SCALED_SIZE);
    int outline = int(std::lround(float(_outline) * q));
    if (_outline > 0) outline = std::max(outline, 1);
    if (size == _size) return *this;
    std::shared_ptr<Font> f = _scaled.lock();
    if (!f || f->_size != size || f->_outline != outline) {
        f = get(_path, size, outline);
        _scaled = f;
    }
    return f ? *f : *this;
}

void Font::clear_cache() {
    cache().clear();
    atlas().pages.clear();
    ++atlas().generation;
}

const std::shared_ptr<Texture>& Font::page(int i) const {
    static const std::shared_ptr<Texture> none;
    const std::vector<AtlasPage>& pages = atlas().pages;
    return i >= 0 && size_t(i) < pages.size() ? pages[size_t(i)].tex : none;
}

int Font::page_count() {
    return int(atlas().pages.size());
}

void Font::_check_atlas() {
    if (_atlas_generation == atlas().generation) return;
    _glyphs.clear();
    _runs.clear();
    _atlas_generation = atlas().generation;
}

Font::~Font() {
    for (size_t i = 0; i < _metric.size(); ++i) {
        if (_render[i] != _metric[i]) TTF_CloseFont(_render[i]);
        TTF_CloseFont(_metric[i]);
    }
}

bool Font::_open(const std::string& file, int size, int outline) {
    std::string found = find_content_file(file);
    if (found.empty()) return false;
    TTF_Font* main = TTF_OpenFont(found.c_str(), size);
    if (!main) return false;
    _size = size;
    _outline = outline;
    _file = found;
    _add_face(main, found);
    _height = float(TTF_FontHeight(main));
    _line_skip = float(TTF_FontLineSkip(main));
    _ascent = float(TTF_FontAscent(main));
    _face_dy.push_back(0);
    return true;
}

void Font::_add_face(TTF_Font* metric, const std::string& file) const {
    TTF_Font* r = metric;
    if (_outline > 0) {
        r = TTF_OpenFont(file.c_str(), _size);
        if (!r)
            r = metric;
        else
            TTF_SetFontOutline(r, _outline);
    }
    _metric.push_back(metric);
    _render.push_back(r);
}

void Font::_open_fallbacks() const {
    // Opened only when a text needs a letter the main font lacks: most sizes never do, and each
    // fallback face costs a file parse.
    if (_fallbacks_open) return;
    _fallbacks_open = true;
    for (const std::string& fb : fallback_paths()) {
        std::string p = find_content_file(fb);
        if (p.empty() || p == _file) continue;
        TTF_Font* f = TTF_OpenFont(p.c_str(), _size);
        if (!f) continue;
        _add_face(f, p);
        // Line the fallback's baseline up with the main font's.
        _face_dy.push_back(_ascent - float(TTF_FontAscent(f)));
    }
}

int Font::_face_for(char32_t cp) const {
    if (TTF_GlyphIsProvided32(_metric[0], Uint32(cp))) return 0;
    _open_fallbacks();
    for (size_t i = 1; i < _metric.size(); ++i)
        if (TTF_GlyphIsProvided32(_metric[i], Uint32(cp))) return int(i);
    return 0;
}

bool Font::has_glyph(char32_t cp) const {
    return TTF_GlyphIsProvided32(_metric[0], Uint32(cp)) || _face_for(cp) != 0;
}

const Font::Glyph& Font::_glyph(char32_t cp) {
    _check_atlas();
    auto it = _glyphs.find(cp);
    if (it != _glyphs.end()) return it->second;
    Glyph g;
    g.face = _face_for(cp);
    TTF_Font* m = _metric[size_t(g.face)];
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(m, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = float(adv);
    bool blank = cp == ' ' || cp == '\t' || cp == 0xA0 || maxx <= minx;
    SDL_Surface* s =
        blank ? nullptr
              : TTF_RenderGlyph32_Blended(_render[size_t(g.face)], Uint32(cp), SDL_Color{255, 255, 255, 255});
    if (s) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(s);
        int page = 0, x = 0, y = 0;
        if (c && pack(c->w, c->h, page, x, y)) {
            std::vector<uint8_t> px(size_t(c->w) * c->h * 4);
            for (int r = 0; r < c->h; ++r)
                SDL_memcpy(px.data() + size_t(r) * c->w * 4,
                           static_cast<uint8_t*>(c->pixels) + size_t(r) * c->pitch, size_t(c->w) * 4);
            atlas().pages[size_t(page)].tex->update(x, y, c->w, c->h, px.data());
            g.page = page;
            g.src = Rect2(float(x), float(y), float(c->w), float(c->h));
            // A glyph picture starts at the pen (or left of it for a negative bearing); an outline grows it
            // by the outline width on every side.
            g.offset = Vec2{float(std::min(minx, 0) - _outline), _face_dy[size_t(g.face)] - float(_outline)};
        }
        if (c) SDL_FreeSurface(c);
    }
    return _glyphs.emplace(cp, g).first->second;
}

float Font::_kerning(const Glyph& prev, char32_t prev_cp, const Glyph& g, char32_t cp) const {
    if (prev.face != g.face) return 0;
    return float(TTF_GetFontKerningSizeGlyphs32(_metric[size_t(g.face)], Uint32(prev_cp), Uint32(cp)));
}

const TextRun& Font::run(std::string_view text) {
    _check_atlas();
    auto it = _runs.find(std::string(text));
    if (it != _runs.end()) return it->second;
    if (_runs.size() >= MAX_RUNS) _runs.clear();
    TextRun r;
    std::u32string cps = utf8_decode(text);
    float pen = 0, top = 0, widest = 0;
    int lines = 1;
    char32_t prev_cp = 0;
    const Glyph* prev = nullptr;
    for (char32_t cp : cps) {
        if (cp == '\n') {
            widest = std::max(widest, pen);
            pen = 0;
            top += _line_skip;
            ++lines;
            prev = nullptr;
            continue;
        }
        if (cp == '\r') continue;
        const Glyph& g = _glyph(cp);
        if (prev) pen += _kerning(*prev, prev_cp, g, cp);
        if (g.page >= 0) r.quads.push_back({Rect2(Vec2{pen, top} + g.offset, g.src.size), g.src, g.page});
        pen += g.advance;
        prev = &g;
        prev_cp = cp;
    }
    widest = std::max(widest, pen);
    r.size = {widest, _height + _line_skip * float(lines - 1)};
    if (atlas().pages.size() > 1)
        std::stable_sort(r.quads.begin(), r.quads.end(),
                         [](const GlyphQuad& a, const GlyphQuad& b) { return a.page < b.page; });
    return _runs.emplace(std::string(text), std::move(r)).first->second;
}

Vec2 Font::measure(std::string_view text) {
    return run(text).size;
}

float Font::line_width(std::string_view text) {
    float pen = 0;
    char32_t prev_cp = 0;
    const Glyph* prev = nullptr;
    for (char32_t cp : utf8_decode(text)) {
        const Glyph& g = _glyph(cp);
        if (prev) pen += _kerning(*prev, prev_cp, g, cp);
        pen += g.advance;
        prev = &g;
        prev_cp = cp;
    }
    return pen;
}

std::vector<std::string> Font::wrap(std::string_view text, float width) {
    // One pass over the code points: each line's width grows glyph by glyph (with the same kerning
    // line_width adds), so even one endless word costs time in proportion to its length.
    struct Cp {
        char32_t cp;
        size_t at; // byte offset
        const Glyph* g;
    };
    std::vector<std::string> out;
    std::vector<Cp> cps;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        cps.clear();
        for (size_t i = 0; i < para.size();) {
            size_t at = i;
            char32_t cp = next_code_point(para, i);
            cps.push_back({cp, at, &_glyph(cp)});
        }
        size_t n = cps.size();
        auto byte_at = [&](size_t k) { return k < n ? cps[k].at : para.size(); };
        // The width of [from, to) as one line.
        auto width_of = [&](size_t from, size_t to, float pen) {
            for (size_t k = from; k < to; ++k) {
                if (k > from) pen += _kerning(*cps[k - 1].g, cps[k - 1].cp, *cps[k].g, cps[k].cp);
                pen += cps[k].g->advance;
            }
            return pen;
        };
        // The current line is [line_from, line_to) wide line_w; words come space by space.
        size_t line_from = 0, line_to = 0;
        float line_w = 0;
        size_t k = 0;
        while (true) {
            size_t word_end = k;
            while (word_end < n && cps[word_end].cp != ' ')
                ++word_end;
            if (line_to == line_from) {
                line_from = k;
                line_to = word_end;
                line_w = width_of(k, word_end, 0);
            } else {
                // The line, a space, the word: kerning across both joins, as one string would have it.
                float w = line_w;
                size_t from = line_to;
                if (line_to > line_from)
                    w += _kerning(*cps[line_to - 1].g, cps[line_to - 1].cp, *cps[from].g, ' ');
                w = width_of(from, word_end, w);
                if (w <= width) {
                    line_to = word_end;
                    line_w = w;
                } else {
                    out.emplace_back(para.substr(byte_at(line_from), byte_at(line_to) - byte_at(line_from)));
                    line_from = k;
                    line_to = word_end;
                    line_w = width_of(k, word_end, 0);
                }
            }
            // A word wider than the line is split between code points.
            // One walk: each glyph that would overflow starts the next line.
            if (line_w > width && line_to - line_from > 1) {
                float pen = 0;
                size_t seg = line_from;
                for (size_t c = line_from; c < line_to; ++c) {
                    float next = pen;
                    if (c > seg) next += _kerning(*cps[c - 1].g, cps[c - 1].cp, *cps[c].g, cps[c].cp);
                    next += cps[c].g->advance;
                    if (next > width && c > seg) {
                        out.emplace_back(para.substr(byte_at(seg), byte_at(c) - byte_at(seg)));
                        seg = c;
                        next = cps[c].g->advance;
                    }
                    pen = next;
                }
                line_from = seg;
                line_w = pen;
            }
            if (word_end >= n) break;
            k = word_end + 1;
        }
        out.emplace_back(para.substr(byte_at(line_from), byte_at(line_to) - byte_at(line_from)));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

std::string utf8_prefix(std::string_view s, int n) {
    size_t i = 0;
    int count = 0;
    while (i < s.size() && count < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        i = std::min(s.size(), i + len);
        ++count;
    }
    return std::string(s.substr(0, i));
}

} // namespace pexo
