#pragma once
// Narrow phase: world-space convex shapes (rectangles and triangles) against a moving axis-aligned box,
// a point ray or a circle. Every test is separating-axis on the box axes plus the shape's edge normals.

#include <cstdint>

#include "engine/math.h"
#include "engine/physics/physics_types.h"

namespace pexo::physics {

struct Convex {
    static constexpr int MAX_AXES = 5;

    Vec2 verts[4];
    uint8_t vert_count = 0;
    Vec2 axes[MAX_AXES];
    float lo[MAX_AXES] = {}; // the shape's projection on each axis
    float hi[MAX_AXES] = {};
    uint8_t axis_count = 0;
    Rect2 bounds;

    static Convex from_rect(const Rect2& r);
    static Convex from_triangle(Vec2 a, Vec2 b, Vec2 c);
    // A body shape (rectangle or triangle) placed at `origin`.
    static Convex from_shape(const Shape& s, Vec2 origin);

    // Upper end of the shape along `n` (the solid face of a one-way shape).
    float face(Vec2 n) const;
};

// The mover's interval on an axis.
struct Span {
    float lo;
    float hi;
};
Span project(const Rect2& box, Vec2 axis);

struct Sweep {
    float t_enter = 0.0f; // in units of the motion; negative when already inside
    float t_exit = 0.0f;
    Vec2 normal;           // axis of entry, pointing toward the mover
    float approach = 0.0f; // |motion . normal|
};

// Sweeps `box` by `motion` against `s`, with both shrunk by `slop` so that touching or a hair of overlap
// counts as apart. False when the paths never overlap.
bool sweep(const Rect2& box, Vec2 motion, const Convex& s, float slop, Sweep& out);

// Overlap deeper than `slop` on every axis; `push` gets the shortest way out (length = depth).
bool overlap(const Rect2& box, const Convex& s, float slop, Vec2* push = nullptr);

bool overlap(const Convex& a, const Convex& b);
bool overlap_circle(Vec2 center, float radius, const Convex& s);

} // namespace pexo::physics
