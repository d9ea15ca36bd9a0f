// Shape tessellation of the canvas: polygons, lines, arcs, circles, rectangles and style boxes.
#include <cmath>

#include "engine/gfx/canvas.h"

namespace pexo {

namespace {

// Shoelace sum over the edges, starting with the one from the last point to the first. With y
// down, a positive result means clockwise on screen: (0,0), (1,0), (0,1) gives +0.5. An empty list
// gives 0, as the loop does not run.
float signed_area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].cross(p[i]);
    return a * 0.5f;
}

// The point is outside when it lies on different sides of two edges, which works for either
// winding. A point exactly on an edge counts as inside, so a vertex touching a candidate ear
// blocks it.
bool point_in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Outward offset directions at each vertex of a closed outline (miter, clamped at sharp corners).
std::vector<Vec2> outline_normals(const std::vector<Vec2>& p, bool closed, float outward_sign) {
    size_t n = p.size();
    std::vector<Vec2> out(n);
    auto edge_normal = [&](size_t i, size_t j) {
        Vec2 d = (p[j] - p[i]).normalized();
        return Vec2{d.y, -d.x} * outward_sign;
    };
    for (size_t i = 0; i < n; ++i) {
        // The ends of an open line have one edge only and use its normal twice, which gives a
        // square-cut end.
        bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
        Vec2 n0 = has_prev ? edge_normal((i + n - 1) % n, i) : Vec2{};
        Vec2 n1 = has_next ? edge_normal(i, (i + 1) % n) : Vec2{};
        if (!has_prev) n0 = n1;
        if (!has_next) n1 = n0;
        Vec2 m = (n0 + n1).normalized();
        // Edges that double back have opposite normals that cancel out, so the first one is used
        // alone.
        if (m.length_squared() == 0) m = n0;
        // Dividing by the cosine keeps the offset edges at full distance: normals (0,-1) and (1,0)
        // meet in (1,-1), about 1.41 long. The floor of 0.3 limits a spike to about 3.3 times the
        // offset.
        float d = std::max(m.dot(n0), 0.3f);
        out[i] = m / d;
    }
    return out;
}

} // namespace

// Cuts off one ear at a time until three points remain. The returned indices refer to pts in its
// original order, even when the outline is walked backwards, and n points give n - 2 triangles:
// five points give 9 indices.
std::vector<uint32_t> triangulate_polygon(const std::vector<Vec2>& pts) {
    std::vector<uint32_t> tri;
    size_t n = pts.size();
    if (n < 3) return tri;
    std::vector<uint32_t> v(n);
    float area = signed_area(pts);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint32_t(area > 0 ? i : n - 1 - i);
    // With the order made positive, an ear is a convex corner with no other vertex inside.
    size_t guard = 0;
    // Each pass removes one vertex or leaves the loop, so it ends after n - 3 passes at most.
    while (v.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < v.size(); ++i) {
            uint32_t a = v[(i + v.size() - 1) % v.size()], b = v[i], c = v[(i + 1) % v.size()];
            Vec2 pa = pts[a], pb = pts[b], pc = pts[c];
            // Reflex and straight corners cannot be ears.
            if ((pb - pa).cross(pc - pb) <= 0) continue;
            bool inside = false;
            for (uint32_t k : v) {
                if (k == a || k == b || k == c) continue;
                if (point_in_triangle(pts[k], pa, pb, pc)) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            tri.insert(tri.end(), {a, b, c});
            v.erase(v.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // degenerate outline: fan the rest
    }
    // Normally adds the one triangle that is left; after an early break it fans all remaining
    // points from v[0].
    for (size_t i = 1; i + 1 < v.size(); ++i)
        tri.insert(tri.end(), {v[0], v[i], v[i + 1]});
    return tri;
}

// Fills pts through the given triangles, then adds a ring outside the edge that fades from c to
// fringe_color. The triangles are passed in so that callers can reuse them or supply a cheap fan
// for convex shapes.
void Canvas::_fill_polygon(const std::vector<Vec2>& pts, const std::vector<uint32_t>& tri, Color c,
                           float fringe, Color fringe_color) {
    size_t n = pts.size();
    if (n < 3 || tri.empty()) return;
    _use_shape_texture();
    // Room for both rings at once: a flush between them would leave the fringe pointing at
    // vertices already gone.
    _reserve(n * 2);
    uint32_t col = _pack(c);
    uint32_t base = uint32_t(_verts.size());
    for (const Vec2& p : pts)
        _vtx(p, _shape_uv, col);
    for (uint32_t i : tri)
        _idx.push_back(base + i);
    if (fringe <= 0) return;
    // The sign makes the normals point outward for either winding.
    float sign = signed_area(pts) > 0 ? 1.0f : -1.0f;
    std::vector<Vec2> nrm = outline_normals(pts, true, sign);
    uint32_t fcol = _pack(fringe_color);
    uint32_t fb = uint32_t(_verts.size());
    for (size_t i = 0; i < n; ++i)
        _vtx(pts[i] + nrm[i] * fringe, _shape_uv, fcol);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t j = (i + 1) % uint32_t(n);
        // One quad per edge, as two triangles, between the outline and its offset copy; j wraps to
        // 0 to close the ring.
        _idx.insert(_idx.end(), {base + i, base + j, fb + j, base + i, fb + j, fb + i});
    }
}

void Canvas::draw_polygon(const std::vector<Vec2>& pts, Color c, bool antialiased) {
    _fill_polygon(pts, triangulate_polygon(pts), c, antialiased ? _aa_width() : 0.0f, c.with_alpha(0));
}

// Builds a strip along the points, each giving a row of vertices across the line, and joins
// neighbouring rows with quads. Corners are mitred by outline_normals().
void Canvas::draw_polyline(const std::vector<Vec2>& in, Color c, float width, bool closed, bool antialiased) {
    std::vector<Vec2> pts;
    pts.reserve(in.size());
    // Points closer than 0.0001 units are merged, since an edge without length has no direction to
    // take a normal from.
    for (const Vec2& p : in)
        if (pts.empty() || (p - pts.back()).length_squared() > 1e-8f) pts.push_back(p);
    // A closed line gets its last segment from the index wrap below, so a repeated first point
    // would add an empty one.
    if (closed && pts.size() > 2 && (pts.front() - pts.back()).length_squared() <= 1e-8f) pts.pop_back();
    size_t n = pts.size();
    if (n < 2) return;
    float aa = antialiased ? _aa_width() : 0.0f;
    float hw = width * 0.5f;
    Color core = c;
    // Lines thinner than a pixel keep a pixel's width and fade instead.
    float min_w = _aa_width();
    // At one unit per pixel, a width of 0.5 is drawn 1 wide with half the alpha.
    if (width < min_w) {
        core.a *= std::max(width, 0.0f) / min_w;
        hw = min_w * 0.5f;
    }
    // Pulls the solid core in by half a pixel, so the fade is centred on the true edge: width 4
    // with a 1-unit pixel has its core to 1.5 and fades out at 2.5, around the edge at 2. The core
    // keeps at least a quarter pixel on each side.
    if (antialiased) hw = std::max(hw - aa * 0.5f, aa * 0.25f);
    std::vector<Vec2> nrm = outline_normals(pts, closed, 1.0f);
    _use_shape_texture();
    _reserve(n * 4);
    uint32_t ccol = _pack(core), fcol = _pack(core.with_alpha(0));
    uint32_t base = uint32_t(_verts.size());
    // Vertices per point: fringe, core, core, fringe, or just the two core ones. That makes three
    // strips or one, so a smooth two-point line takes 18 indices.
    int per = antialiased ? 4 : 2;
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = pts[i], d = nrm[i];
        if (antialiased) _vtx(p + d * (hw + aa), _shape_uv, fcol);
        _vtx(p + d * hw, _shape_uv, ccol);
        _vtx(p - d * hw, _shape_uv, ccol);
        if (antialiased) _vtx(p - d * (hw + aa), _shape_uv, fcol);
    }
    size_t segs = closed ? n : n - 1;
    for (size_t s = 0; s < segs; ++s) {
        // The modulo matters only for a closed line, whose last segment returns to row 0.
        uint32_t a = base + uint32_t(s * per), b = base + uint32_t(((s + 1) % n) * per);
        for (int k = 0; k + 1 < per; ++k)
            _idx.insert(_idx.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
    }
}

void Canvas::draw_line(Vec2 a, Vec2 b, Color c, float width, bool antialiased) {
    draw_polyline({a, b}, c, width, false, antialiased);
}

void Canvas::draw_circle(Vec2 center, float radius, Color c, bool antialiased) {
    if (radius <= 0) return;
    float r_px = radius / _aa_width();
    // Segments about 4 pixels long: a radius of 40 pixels gives 62 points, one of 5 pixels is
    // raised to 12, and large circles stop at 128.
    int n = int(clampf(2.0f * PI * r_px / 4.0f, 12.0f, 128.0f));
    std::vector<Vec2> pts(static_cast<size_t>(n));
    std::vector<uint32_t> tri;
    tri.reserve(size_t(n) * 3);
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * PI * float(i) / float(n);
        pts[size_t(i)] = center + Vec2{std::cos(a), std::sin(a)} * radius;
        // A circle is convex, so a fan from point 0 replaces the ear clipping.
        if (i >= 2) tri.insert(tri.end(), {0u, uint32_t(i - 1), uint32_t(i)});
    }
    _fill_polygon(pts, tri, c, antialiased ? _aa_width() : 0.0f, c.with_alpha(0));
}

void Canvas::draw_arc(Vec2 center, float radius, float start, float end, int points, Color c, float width,
                      bool antialiased) {
    // Both ends of the arc are points, so the step divides by points - 1, which must not be zero.
    if (points < 2) return;
    std::vector<Vec2> pts(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i) {
        float a = start + (end - start) * float(i) / float(points - 1);
        pts[size_t(i)] = center + Vec2{std::cos(a), std::sin(a)} * radius;
    }
    // After a full turn the last point falls on the first, and draw_polyline() drops it when
    // closing: 5 points over a full turn become a loop of 4.
    bool full = std::abs(end - start) >= 2.0f * PI - 1e-4f;
    draw_polyline(pts, c, width, full, antialiased);
}

void Canvas::draw_rect(Rect2 r, Color c, bool filled, float width) {
    if (filled) {
        uint32_t col = _pack(c);
        // Under a material even a zero colour is drawn, as the shader decides what appears.
        if (col == 0 && !_material) return;
        _use_shape_texture();
        _reserve(4);
        // The quad samples a white texel even if the batch's picture is a page with transparent
        // parts, so opacity is judged by _white and not by _tex.
        _next_opaque = _opaque_draw(col, _white.get());
        Vec2 a = r.pos, b = r.end();
        // Under a material the UVs span the rectangle, so its shader knows where it is inside it.
        bool span = _material != nullptr;
        Vec2 w = _shape_uv;
        uint32_t i0 = _vtx(a, span ? Vec2{0, 0} : w, col), i1 = _vtx({b.x, a.y}, span ? Vec2{1, 0} : w, col);
        uint32_t i2 = _vtx(b, span ? Vec2{1, 1} : w, col), i3 = _vtx({a.x, b.y}, span ? Vec2{0, 1} : w, col);
        _next_opaque = false;
        _idx.insert(_idx.end(), {i0, i1, i2, i0, i2, i3});
        return;
    }
    Vec2 a = r.pos, b = r.end();
    // The outline is centred on the edge: a rectangle from 0 to 10 with width 2 covers -1 to 11.
    draw_polyline({a, {b.x, a.y}, b, {a.x, b.y}}, c, width, true, false);
}

namespace {

// Outline of a rounded rectangle, clockwise on screen, `seg` points per corner (same count for any radii,
// so an inner and an outer outline pair up point by point).
std::vector<Vec2> rounded_outline(Rect2 r, const float radius[4], int seg) {
    std::vector<Vec2> out;
    out.reserve(size_t(seg) * 4);
    // Half the shorter side is the largest radius at which neighbouring corners do not overlap; a
    // 20x10 rectangle allows 5.
    float maxr = std::min(r.size.x, r.size.y) * 0.5f;
    const Vec2 corners[4] = {r.pos, {r.end().x, r.pos.y}, r.end(), {r.pos.x, r.end().y}};
    const Vec2 inward[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int k = 0; k < 4; ++k) {
        float rad = clampf(radius[k], 0.0f, std::max(maxr, 0.0f));
        Vec2 c = corners[k] + inward[k] * rad;
        // Corners run top left, top right, bottom right, bottom left, each a quarter turn on. The
        // first arc goes from pointing left to pointing up, as y grows downward.
        float a0 = PI + float(k) * PI * 0.5f;
        for (int i = 0; i < seg; ++i) {
            // With one point per corner the divisor is held at 1 and the angle stays at a0; with a
            // zero radius that point is the corner itself.
            float a = a0 + PI * 0.5f * float(i) / float(std::max(seg - 1, 1));
            out.push_back(c + Vec2{std::cos(a), std::sin(a)} * rad);
        }
    }
    return out;
}

} // namespace

// Paints back to front: shadow, centre, border, then the border's outer fringe. Corner radii start
// at the top left and go clockwise; border widths are left, top, right, bottom.
void Canvas::draw_style_box(const StyleBox& s, Rect2 r) {
    float px = 1.0f / _aa_width();
    float rmax = std::max(std::max(s.corner_radius[0], s.corner_radius[1]),
                          std::max(s.corner_radius[2], s.corner_radius[3]));
    // Points per corner grow with the radius in pixels: 12 pixels give 4, within 3 to 16. Square
    // corners need one.
    int seg = rmax <= 0 ? 1 : int(clampf(rmax * px / 3.0f, 3.0f, 16.0f));
    float aa = s.anti_aliased ? _aa_width() : 0.0f;
    std::vector<Vec2> outer = rounded_outline(r, s.corner_radius, seg);
    std::vector<uint32_t> tri = triangulate_polygon(outer);

    // The shadow is the box's outline moved by the offset, with a fringe as wide as shadow_size
    // for its soft edge. Moving does not change the triangulation, so tri serves both.
    if (s.shadow_size > 0 && s.shadow.a > 0) {
        std::vector<Vec2> sh = outer;
        for (Vec2& p : sh)
            p += s.shadow_offset;
        _fill_polygon(sh, tri, s.shadow, s.shadow_size, s.shadow.with_alpha(0));
    }
    const float* bw = s.border_width;
    bool has_border = (bw[0] > 0 || bw[1] > 0 || bw[2] > 0 || bw[3] > 0) && s.border.a > 0;
    if (!has_border) {
        if (s.draw_center) _fill_polygon(outer, tri, s.bg, aa, s.bg.with_alpha(0));
        return;
    }
    Rect2 in(r.pos.x + bw[0], r.pos.y + bw[1], std::max(0.0f, r.size.x - bw[0] - bw[2]),
             std::max(0.0f, r.size.y - bw[1] - bw[3]));
    // Each inner radius shrinks by the wider of the two borders meeting at that corner: radius 10
    // with borders 2 and 4 leaves 6. It stops at 0, a square inner corner.
    const float inner_r[4] = {std::max(0.0f, s.corner_radius[0] - std::max(bw[0], bw[1])),
                              std::max(0.0f, s.corner_radius[1] - std::max(bw[2], bw[1])),
                              std::max(0.0f, s.corner_radius[2] - std::max(bw[2], bw[3])),
                              std::max(0.0f, s.corner_radius[3] - std::max(bw[0], bw[3]))};
    // Must use the same seg as the outer outline, because the ring joins point i of one to point i
    // of the other.
    std::vector<Vec2> inner = rounded_outline(in, inner_r, seg);
    // Needs no fringe, since its edge meets the border.
    if (s.draw_center && s.bg.a > 0) _fill_polygon(inner, triangulate_polygon(inner), s.bg, 0, s.bg);
    // The border ring between the two outlines, with the fringe outside the outer one.
    _use_shape_texture();
    size_t n = outer.size();
    // Covers the outer, inner and fringe rings together, so bo and bi stay valid until the last
    // index is added.
    _reserve(n * 3);
    uint32_t bcol = _pack(s.border), fcol = _pack(s.border.with_alpha(0));
    uint32_t bo = uint32_t(_verts.size());
    for (const Vec2& p : outer)
        _vtx(p, _shape_uv, bcol);
    uint32_t bi = uint32_t(_verts.size());
    for (const Vec2& p : inner)
        _vtx(p, _shape_uv, bcol);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t j = (i + 1) % uint32_t(n);
        _idx.insert(_idx.end(), {bo + i, bo + j, bi + j, bo + i, bi + j, bi + i});
    }
    // The fringe starts from the outer ring's vertices already in the batch, so only its faded
    // outer edge is new.
    if (aa > 0) {
        std::vector<Vec2> nrm = outline_normals(outer, true, signed_area(outer) > 0 ? 1.0f : -1.0f);
        uint32_t bf = uint32_t(_verts.size());
        for (size_t i = 0; i < n; ++i)
            _vtx(outer[i] + nrm[i] * aa, _shape_uv, fcol);
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t j = (i + 1) % uint32_t(n);
            _idx.insert(_idx.end(), {bo + i, bo + j, bf + j, bo + i, bf + j, bf + i});
        }
    }
}

} // namespace pexo
