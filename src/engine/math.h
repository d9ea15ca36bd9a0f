/*
 * Plain float value types and free helpers that hold no shared state. Only the compound
 * assignments of Vec2 change their operand; the other operations return new values. Rect2 and
 * Transform2D are built from Vec2, with y growing downward, since a rectangle's pos is its
 * top-left corner. A Transform2D is made from position, rotation and scale, chained with operator*
 * (outer on the left) and undone with affine_inverse.
 */
#pragma once
// Small value types shared by every engine module: vectors, rectangles, colours, 2D transforms.

#include <algorithm>
#include <cmath>

namespace pexo {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when o lies on the +y side of this vector as seen from +x: {1,0}.cross({0,1}) is 1.
    // Zero means parallel or a zero vector.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float length_squared() const { return x * x + y * y; }
    float distance_to(Vec2 o) const { return (o - *this).length(); }
    // A zero vector stays zero instead of being divided by its length.
    Vec2 normalized() const {
        float l = length();
        return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
    }
    Vec2 rotated(float a) const {
        float c = std::cos(a), s = std::sin(a);
        return {x * c - y * s, x * s + y * c};
    }
    float angle() const { return std::atan2(y, x); }
    // t is not clamped, so values outside 0..1 run past the ends.
    Vec2 lerp(Vec2 to, float t) const { return *this + (to - *this) * t; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Rect2 {
    Vec2 pos; // top-left
    Vec2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vec2 p, Vec2 s) : pos(p), size(s) {}
    constexpr Rect2(float x, float y, float w, float h) : pos(x, y), size(w, h) {}

    constexpr Vec2 end() const { return pos + size; }
    constexpr Vec2 center() const { return pos + size * 0.5f; }
    // Left and top edges count as inside, right and bottom do not, so rectangles laid side by side
    // never both claim a point on their common edge.
    constexpr bool has_point(Vec2 p) const {
        return p.x >= pos.x && p.y >= pos.y && p.x < pos.x + size.x && p.y < pos.y + size.y;
    }
    // Strict comparisons: spans 0..10 and 10..20 only touch and do not intersect.
    constexpr bool intersects(const Rect2& o) const {
        return pos.x < o.pos.x + o.size.x && o.pos.x < pos.x + size.x && pos.y < o.pos.y + o.size.y &&
               o.pos.y < pos.y + size.y;
    }
    // An empty rectangle still counts by its position: {0,0,0,0} merged with {10,10,5,5} gives
    // {0,0,15,15}.
    Rect2 merged(const Rect2& o) const {
        Vec2 a{std::min(pos.x, o.pos.x), std::min(pos.y, o.pos.y)};
        Vec2 b{std::max(end().x, o.end().x), std::max(end().y, o.end().y)};
        return {a, b - a};
    }
    // The size grows by twice the margin so that the centre stays put. A negative margin shrinks,
    // with no stop at zero size.
    Rect2 grown(float by) const { return {pos - Vec2{by, by}, size + Vec2{2 * by, 2 * by}}; }
    // The part inside both; an empty size (at the nearer corner) when they do not meet.
    Rect2 intersection(const Rect2& o) const {
        Vec2 a{std::max(pos.x, o.pos.x), std::max(pos.y, o.pos.y)};
        Vec2 b{std::min(end().x, o.end().x), std::min(end().y, o.end().y)};
        return {a, {std::max(b.x - a.x, 0.0f), std::max(b.y - a.y, 0.0f)}};
    }
    constexpr bool operator==(const Rect2&) const = default;
};

// Straight (not premultiplied) RGBA, channels 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Works per channel, alpha included; the default colour (all ones) leaves the other operand
    // unchanged.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color with_alpha(float na) const { return {r, g, b, na}; }
    // Moves each channel toward white by t.
    constexpr Color lightened(float t) const {
        return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
    }
    // Moves each channel toward black by t.
    constexpr Color darkened(float t) const { return {r * (1 - t), g * (1 - t), b * (1 - t), a}; }
    constexpr Color lerp(const Color& to, float t) const {
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
};

// Affine 2D transform: columns x, y (basis) and origin. Applies as p' = x*p.x + y*p.y + origin.
struct Transform2D {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{};

    // Scales first, then rotates, then moves. With scale {2,1}, a quarter turn and pos {5,0}, the
    // point {1,0} becomes {2,0}, then {0,2}, then {5,2}.
    static Transform2D make(Vec2 pos, float rotation, Vec2 scale) {
        float c = std::cos(rotation), s = std::sin(rotation);
        Transform2D t;
        t.x = Vec2{c, s} * scale.x;
        t.y = Vec2{-s, c} * scale.y;
        t.origin = pos;
        return t;
    }
    constexpr Vec2 xform(Vec2 p) const { return x * p.x + y * p.y + origin; }
    // Leaves out the origin, for directions and offsets that must not be moved.
    constexpr Vec2 basis_xform(Vec2 p) const { return x * p.x + y * p.y; }
    // The right operand applies first: (a * b).xform(p) equals a.xform(b.xform(p)), so a parent
    // goes on the left of its child.
    constexpr Transform2D operator*(const Transform2D& o) const {
        Transform2D t;
        t.x = basis_xform(o.x);
        t.y = basis_xform(o.y);
        t.origin = xform(o.origin);
        return t;
    }
    Transform2D affine_inverse() const {
        float det = x.x * y.y - y.x * x.y;
        // A basis flattened by a zero scale has no inverse; the factor 0 then gives an all-zero
        // basis rather than infinities.
        float id = det != 0.0f ? 1.0f / det : 0.0f;
        Transform2D t;
        t.x = Vec2{y.y, -x.y} * id;
        t.y = Vec2{-y.x, x.x} * id;
        // Needs the inverted basis, so t.x and t.y must be set before this.
        t.origin = -(t.basis_xform(origin));
        return t;
    }
    // Lengths carry no sign, so a mirrored axis reports a positive scale.
    Vec2 get_scale() const { return {x.length(), y.length()}; }
    float get_rotation() const { return std::atan2(x.y, x.x); }
};

constexpr float PI = 3.14159265358979323846f;

// When lo is greater than hi, lo wins.
inline float clampf(float v, float lo, float hi) {
    return std::max(lo, std::min(hi, v));
}
inline float lerpf(float a, float b, float t) {
    return a + (b - a) * t;
}
// Floored modulo: the result has the sign of b, so a negative phase still wraps into [0, b).
inline float fposmod(float a, float b) {
    float r = std::fmod(a, b);
    // fmod keeps the sign of a: for a = -1, b = 4 it yields -1, and adding b gives 3. An exact 0
    // is left alone so the result never becomes b.
    return (r < 0.0f) != (b < 0.0f) && r != 0.0f ? r + b : r;
}
// Lands exactly on the target once within delta: from 0 to 10 by 3 goes 3, 6, 9, 10.
inline float move_toward(float from, float to, float delta) {
    return std::abs(to - from) <= delta ? to : from + (to > from ? delta : -delta);
}

} // namespace pexo
