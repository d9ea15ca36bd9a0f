#include "engine/gfx/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/app.h"
#include "engine/files.h"
#include "engine/gfx/cached_group.h"
#include "engine/gfx/camera_2d.h"
#include "engine/gfx/font.h"
#include "engine/gfx/gl.h"
#include "engine/gfx/parallax_layer.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/screen_layer.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "engine/node.h"
#include "engine/tree.h"

namespace pexo {

namespace {
// The PNG bytes of a surface, encoded in memory.
std::optional<std::string> encode_png(SDL_Surface* surface) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return std::nullopt;
    std::string out;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return Sint64(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is answered; the encoder writes straight through.
        auto* buf = static_cast<std::string*>(ctx->hidden.unknown.data1);
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? Sint64(buf->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t num) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(p), size * num);
        return num;
    };
    rw->close = [](SDL_RWops*) { return 0; };
    bool ok = IMG_SavePNG_RW(surface, rw, 0) == 0;
    SDL_FreeRW(rw);
    if (!ok || out.empty()) return std::nullopt;
    return out;
}

Transform2D translation(Vec2 t) {
    Transform2D x;
    x.origin = t;
    return x;
}

// What a node draws with when only the modulates up to (not including) `top` count.
Color modulate_below(const Node* n, const Node* top) {
    Color c = n->self_modulate;
    for (; n && n != top; n = n->parent())
        c = n->modulate * c;
    return c;
}
} // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() {
    if (!_canvas) return;
    _canvas.reset();
    Font::clear_cache();
    Shader::clear_cache();
    Texture::clear_cache();
    // The window (and its context) goes next; pictures still held by the tree must not call into it.
    gl().loaded = false;
}

bool Renderer::attach(App& app) {
    Window& win = app.window();
    if (!win.has_gl()) return false;
    if (!gl_load(win.gl_api() == GlApi::gles3)) return false;
    _canvas = std::make_unique<Canvas>();
    app.set_draw_hook([this, &app] {
        Vec2 px = app.window().drawable_size();
        _canvas->begin(int(px.x), int(px.y));
        _canvas->clear(clear_color);
        draw_tree(app.tree(), *_canvas);
        _canvas->end();
        _draw_calls = _canvas->draw_calls();
    });
    app.set_screenshot_hook([this](const std::string& file) {
        int w = _canvas->framebuffer_width(), h = _canvas->framebuffer_height();
        return save_png(file, _canvas->read_pixels(0, 0, w, h), w, h);
    });
    return true;
}

void Renderer::draw_tree(const Tree& tree, Canvas& canvas) {
    Camera2D* cam = Camera2D::current(tree);
    Transform2D view;
    if (cam) view = cam->view_transform();
    _keeping = !draw_everything;
    _kept_layers = 0;
    _draw_layers(tree.root(), canvas, view);
    _keeping = false;
    if (_kept_layers == 0) {
        // Nothing keeps the layers beneath it any more: the next keeping layer starts afresh.
        _kept.reset();
        _kept_pass.reset();
    }
}

void Renderer::draw_root(Node* root, Canvas& canvas, const Transform2D& world_view) {
    _draw_layers(root, canvas, world_view);
}

// The bounding box of a local rectangle under a transform, cut to the clip above it.
Renderer::Clip Renderer::_clip_below(const Clip& above, const Transform2D& xf, Rect2 local) {
    Vec2 c[4] = {xf.xform(local.pos), xf.xform({local.end().x, local.pos.y}), xf.xform(local.end()),
                 xf.xform({local.pos.x, local.end().y})};
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Rect2 box{lo, hi - lo};
    return {above.on ? box.intersection(above.rect) : box, true};
}

void Renderer::_collect(Node* n, const Transform2D& parent, Layer& into, std::vector<Node*>& nested,
                        Clip clip) {
    if (!n->visible) return;
    if (n != into.root && dynamic_cast<ScreenLayer*>(n)) {
        nested.push_back(n);
        return;
    }
    Transform2D xf = n == into.root ? parent : parent * n->transform();
    // A live node is drawn over its group's picture, not into it.
    if (_modulate_top && n->live_in_picture) return;
    if (n != into.root && n->draws_children()) {
        // It draws its children itself, from its own picture.
        into.items.push_back({n, xf, n->global_z_index(), clip.rect, clip.on});
        return;
    }
    if (auto* p = dynamic_cast<ParallaxLayer*>(n)) {
        // The screen in the parent's units, read back through the transform that reaches this layer.
        Transform2D inv = parent.affine_inverse();
        Vec2 a = inv.xform({0, 0}), b = inv.xform(_view);
        Rect2 visible(Vec2{std::min(a.x, b.x), std::min(a.y, b.y)},
                      Vec2{std::abs(b.x - a.x), std::abs(b.y - a.y)});
        // The lag is measured from the view's top-left, so at a view origin of (0, 0) the layer sits where
        // it was placed.
        for (Vec2 off : p->repeat_offsets(visible.pos, visible)) {
            Transform2D cx = parent * translation(p->position + off);
            for (Node* c : n->children_by_z())
                _collect(c, cx, into, nested, clip);
        }
        return;
    }
    if (n != into.root) into.items.push_back({n, xf, n->global_z_index(), clip.rect, clip.on});
    Rect2 local;
    if (n->clip_rect(local)) clip = _clip_below(clip, xf, local);
    for (Node* c : n->children_by_z())
        _collect(c, xf, into, nested, clip);
}

void Renderer::_draw_layers(Node* root, Canvas& canvas, const Transform2D& world_view) {
    if (!root) return;
    _view = canvas.view_size();
    std::vector<Layer> layers;
    std::vector<Node*> pending;
    {
        Layer world{0, nullptr, world_view, {}};
        // The root itself draws in the world too.
        if (root->visible) {
            world.items.push_back({root, world_view * root->transform(), root->global_z_index(), {}});
            for (Node* c : root->children_by_z())
                _collect(c, world_view * root->transform(), world, pending, Clip{});
        }
        layers.push_back(std::move(world));
    }
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        auto* sl = static_cast<ScreenLayer*>(n);
        Transform2D base = sl->follow_camera ? world_view * sl->transform() : sl->transform();
        Layer l{sl->layer, sl, base, {}};
        for (Node* c : n->children_by_z())
            _collect(c, base, l, pending, Clip{});
        layers.push_back(std::move(l));
    }
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.layer < b.layer; });
    for (Layer& l : layers)
        _sort_by_z(l);
    size_t first = 0, from = 0;
    if (!draw_everything && _cover(layers, first, from)) {
        // Nothing beneath the cover shows.
    } else if (const ScreenLayer* keeper = _keeping ? _keeper(layers, first) : nullptr) {
        first = _still_prefix(layers, first);
        if (first > 0) _draw_kept(layers, first, canvas, _look(layers, first, canvas, keeper->below_key));
    }
    for (size_t i = first; i < layers.size(); ++i)
        _draw_items(layers[i], canvas, i == first ? from : 0);
    canvas.reset_state();
}

void Renderer::_sort_by_z(Layer& l) {
    std::stable_sort(l.items.begin(), l.items.end(), [](const Item& a, const Item& b) { return a.z < b.z; });
}

bool Renderer::_cover(const std::vector<Layer>& layers, size_t& layer, size_t& item) const {
    for (size_t li = layers.size(); li-- > 0;) {
        const std::vector<Item>& items = layers[li].items;
        for (size_t ii = items.size(); ii-- > 0;) {
            const Item& it = items[ii];
            Rect2 r;
            // Only an unclipped, upright and fully opaque drawing is judged by its rectangle.
            if (it.clipped || it.xf.x.y != 0 || it.xf.y.x != 0 || !it.node->opaque_rect(r)) continue;
            if (it.node->draw_modulate().a < 1.0f) continue;
            Vec2 a = it.xf.xform(r.pos), b = it.xf.xform(r.end());
            if (std::min(a.x, b.x) <= 0 && std::min(a.y, b.y) <= 0 && std::max(a.x, b.x) >= _view.x &&
                std::max(a.y, b.y) >= _view.y) {
                layer = li;
                item = ii;
                return true;
            }
        }
    }
    return false;
}

const ScreenLayer* Renderer::_keeper(const std::vector<Layer>& layers, size_t& at) {
    for (size_t i = layers.size(); i-- > 0;) {
        const auto* sl = static_cast<const ScreenLayer*>(layers[i].root);
        if (sl && sl->keeps_below) {
            at = i;
            return sl;
        }
    }
    return nullptr;
}

size_t Renderer::_still_prefix(const std::vector<Layer>& layers, size_t below) {
    // A layer holds still when nothing in it runs this frame: nothing there changes its own look.
    auto still = [](const Layer& l) {
        if (l.root && l.root->can_process()) return false;
        for (const Item& it : l.items)
            if (it.node->can_process()) return false;
        return true;
    };
    size_t n = 0;
    while (n < below && still(layers[n]))
        ++n;
    return n;
}

uint64_t Renderer::_look(const std::vector<Layer>& layers, size_t n, const Canvas& canvas, uint64_t extra) {
    // Where each node is drawn and how it is tinted: what others may still change while it holds still.
    uint64_t key = look_mix(LOOK_SEED, extra);
    key = look_mix(key, canvas.framebuffer_width());
    key = look_mix(key, canvas.framebuffer_height());
    key = look_mix(key, canvas.view_size());
    for (size_t i = 0; i < n; ++i) {
        const Layer& l = layers[i];
        key = look_mix(key, l.layer);
        key = look_mix(key, l.base);
        for (const Item& it : l.items) {
            key = look_mix(key, it.node);
            key = look_mix(key, it.xf);
            key = look_mix(key, it.z);
            key = look_mix(key, it.clip);
            key = look_mix(key, it.clipped);
            key = look_mix(key, it.node->draw_modulate());
        }
    }
    return key;
}

void Renderer::_draw_kept(std::vector<Layer>& layers, size_t n, Canvas& canvas, uint64_t key) {
    int w = canvas.framebuffer_width(), h = canvas.framebuffer_height();
    bool fresh = false;
    if (!_kept || _kept->width() != w || _kept->height() != h) {
        _kept = std::make_unique<RenderTarget>(w, h);
        fresh = true;
    }
    if (!_kept->ok()) {
        for (size_t i = 0; i < n; ++i)
            _draw_items(layers[i], canvas);
        return;
    }
    if (fresh || key != _kept_key) {
        canvas.flush();
        if (!_kept_pass) _kept_pass = std::make_unique<Canvas>();
        _kept_pass->begin(*_kept, canvas.pixel_scale());
        _kept_pass->clear(clear_color);
        for (size_t i = 0; i < n; ++i)
            _draw_items(layers[i], *_kept_pass);
        _kept_pass->end();
        canvas.resume();
        // Everything drawn over an opaque fill leaves it opaque, so it is shown without blending.
        _kept->texture()->set_opaque(clear_color.a >= 1.0f);
        _kept_key = key;
        ++_kept_redraws;
    }
    _kept_layers = int(n);
    canvas.reset_state();
    canvas.draw_texture_rect(_kept->texture(), Rect2({0, 0}, canvas.view_size()));
}

void Renderer::_draw_items(Layer& l, Canvas& canvas, size_t from) {
    // Neighbours under the same clip share one scissor.
    Clip active;
    for (size_t i = from; i < l.items.size(); ++i) {
        const Item& it = l.items[i];
        canvas.reset_state();
        if (it.clipped != active.on || (it.clipped && !(it.clip == active.rect))) {
            if (active.on) canvas.pop_clip_rect();
            if (it.clipped) canvas.push_clip_rect(it.clip);
            active = {it.clip, it.clipped};
        }
        canvas.set_transform(it.xf);
        canvas.set_modulate(_modulate_top ? modulate_below(it.node, _modulate_top)
                                          : it.node->draw_modulate());
        it.node->draw(canvas);
    }
    if (active.on) canvas.pop_clip_rect();
}

void Renderer::draw_children(Node* group, Canvas& canvas, const Transform2D& base) {
    if (!group) return;
    _view = canvas.view_size();
    _modulate_top = group;
    Layer l{0, group, base, {}};
    std::vector<Node*> nested;
    for (Node* c : group->children_by_z())
        _collect(c, base, l, nested, Clip{});
    _sort_by_z(l);
    _draw_items(l, canvas);
    canvas.reset_state();
    _modulate_top = nullptr;
}

void Renderer::draw_live(Node* group, Canvas& canvas) {
    if (!group) return;
    _view = canvas.view_size();
    Layer l{0, nullptr, canvas.transform(), {}};
    std::vector<Node*> nested;
    auto find = [&](auto&& self, Node* n, const Transform2D& xf) -> void {
        for (Node* c : n->children_by_z()) {
            if (!c->visible) continue;
            if (c->live_in_picture)
                _collect(c, xf, l, nested, Clip{});
            else if (!c->draws_children() && !dynamic_cast<ScreenLayer*>(c))
                self(self, c, xf * c->transform());
        }
    };
    find(find, group, canvas.transform());
    if (l.items.empty()) return;
    _sort_by_z(l);
    _draw_items(l, canvas);
    canvas.reset_state();
}

bool Renderer::save_png(const std::string& file, const std::vector<uint8_t>& rgba, int w, int h) {
    if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h) * 4) return false;
    // The window shows the picture opaque, so the file does too.
    std::vector<uint8_t> px(rgba.begin(), rgba.begin() + ptrdiff_t(size_t(w) * size_t(h) * 4));
    for (size_t i = 3; i < px.size(); i += 4)
        px[i] = 255;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    std::optional<std::string> bytes = encode_png(s);
    SDL_FreeSurface(s);
    // Written by our own checked writer: a full disk or a short write is a failure, not a
    // truncated file reported as done.
    return bytes && Files::write_file_atomic(file, *bytes);
}

} // namespace pexo
