#pragma once
// The batched 2D canvas every node draws through. Coordinates are logical units: the window's viewport is
// 720 units high and as wide as its aspect gives; a render target uses its own pixels.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/gfx/material.h"
#include "engine/gfx/style_box.h"
#include "engine/gfx/texture.h"
#include "engine/math.h"

namespace pexo {

class Font;
class RenderTarget;

enum class BlendMode { Mix, Add };

struct CanvasVertex {
    float x, y, u, v;
    uint32_t color; // premultiplied RGBA8, little-endian bytes r, g, b, a
};

class Canvas {
public:
    static constexpr float VIEW_HEIGHT = 720.0f;

    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Starts drawing into the default framebuffer of fb_w x fb_h pixels.
    void begin(int fb_w, int fb_h);
    // Starts drawing into a render target, `px_scale` pixels per unit (one by default).
    void begin(RenderTarget& target, float px_scale = 1.0f);
    // Flushes what is queued; the counters keep their values until the next begin.
    void end();
    void clear(Color c);
    void flush();
    // Binds this canvas's target again after another canvas drew elsewhere in the middle of its frame.
    void resume();

    Vec2 view_size() const { return _view; }
    float pixel_scale() const { return _px_scale; }
    int framebuffer_width() const { return _fb_w; }
    int framebuffer_height() const { return _fb_h; }

    // State applied to everything drawn after it.
    void set_transform(const Transform2D& t);
    const Transform2D& transform() const { return _xf; }
    void set_modulate(Color c) { _modulate = c; }
    Color modulate() const { return _modulate; }
    void set_material(const Material* m);
    const Material* material() const { return _material; }
    void set_blend(BlendMode b);
    BlendMode blend() const { return _blend; }
    // Restores transform identity, modulate white, no material, mix blending (clips stay).
    void reset_state();
    // Until the matching pop, drawing stays inside this rectangle (local units; its bounding box under the
    // current transform) and inside every clip pushed before it.
    void push_clip_rect(Rect2 r);
    void pop_clip_rect();
    bool has_clip() const { return !_clips.empty(); }

    int draw_calls() const { return _draw_calls; }
    int vertex_count() const { return _vertices_total; }

    // Pictures. `src` is a region in texture pixels; a negative size means the whole texture.
    void draw_texture(const std::shared_ptr<Texture>& tex, Vec2 pos, Color c = {});
    void draw_texture_rect(const std::shared_ptr<Texture>& tex, Rect2 dst, Color c = {}, bool flip_h = false,
                           bool flip_v = false);
    void draw_texture_region(const std::shared_ptr<Texture>& tex, Rect2 dst, Rect2 src, Color c = {},
                             bool flip_h = false, bool flip_v = false);

    // Shapes. Widths are in local units; smooth edges add a one-pixel fading fringe.
    void draw_rect(Rect2 r, Color c, bool filled = true, float width = 1.0f);
    void draw_line(Vec2 a, Vec2 b, Color c, float width = 1.0f, bool antialiased = true);
    void draw_polyline(const std::vector<Vec2>& pts, Color c, float width = 1.0f, bool closed = false,
                       bool antialiased = true);
    // Convex or concave, any winding; not self-intersecting.
    void draw_polygon(const std::vector<Vec2>& pts, Color c, bool antialiased = true);
    void draw_circle(Vec2 center, float radius, Color c, bool antialiased = true);
    // Angles in radians, y down (so positive angles turn clockwise on screen).
    void draw_arc(Vec2 center, float radius, float start, float end, int points, Color c, float width = 1.0f,
                  bool antialiased = true);
    void draw_style_box(const StyleBox& s, Rect2 r);

    // One or more lines ('\n') of text with the top-left of the first line box at pos.
    void draw_string(Font& font, Vec2 pos, std::string_view text, Color c = {});
    // Outline run first (from the outline font of the same size), then the fill over it.
    void draw_string_outlined(Font& fill, Font& outline, Vec2 pos, std::string_view text, Color c,
                              Color outline_color);

    // Raw triangles in local coordinates; colours straight RGBA, modulated here.
    void draw_triangles(const std::shared_ptr<Texture>& tex, const Vec2* pos, const Vec2* uv,
                        const Color* col, int n_vertices, const uint32_t* indices, int n_indices);

    // Reads back the current target's pixels as RGBA8 rows, top row first.
    std::vector<uint8_t> read_pixels(int x, int y, int w, int h);

private:
    void _begin_common();
    // True when a quad of this packed colour and picture adds nothing but opaque pixels.
    bool _opaque_draw(uint32_t packed, const Texture* tex) const;
    void _use_texture(const std::shared_ptr<Texture>& tex);
    // A picture wholly outside the view (repeats of a background, the world off screen) is left out, so it
    // breaks no batch either.
    bool _outside_view(Vec2 a, Vec2 b) const;
    // Untextured shapes: stay in the current batch when its picture has a white texel (glyph pages do),
    // else switch to the white texture. Sets _shape_uv.
    void _use_shape_texture();
    uint32_t _pack(Color c) const;
    uint32_t _vtx(Vec2 local, Vec2 uv, uint32_t color);
    void _reserve(size_t nv);
    void _fill_polygon(const std::vector<Vec2>& pts, const std::vector<uint32_t>& tri, Color c, float fringe,
                       Color fringe_color);
    float _aa_width() const;
    void _apply_clip();

    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    std::vector<CanvasVertex> _verts;
    std::vector<uint32_t> _idx;
    // Held until the batch is drawn, so a picture dropped right after its draw call still shows.
    std::shared_ptr<Texture> _tex;
    Vec2 _shape_uv{0.5f, 0.5f};
    const Material* _material = nullptr;
    unsigned _material_version = 0;
    std::optional<Material> _material_snapshot;
    BlendMode _blend = BlendMode::Mix;
    Transform2D _xf;
    Color _modulate;
    Vec2 _view{1280, 720};
    float _px_scale = 1.0f;
    int _fb_w = 1280, _fb_h = 720;
    unsigned _fbo = 0;
    bool _flip_y = true;
    int _draw_calls = 0;
    int _vertices_total = 0;
    // The batch so far covers only opaque pixels (opaque pictures and fills, no material): it can be
    // drawn without blending. _next_opaque says whether the vertices being added keep it so.
    bool _batch_opaque = true;
    bool _next_opaque = false;
    std::shared_ptr<Texture> _white;
    std::vector<Rect2> _clips; // in view units, each already inside the one before
};

// Indices of a triangulation of a simple polygon (ear clipping); empty when fewer than 3 points.
std::vector<uint32_t> triangulate_polygon(const std::vector<Vec2>& pts);

} // namespace pexo
