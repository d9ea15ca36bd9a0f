#pragma once
// The 2D camera the world is seen through: follows its own global position (usually as a child of what it
// watches), with an offset, zoom, limits and optional position smoothing.

#include <string>

#include "engine/math.h"
#include "engine/node.h"

namespace pexo {

class Tree;

class Camera2D : public Node {
public:
    static constexpr float NO_LIMIT = 10000000.0f;

    explicit Camera2D(std::string name = "Camera2D");

    // The first enabled camera in the tree is the one the world is drawn through.
    bool enabled = true;
    // Shifts the view after smoothing and limits (shake, look-ahead), in world units.
    Vec2 offset;
    // Above 1 magnifies.
    Vec2 zoom{1.0f, 1.0f};
    // The view never shows anything outside these; a span narrower than the view centres on it.
    float limit_left = -NO_LIMIT, limit_top = -NO_LIMIT, limit_right = NO_LIMIT, limit_bottom = NO_LIMIT;
    bool position_smoothing_enabled = false;
    // Fraction of the remaining distance closed per second (times dt), as an exponential follow.
    float position_smoothing_speed = 5.0f;

    void set_limits(float left, float top, float right, float bottom);
    // Jumps straight to the followed position (after a teleport or a scene start).
    void reset_smoothing();
    // The world point in the middle of the screen: the followed position smoothed and limited, plus offset.
    Vec2 screen_center() const;
    // World units to screen units.
    Transform2D view_transform() const;
    Vec2 world_to_screen(Vec2 world) const { return view_transform().xform(world); }
    // The logical viewport (720 high, by the window's aspect); 1280 x 720 without a window unless set.
    Vec2 view_size() const;
    void set_view_size(Vec2 s) { _view_override = s; }
    // The world rectangle on screen.
    Rect2 visible_rect() const;

    static Camera2D* current(const Tree& tree);

    void enter_tree() override;
    void exit_tree() override;
    void process(float dt) override;

private:
    Vec2 _limited(Vec2 center) const;
    Vec2 _target() const;

    Vec2 _smoothed;
    Vec2 _view_override;
};

} // namespace pexo
