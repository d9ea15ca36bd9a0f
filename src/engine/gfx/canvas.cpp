/*
 * Turns 2D draw calls into batches of triangles for OpenGL. begin() fixes the target, scale and y
 * direction; draw calls then append transformed, premultiplied vertices and indices to _verts and
 * _idx, and flush() uploads them and issues one indexed draw. Whatever the whole batch shares
 * (texture, material, blend mode, clip) must be flushed before it changes, while transform and
 * modulate are baked into each vertex and may change freely. Helpers that can flush have to run
 * before a draw call takes its first vertex index, since a flush empties _verts.
 */
#include "engine/gfx/canvas.h"

#include <cmath>
#include <cstddef>

#include "engine/gfx/gl.h"
#include "engine/gfx/render_target.h"

namespace pexo {

namespace {
// A batch is flushed at this size so one buffer upload stays small.
constexpr size_t MAX_BATCH_VERTICES = 65536;
} // namespace

// The vertex array object records the attribute layout and the index buffer binding, so it has to
// be bound before either is set. Without loaded GL the handles stay 0 and _white stays null, which
// the other methods check for.
Canvas::Canvas() {
    GlFuncs& g = gl();
    if (!g.loaded) return;
    g.GenVertexArrays(1, &_vao);
    g.GenBuffers(1, &_vbo);
    g.GenBuffers(1, &_ibo);
    g.BindVertexArray(_vao);
    g.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    g.EnableVertexAttribArray(0);
    g.EnableVertexAttribArray(1);
    g.EnableVertexAttribArray(2);
    g.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          reinterpret_cast<void*>(offsetof(CanvasVertex, x)));
    g.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          reinterpret_cast<void*>(offsetof(CanvasVertex, u)));
    // GL_TRUE normalizes the colour bytes, so 0..255 reaches the shader as 0..1.
    g.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(CanvasVertex),
                          reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
    g.BindVertexArray(0);
    _white = Texture::white();
    _verts.reserve(4096);
    _idx.reserve(8192);
}

Canvas::~Canvas() {
    GlFuncs& g = gl();
    if (!g.loaded) return;
    if (_vbo) g.DeleteBuffers(1, &_vbo);
    if (_ibo) g.DeleteBuffers(1, &_ibo);
    if (_vao) g.DeleteVertexArrays(1, &_vao);
}

void Canvas::begin(int fb_w, int fb_h) {
    _fb_w = std::max(1, fb_w);
    _fb_h = std::max(1, fb_h);
    _px_scale = float(_fb_h) / VIEW_HEIGHT;
    _view = {float(_fb_w) / _px_scale, VIEW_HEIGHT};
    _fbo = 0;
    _flip_y = true;
    _begin_common();
}

void Canvas::begin(RenderTarget& target, float px_scale) {
    _fb_w = std::max(1, target.width());
    _fb_h = std::max(1, target.height());
    _px_scale = px_scale > 0 ? px_scale : 1.0f;
    _view = {float(_fb_w) / _px_scale, float(_fb_h) / _px_scale};
    _fbo = target.framebuffer();
    _flip_y = false;
    _begin_common();
}

void Canvas::_begin_common() {
    // The queue is emptied before reset_state(), whose setters may flush; leftovers would
    // otherwise be drawn with the new target's projection.
    _verts.clear();
    _idx.clear();
    _batch_opaque = true;
    _clips.clear();
    _draw_calls = 0;
    _vertices_total = 0;
    reset_state();
    GlFuncs& g = gl();
    if (!g.loaded) return;
    g.BindFramebuffer(GL_FRAMEBUFFER, _fbo);
    g.Viewport(0, 0, _fb_w, _fb_h);
    g.Disable(GL_DEPTH_TEST);
    g.Disable(GL_CULL_FACE);
    g.Disable(GL_SCISSOR_TEST);
    g.Enable(GL_BLEND);
}

void Canvas::resume() {
    GlFuncs& g = gl();
    if (!g.loaded) return;
    g.BindFramebuffer(GL_FRAMEBUFFER, _fbo);
    g.Viewport(0, 0, _fb_w, _fb_h);
    // flush() counts on blending being enabled: it only switches it off for an opaque batch and on
    // again afterwards.
    g.Enable(GL_BLEND);
    _apply_clip();
}

void Canvas::end() {
    // Must come before the scissor is switched off, or the last queued shapes would be drawn
    // unclipped.
    flush();
    if (!_clips.empty() && gl().loaded) gl().Disable(GL_SCISSOR_TEST);
    _clips.clear();
}

void Canvas::push_clip_rect(Rect2 r) {
    // What is queued belongs to the previous clip, so it is drawn before the scissor changes.
    flush();
    Vec2 c[4] = {_xf.xform(r.pos), _xf.xform({r.end().x, r.pos.y}), _xf.xform(r.end()),
                 _xf.xform({r.pos.x, r.end().y})};
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Intersecting with the previous entry lets _apply_clip() look at the top of the stack alone,
    // and popping needs no recomputation.
    const Rect2 box{lo, hi - lo};
    _clips.push_back(_clips.empty() ? box : box.intersection(_clips.back()));
    _apply_clip();
}

void Canvas::pop_clip_rect() {
    if (_clips.empty()) return;
    flush();
    _clips.pop_back();
    _apply_clip();
}

void Canvas::_apply_clip() {
    GlFuncs& g = gl();
    if (!g.loaded) return;
    if (_clips.empty()) {
        g.Disable(GL_SCISSOR_TEST);
        return;
    }
    const Rect2& r = _clips.back();
    // Rounds outward so partly covered pixels stay inside: at scale 1.5, x from 10.2 to 20.1
    // becomes pixels 15 to 31.
    int x0 = int(std::floor(r.pos.x * _px_scale)), x1 = int(std::ceil(r.end().x * _px_scale));
    int y0 = int(std::floor(r.pos.y * _px_scale)), y1 = int(std::ceil(r.end().y * _px_scale));
    // The window's rows run bottom-up; a render target's top-down, as drawn.
    int gy = _flip_y ? _fb_h - y1 : y0;
    g.Enable(GL_SCISSOR_TEST);
    // GL rejects a negative scissor size; an empty intersection becomes zero and clips everything.
    g.Scissor(x0, gy, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
}

void Canvas::reset_state() {
    _xf = Transform2D{};
    _modulate = Color{};
    set_material(nullptr);
    set_blend(BlendMode::Mix);
}

void Canvas::clear(Color c) {
    // Shapes queued earlier would otherwise land on top of the cleared picture. An active scissor
    // also limits the clear.
    flush();
    GlFuncs& g = gl();
    if (!g.loaded) return;
    g.BindFramebuffer(GL_FRAMEBUFFER, _fbo);
    // Premultiplied like the vertex colours: red at half alpha clears to (0.5, 0, 0, 0.5).
    g.ClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    g.Clear(GL_COLOR_BUFFER_BIT);
}

// Needs no flush, because _vtx() applies the transform on the CPU as each vertex is added.
void Canvas::set_transform(const Transform2D& t) {
    _xf = t;
}

// Compares the version as well as the pointer, so setting an edited material again starts a new
// batch. The pointer is kept and _use_texture() reads through it, so the material must outlive its
// time as the current one.
void Canvas::set_material(const Material* m) {
    unsigned v = m ? m->version() : 0;
    if (m == _material && v == _material_version) return;
    flush();
    _material = m;
    _material_version = v;
    // The batch draws with the values of this moment, even if the material changes before the flush.
    if (m)
        _material_snapshot.emplace(*m);
    else
        _material_snapshot.reset();
}

void Canvas::set_blend(BlendMode b) {
    if (b == _blend) return;
    flush();
    _blend = b;
}

void Canvas::_use_texture(const std::shared_ptr<Texture>& tex) {
    // Catches a material edited in place between two draws: the queued batch goes out with the old
    // snapshot, then a new one is taken.
    if (_material && _material->version() != _material_version) {
        flush();
        _material_version = _material->version();
        _material_snapshot.emplace(*_material);
    }
    if (tex == _tex) return;
    flush();
    _tex = tex;
}

void Canvas::_use_shape_texture() {
    // A material's shader may read the picture, so shapes under one always get the plain white texture.
    if (!_material && _tex && _tex->has_white_texel()) {
        _shape_uv = _tex->white_uv();
        return;
    }
    _use_texture(_white);
    _shape_uv = _white ? _white->white_uv() : Vec2{0.5f, 0.5f};
}

// Callers pass their whole vertex count before reading _verts.size() as their base index. A single
// call larger than the limit still goes in whole, as one oversized batch.
void Canvas::_reserve(size_t nv) {
    if (_verts.size() + nv > MAX_BATCH_VERTICES) flush();
}

uint32_t Canvas::_pack(Color c) const {
    Color m = c * _modulate;
    float a = clampf(m.a, 0.0f, 1.0f);
    auto ch = [](float v) { return uint32_t(clampf(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return ch(m.r * a) | (ch(m.g * a) << 8) | (ch(m.b * a) << 16) | (ch(a) << 24);
}

bool Canvas::_opaque_draw(uint32_t packed, const Texture* tex) const {
    return !_material && _blend == BlendMode::Mix && (packed >> 24) == 255 && tex && tex->opaque();
}

uint32_t Canvas::_vtx(Vec2 local, Vec2 uv, uint32_t color) {
    // One vertex that may be translucent makes the whole batch blend.
    if (!_next_opaque) _batch_opaque = false;
    Vec2 p = _xf.xform(local);
    _verts.push_back({p.x, p.y, uv.x, uv.y, color});
    return uint32_t(_verts.size() - 1);
}

// Size of one pixel in local units. The root of the determinant is the transform's average scale:
// a scale of 2 at 1.5 pixels per unit gives 1/3. The lower bound keeps the result finite for a
// collapsed transform.
float Canvas::_aa_width() const {
    float det = std::abs(_xf.x.x * _xf.y.y - _xf.y.x * _xf.x.y);
    float s = std::sqrt(std::max(det, 1e-12f)) * _px_scale;
    return 1.0f / s;
}

void Canvas::flush() {
    // Vertices without indices draw nothing, so they are dropped.
    if (_idx.empty()) {
        _verts.clear();
        _batch_opaque = true;
        return;
    }
    GlFuncs& g = gl();
    if (!g.loaded) {
        _verts.clear();
        _idx.clear();
        return;
    }
    const Material* mat = _material_snapshot ? &*_material_snapshot : nullptr;
    const Shader* sh = mat && mat->shader() ? mat->shader().get() : nullptr;
    // Holds the default shader alive while the raw pointer is in use.
    std::shared_ptr<Shader> def;
    if (!sh) {
        def = Shader::default_shader();
        sh = def.get();
    }
    if (!sh) {
        _verts.clear();
        _idx.clear();
        return;
    }
    g.UseProgram(sh->program());
    // Logical units to clip space; render targets keep row 0 at the top so their texture reads upright.
    float sy = _flip_y ? -2.0f / _view.y : 2.0f / _view.y;
    float oy = _flip_y ? 1.0f : -1.0f;
    // Column by column: x scale, y scale, then the offset. In a window y = 0 maps to +1, the top,
    // and y = _view.y to -1.
    const float proj[9] = {2.0f / _view.x, 0, 0, 0, sy, 0, -1.0f, oy, 1.0f};
    // A negative location means the program has no such active uniform.
    if (sh->loc_proj() >= 0) g.UniformMatrix3fv(sh->loc_proj(), 1, GL_FALSE, proj);
    if (sh->loc_view_size() >= 0) g.Uniform2f(sh->loc_view_size(), _view.x, _view.y);
    if (sh->loc_texture_pixel_size() >= 0 && _tex)
        g.Uniform2f(sh->loc_texture_pixel_size(), 1.0f / float(_tex->width()), 1.0f / float(_tex->height()));
    if (mat) mat->apply();
    // Selected after apply(), so the batch's picture ends up on unit 0 whatever unit the material
    // left active.
    g.ActiveTexture(GL_TEXTURE0);
    g.BindTexture(GL_TEXTURE_2D, _tex ? _tex->id() : 0);
    if (sh->loc_texture() >= 0) g.Uniform1i(sh->loc_texture(), 0);
    // Colours are premultiplied, hence GL_ONE for the source. Adding leaves the target's alpha as
    // it was.
    if (_blend == BlendMode::Add)
        g.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    else
        g.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    g.BindVertexArray(_vao);
    g.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(_verts.size() * sizeof(CanvasVertex)), _verts.data(),
                 GL_STREAM_DRAW);
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    g.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_idx.size() * sizeof(uint32_t)), _idx.data(),
                 GL_STREAM_DRAW);
    // Opaque pixels replace what is beneath whether blended or not; unblended they cost less.
    if (_batch_opaque) g.Disable(GL_BLEND);
    g.DrawElements(GL_TRIANGLES, GLsizei(_idx.size()), GL_UNSIGNED_INT, nullptr);
    if (_batch_opaque) g.Enable(GL_BLEND);
    _batch_opaque = true;
    g.BindVertexArray(0);
    ++_draw_calls;
    _vertices_total += int(_verts.size());
    _verts.clear();
    _idx.clear();
}

void Canvas::draw_texture(const std::shared_ptr<Texture>& tex, Vec2 pos, Color c) {
    if (!tex) return;
    draw_texture_region(tex, Rect2(pos, tex->size()), Rect2(0, 0, -1, -1), c);
}

void Canvas::draw_texture_rect(const std::shared_ptr<Texture>& tex, Rect2 dst, Color c, bool flip_h,
                               bool flip_v) {
    draw_texture_region(tex, dst, Rect2(0, 0, -1, -1), c, flip_h, flip_v);
}

void Canvas::draw_texture_region(const std::shared_ptr<Texture>& tex, Rect2 dst, Rect2 src, Color c,
                                 bool flip_h, bool flip_v) {
    if (!tex) return;
    uint32_t col = _pack(c);
    // Nothing to add: a transparent quad over mixing or adding leaves the picture as it was.
    if (col == 0 && !_material) return;
    Vec2 a = dst.pos, b = dst.end();
    if (_outside_view(a, b)) return;
    _use_texture(tex);
    _reserve(4);
    if (src.size.x < 0 || src.size.y < 0) src = Rect2({0, 0}, tex->size());
    // Texture pixels to 0..1: a region at x 32, 16 wide, in a 128-wide texture spans 0.25 to
    // 0.375. Flipping swaps these coordinates and leaves the corners in place.
    float u0 = src.pos.x / tex->width(), v0 = src.pos.y / tex->height();
    float u1 = src.end().x / tex->width(), v1 = src.end().y / tex->height();
    if (flip_h) std::swap(u0, u1);
    if (flip_v) std::swap(v0, v1);
    _next_opaque = _opaque_draw(col, tex.get());
    uint32_t i0 = _vtx(a, {u0, v0}, col);
    uint32_t i1 = _vtx({b.x, a.y}, {u1, v0}, col);
    uint32_t i2 = _vtx(b, {u1, v1}, col);
    uint32_t i3 = _vtx({a.x, b.y}, {u0, v1}, col);
    // Reset at once, so vertices from calls that make no opacity check count as translucent.
    _next_opaque = false;
    _idx.insert(_idx.end(), {i0, i1, i2, i0, i2, i3});
}

bool Canvas::_outside_view(Vec2 a, Vec2 b) const {
    const Vec2 p[4] = {_xf.xform(a), _xf.xform({b.x, a.y}), _xf.xform(b), _xf.xform({a.x, b.y})};
    Vec2 lo = p[0], hi = p[0];
    for (Vec2 q : p) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    // Tests the bounding box, so a rotated quad near a corner may be kept though it is not
    // visible; a visible one is not dropped.
    return hi.x < 0 || hi.y < 0 || lo.x > _view.x || lo.y > _view.y;
}

void Canvas::draw_triangles(const std::shared_ptr<Texture>& tex, const Vec2* pos, const Vec2* uv,
                            const Color* col, int n_vertices, const uint32_t* indices, int n_indices) {
    const std::shared_ptr<Texture>& t = tex ? tex : _white;
    if (!t || n_vertices <= 0) return;
    _use_texture(t);
    _reserve(size_t(n_vertices));
    // Taken after the calls that may flush; the caller's indices count from its own first vertex
    // and are shifted by this.
    uint32_t base = uint32_t(_verts.size());
    for (int i = 0; i < n_vertices; ++i)
        _vtx(pos[i], uv ? uv[i] : Vec2{0.5f, 0.5f}, _pack(col ? col[i] : Color{}));
    for (int i = 0; i < n_indices; ++i)
        if (indices[i] < uint32_t(n_vertices)) _idx.push_back(base + indices[i]);
}

std::vector<uint8_t> Canvas::read_pixels(int x, int y, int w, int h) {
    flush();
    std::vector<uint8_t> out;
    GlFuncs& g = gl();
    if (!g.loaded || w <= 0 || h <= 0) return out;
    out.resize(size_t(w) * h * 4);
    g.BindFramebuffer(GL_FRAMEBUFFER, _fbo);
    g.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts window rows from the bottom: in a 1080-high window the top 100 rows start at 980.
    // The rows then arrive bottom first and are swapped in pairs; with an odd height the middle
    // row stays put.
    int gy = _flip_y ? _fb_h - y - h : y;
    g.ReadPixels(x, gy, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    if (_flip_y) {
        for (int r = 0; r < h / 2; ++r) {
            uint8_t* a = out.data() + size_t(r) * w * 4;
            uint8_t* b = out.data() + size_t(h - 1 - r) * w * 4;
            std::swap_ranges(a, a + size_t(w) * 4, b);
        }
    }
    return out;
}

} // namespace pexo
