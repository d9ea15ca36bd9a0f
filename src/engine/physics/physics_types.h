#pragma once
// Value types shared by the physics world: handles, shapes, contacts and ray hits.

#include <cstdint>

#include "engine/math.h"

namespace pexo::physics {

// A weak reference into the world. A freed object bumps its slot's generation, so an old handle
// stops resolving instead of pointing at whatever reuses the slot.
template <class Tag> struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0; // 0 = no object

    constexpr bool is_null() const { return generation == 0; }
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(const Handle&) const = default;
};

struct BodyTag;
struct AreaTag;
using BodyId = Handle<BodyTag>;
using AreaId = Handle<AreaTag>;

enum class BodyKind : uint8_t { STATIC, PLATFORM, CHARACTER };

// Who owns a body or area, for the developer overlay's colours.
enum class OwnerKind : uint8_t { OTHER, PARTY_MEMBER, TRIGGER_AREA };

enum class ShapeType : uint8_t { RECT, TRIANGLE, CIRCLE };

// A collision shape in its owner's local space. Bodies take rectangles and triangles; areas also take
// circles. A one-way shape blocks only motion against its normal (see World).
struct Shape {
    ShapeType type = ShapeType::RECT;
    Rect2 rect;
    Vec2 points[3];
    Vec2 center;
    float radius = 0.0f;
    Vec2 one_way_normal; // zero = solid from every side
    float one_way_margin = 0.0f;
    bool enabled = true;

    static Shape make_rect(Rect2 r) {
        Shape s;
        s.rect = r;
        return s;
    }
    static Shape make_triangle(Vec2 a, Vec2 b, Vec2 c) {
        Shape s;
        s.type = ShapeType::TRIANGLE;
        s.points[0] = a;
        s.points[1] = b;
        s.points[2] = c;
        return s;
    }
    static Shape make_circle(Vec2 c, float r) {
        Shape s;
        s.type = ShapeType::CIRCLE;
        s.center = c;
        s.radius = r;
        return s;
    }
    Shape one_way(Vec2 normal, float margin) const {
        Shape s = *this;
        s.one_way_normal = normal.normalized();
        s.one_way_margin = margin;
        return s;
    }
    Shape disabled() const {
        Shape s = *this;
        s.enabled = false;
        return s;
    }
    bool is_one_way() const { return one_way_normal.x != 0.0f || one_way_normal.y != 0.0f; }
};

// Inputs of a character body's move.
struct CharacterParams {
    float floor_max_angle = 50.0f * PI / 180.0f; // radians from up
    float snap_length = 1.0f;                    // px
};

// One collision of a move: normal points out of the collider toward the mover.
struct Contact {
    BodyId body;
    Vec2 normal;
    Vec2 point;
};

struct RayHit {
    Vec2 point;
    Vec2 normal; // zero for a ray that starts inside a solid shape
    BodyId body;
};

} // namespace pexo::physics
