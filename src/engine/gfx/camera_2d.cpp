/*
 * Turns the node's global position into the view of the world. _target() limits that position,
 * process() moves _smoothed towards it, and screen_center() adds the offset; the transform and the
 * visible rectangle both derive from that centre. Cameras join a group on entering the tree, which
 * is how current() finds them.
 */
#include "engine/gfx/camera_2d.h"

#include <cmath>

#include "engine/app.h"
#include "engine/tree.h"

namespace pexo {

namespace {
constexpr const char* CAMERA_GROUP = "_cameras";
constexpr Vec2 DEFAULT_VIEW{1280.0f, 720.0f};
} // namespace

Camera2D::Camera2D(std::string name) : Node(std::move(name)) {}

void Camera2D::set_limits(float left, float top, float right, float bottom) {
    limit_left = left;
    limit_top = top;
    limit_right = right;
    limit_bottom = bottom;
}

Vec2 Camera2D::view_size() const {
    // Both sides must be positive for the override to count.
    if (_view_override.x > 0 && _view_override.y > 0) return _view_override;
    if (App* app = App::current(); app && app->window().is_open()) return app->window().logical_size();
    return DEFAULT_VIEW;
}

Vec2 Camera2D::_limited(Vec2 c) const {
    Vec2 z{std::max(zoom.x, 1e-4f), std::max(zoom.y, 1e-4f)};
    Vec2 half = view_size() * 0.5f;
    // Zooming in shows less of the world, so the centre may go nearer the limits. A 1280 wide view
    // at zoom 2 has a half width of 320: limits 0 to 1000 allow 320 to 680, and limits 0 to 500
    // give 250.
    half = {half.x / z.x, half.y / z.y};
    auto axis = [](float v, float lo, float hi, float h) {
        if (hi - lo < 2.0f * h) return (lo + hi) * 0.5f;
        return clampf(v, lo + h, hi - h);
    };
    return {axis(c.x, limit_left, limit_right, half.x), axis(c.y, limit_top, limit_bottom, half.y)};
}

Vec2 Camera2D::_target() const {
    return _limited(global_position());
}

void Camera2D::reset_smoothing() {
    _smoothed = _target();
}

void Camera2D::enter_tree() {
    add_to_group(CAMERA_GROUP);
    // Without this the view would glide in from a stale position.
    reset_smoothing();
}

void Camera2D::exit_tree() {
    remove_from_group(CAMERA_GROUP);
}

void Camera2D::process(float dt) {
    if (!position_smoothing_enabled) {
        _smoothed = _target();
        return;
    }
    // Independent of the frame rate: at speed 5, one step of 0.1 s closes about 39% of the
    // distance, as do two of 0.05 s.
    float k = 1.0f - std::exp(-std::max(position_smoothing_speed, 0.0f) * std::max(dt, 0.0f));
    _smoothed = _smoothed.lerp(_target(), k);
}

Vec2 Camera2D::screen_center() const {
    // Without smoothing the view follows at once, even before the next step.
    // The offset comes after the limits, so a shake still shows at the edge of a level.
    return (position_smoothing_enabled ? _smoothed : _target()) + offset;
}

Transform2D Camera2D::view_transform() const {
    Vec2 c = screen_center();
    Transform2D t;
    t.x = {zoom.x, 0};
    t.y = {0, zoom.y};
    // Puts the centre mid-screen: for x 100, zoom 2 and width 1280 the origin is 440, and 100 * 2
    // + 440 = 640.
    t.origin = view_size() * 0.5f - Vec2{c.x * zoom.x, c.y * zoom.y};
    return t;
}

Rect2 Camera2D::visible_rect() const {
    Vec2 s = view_size();
    Vec2 size{s.x / std::max(zoom.x, 1e-4f), s.y / std::max(zoom.y, 1e-4f)};
    return {screen_center() - size * 0.5f, size};
}

// The camera remains owned by the tree; hidden or disabled ones are passed over.
Camera2D* Camera2D::current(const Tree& tree) {
    for (Node* n : tree.nodes_in_group(CAMERA_GROUP)) {
        auto* c = dynamic_cast<Camera2D*>(n);
        if (c && c->enabled && c->is_visible_in_tree()) return c;
    }
    return nullptr;
}

} // namespace pexo
