#pragma once
// Text through SDL_ttf: one font object per (file, size, outline), glyphs packed into atlas pages, and
// fallback fonts for the glyphs the main font lacks (symbols, emoji).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gfx/texture.h"
#include "engine/math.h"

typedef struct _TTF_Font TTF_Font;

namespace pexo {

struct GlyphQuad {
    Rect2 dst; // relative to the top-left of the first line box
    Rect2 src; // pixels in the page
    int page = 0;
};

// A laid-out text: quads in page order, ready to draw; size is the measured box.
struct TextRun {
    std::vector<GlyphQuad> quads;
    Vec2 size;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The shared font for this file, pixel size and outline width. A missing file falls back to the
    // default sans font, so text always shows. Null only when no font file can be opened at all.
    static std::shared_ptr<Font> get(const std::string& path, int size, int outline = 0);
    // Frees every font and atlas (before the GL context goes).
    static void clear_cache();
    // Files tried, in order, for a glyph the main font lacks.
    static const std::vector<std::string>& fallback_paths();

    int size() const { return _size; }
    int outline() const { return _outline; }
    // Height of one line box and the distance between two lines' tops.
    float height() const { return _height; }
    float line_spacing() const { return _line_skip; }
    float ascent() const { return _ascent; }

    // Width of the widest line by height of all lines ('\n' separates lines). Outlines spill outside it.
    Vec2 measure(std::string_view text);
    // Width of a single line without caching its layout.
    float line_width(std::string_view text);
    // Greedy word wrap to `width`; words longer than a line are broken between letters.
    std::vector<std::string> wrap(std::string_view text, float width);
    // The cached layout of this text (built on first use, kept until the cache fills).
    const TextRun& run(std::string_view text);
    // The glyph pages, which every font shares (a null texture past the last).
    const std::shared_ptr<Texture>& page(int i) const;
    static int page_count();
    // The same face rendered for `scale` device pixels per unit, rounded to a quarter (this font at 1 and
    // below), so text drawn larger than its size stays crisp. Metrics of the result are in its own pixels.
    Font& for_scale(float scale);

    // True when the main font or a fallback has the code point.
    bool has_glyph(char32_t cp) const;

private:
    struct Glyph {
        int page = -1;
        Rect2 src;
        Vec2 offset; // from the pen position at the line top
        float advance = 0;
        int face = 0;
    };
    Font() = default;
    bool _open(const std::string& file, int size, int outline);
    void _add_face(TTF_Font* metric, const std::string& file) const;
    void _open_fallbacks() const;
    void _check_atlas();
    const Glyph& _glyph(char32_t cp);
    int _face_for(char32_t cp) const;
    float _kerning(const Glyph& prev, char32_t prev_cp, const Glyph& g, char32_t cp) const;

    int _size = 0, _outline = 0;
    std::string _path;           // as asked for, the cache key of this font
    std::weak_ptr<Font> _scaled; // the cache owns it
    float _height = 0, _line_skip = 0, _ascent = 0;
    std::string _file; // the main face's file as found
    // Per face: metrics handle (no outline) and render handle (with outline, or the same one). The
    // fallback faces join on first need.
    mutable std::vector<TTF_Font*> _metric, _render;
    mutable std::vector<float> _face_dy;
    mutable bool _fallbacks_open = false;
    int _atlas_generation = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<std::string, TextRun> _runs;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string utf8_decode(std::string_view s);
// The UTF-8 prefix of at most n code points.
std::string utf8_prefix(std::string_view s, int n);

} // namespace pexo
