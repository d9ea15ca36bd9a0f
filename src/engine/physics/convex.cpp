/*
 * Collision tests between boxes and convex shapes using separating axes: two convex shapes are
 * apart exactly when their projections on some edge normal are apart. The from_ functions store a
 * shape's corners, unit axes and its span on each axis (lo, hi), and the tests read those spans
 * instead of projecting the shape again. sweep finds when a moving box enters and leaves a shape,
 * while the overlap functions answer for shapes at rest.
 */
#include "engine/physics/convex.h"

#include <cmath>
#include <limits>

namespace pexo::physics {

namespace {

// Motion along an axis below this counts as none, which keeps sweep from dividing by almost zero.
constexpr float PARALLEL = 1e-12f;

void add_axis(Convex& c, Vec2 a) {
    for (int i = 0; i < c.axis_count; ++i) {
        // For unit vectors the cross product is the sine of the angle between them. Its absolute
        // value also drops opposite directions, which would give the same test.
        if (std::abs(c.axes[i].cross(a)) < 1e-6f) return;
    }
    if (c.axis_count < Convex::MAX_AXES) c.axes[c.axis_count++] = a;
}

// Needs at least one corner, and the corners and axes must be final, since bounds and spans are
// computed from them once.
void finish(Convex& c) {
    Vec2 mn = c.verts[0], mx = c.verts[0];
    for (int i = 1; i < c.vert_count; ++i) {
        mn = {std::min(mn.x, c.verts[i].x), std::min(mn.y, c.verts[i].y)};
        mx = {std::max(mx.x, c.verts[i].x), std::max(mx.y, c.verts[i].y)};
    }
    c.bounds = Rect2(mn, mx - mn);
    for (int k = 0; k < c.axis_count; ++k) {
        float lo = c.verts[0].dot(c.axes[k]), hi = lo;
        for (int i = 1; i < c.vert_count; ++i) {
            float p = c.verts[i].dot(c.axes[k]);
            lo = std::min(lo, p);
            hi = std::max(hi, p);
        }
        c.lo[k] = lo;
        c.hi[k] = hi;
    }
}

} // namespace

Convex Convex::from_rect(const Rect2& r) {
    Convex c;
    // Corners run around the outline; overlap_circle relies on neighbours in the array being
    // joined by an edge.
    c.verts[0] = r.pos;
    c.verts[1] = {r.end().x, r.pos.y};
    c.verts[2] = r.end();
    c.verts[3] = {r.pos.x, r.end().y};
    c.vert_count = 4;
    c.axes[0] = {1, 0};
    c.axes[1] = {0, 1};
    c.axis_count = 2;
    // The projections of a box on its own axes are its sides.
    c.bounds = r;
    c.lo[0] = r.pos.x;
    c.hi[0] = r.end().x;
    c.lo[1] = r.pos.y;
    c.hi[1] = r.end().y;
    return c;
}

Convex Convex::from_triangle(Vec2 a, Vec2 b, Vec2 c3) {
    Convex c;
    c.verts[0] = a;
    c.verts[1] = b;
    c.verts[2] = c3;
    c.vert_count = 3;
    // The box axes first, so a flat or upright edge reuses them.
    c.axes[0] = {1, 0};
    c.axes[1] = {0, 1};
    c.axis_count = 2;
    for (int i = 0; i < 3; ++i) {
        Vec2 e = c.verts[(i + 1) % 3] - c.verts[i];
        // The edge turned by 90 degrees is its normal. For (0,0), (10,0), (0,10) the two straight
        // edges repeat the box axes and the long one adds about {-0.71,-0.71}, so three axes
        // remain. A zero-length edge has no direction and is skipped.
        if (e.length_squared() > 0.0f) add_axis(c, Vec2{-e.y, e.x}.normalized());
    }
    finish(c);
    return c;
}

Convex Convex::from_shape(const Shape& s, Vec2 origin) {
    if (s.type == ShapeType::TRIANGLE)
        return from_triangle(s.points[0] + origin, s.points[1] + origin, s.points[2] + origin);
    // A circle is stood in for by its bounding square, so its corners are solid too.
    if (s.type == ShapeType::CIRCLE)
        return from_rect(
            Rect2(s.center + origin - Vec2{s.radius, s.radius}, Vec2{2 * s.radius, 2 * s.radius}));
    return from_rect(Rect2(s.rect.pos + origin, s.rect.size));
}

// How far the shape reaches along n: the largest projection of a corner.
float Convex::face(Vec2 n) const {
    float hi = verts[0].dot(n);
    for (int i = 1; i < vert_count; ++i)
        hi = std::max(hi, verts[i].dot(n));
    return hi;
}

Span project(const Rect2& box, Vec2 a) {
    Vec2 c = box.center();
    // Half the box's extent along a, found without visiting its corners: a 4 by 2 box on {0.6,
    // 0.8} reaches 2 * 0.6 + 1 * 0.8 = 2 to each side of its centre.
    float e = box.size.x * 0.5f * std::abs(a.x) + box.size.y * 0.5f * std::abs(a.y);
    float m = c.dot(a);
    return {m - e, m + e};
}

bool sweep(const Rect2& box, Vec2 motion, const Convex& s, float slop, Sweep& out) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    float t_enter = -INF, t_exit = INF;
    Vec2 normal;
    float approach = 0.0f;
    for (int k = 0; k < s.axis_count; ++k) {
        Vec2 a = s.axes[k];
        Span m = project(box, a);
        // Shrinks the shape by slop at both ends, so a box that rests against it or sinks in by no
        // more than that can slide along without a hit.
        float lo = s.lo[k] + slop, hi = s.hi[k] - slop;
        float d = motion.dot(a);
        if (std::abs(d) < PARALLEL) {
            // Without motion on this axis, an overlap lasts for good and sets no limit, while a
            // gap can never close.
            if (m.hi > lo && m.lo < hi) continue;
            return false;
        }
        float te, tx;
        Vec2 n;
        if (d > 0) {
            te = (lo - m.hi) / d;
            tx = (hi - m.lo) / d;
            n = -a;
        } else {
            te = (hi - m.lo) / d;
            tx = (lo - m.hi) / d;
            n = a;
        }
        // On a tie the earlier axis keeps the normal, and the box axes are stored first.
        if (te > t_enter) {
            t_enter = te;
            normal = n;
            approach = std::abs(d);
        }
        t_exit = std::min(t_exit, tx);
        // The box leaves on one axis before it has entered on another, so it passes by.
        if (t_enter >= t_exit) return false;
    }
    // With no motion on any axis and an overlap on all, t_enter is minus infinity and the normal
    // is zero.
    out.t_enter = t_enter;
    out.t_exit = t_exit;
    out.normal = normal;
    out.approach = approach;
    return true;
}

bool overlap(const Rect2& box, const Convex& s, float slop, Vec2* push) {
    float best = std::numeric_limits<float>::infinity();
    Vec2 best_push;
    for (int k = 0; k < s.axis_count; ++k) {
        Span m = project(box, s.axes[k]);
        float down = m.hi - s.lo[k]; // way out toward -axis
        float up = s.hi[k] - m.lo;   // way out toward +axis
        // An overlap of slop or less on a single axis is enough to count as apart.
        if (down <= slop || up <= slop) return false;
        // Keeps the shortest way out: a box at 0..10 against 8..20 has down = 2 and up = 20, so it
        // is pushed by -2 along that axis. The push is the full depth, without slop taken off.
        if (down < best) {
            best = down;
            best_push = s.axes[k] * -down;
        }
        if (up < best) {
            best = up;
            best_push = s.axes[k] * up;
        }
    }
    // Written only when the shapes overlap; push may be null.
    if (push) *push = best_push;
    return true;
}

bool overlap(const Convex& a, const Convex& b) {
    auto separated_on = [](const Convex& x, const Convex& y) {
        for (int k = 0; k < x.axis_count; ++k) {
            float lo = y.verts[0].dot(x.axes[k]), hi = lo;
            for (int i = 1; i < y.vert_count; ++i) {
                float p = y.verts[i].dot(x.axes[k]);
                lo = std::min(lo, p);
                hi = std::max(hi, p);
            }
            if (hi <= x.lo[k] || lo >= x.hi[k]) return true;
        }
        return false;
    };
    // Both sets of axes are needed, because the gap may show only on an edge normal of the other
    // shape. Shapes that merely touch do not overlap.
    return !separated_on(a, b) && !separated_on(b, a);
}

bool overlap_circle(Vec2 c, float r, const Convex& s) {
    // Inside the shape, or closer than r to one of its edges.
    bool inside = true;
    for (int i = 0; i < s.vert_count && inside; ++i) {
        Vec2 a = s.verts[i], b = s.verts[(i + 1) % s.vert_count];
        Vec2 third = s.verts[(i + 2) % s.vert_count];
        // Compares the side the centre is on with the side of another corner, so the corners may
        // run in either direction. A centre exactly on an edge line gives 0 and is not ruled out.
        float side = (b - a).cross(c - a), ref = (b - a).cross(third - a);
        if (side * ref < 0.0f) inside = false;
    }
    if (inside) return true;
    for (int i = 0; i < s.vert_count; ++i) {
        Vec2 a = s.verts[i], e = s.verts[(i + 1) % s.vert_count] - a;
        // Position of the nearest point along the edge, held between its ends. For the edge (0,0)
        // to (10,0) and centre (12,3), 1.2 becomes 1; the squared distance is 4 + 9 = 13, so a
        // radius of 4 (16) hits and 3 (9) does not.
        float t = clampf((c - a).dot(e) / e.length_squared(), 0.0f, 1.0f);
        if ((a + e * t - c).length_squared() < r * r) return true;
    }
    return false;
}

} // namespace pexo::physics
