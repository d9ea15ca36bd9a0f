// The camera's view: limits, offset, zoom and smoothing (no GL needed).
#include "engine/gfx/camera_2d.h"

#include <gtest/gtest.h>

namespace pexo {
namespace {

struct LimitCase {
    const char* name;
    Vec2 pos;
    Vec2 zoom;
    float left, top, right, bottom;
    Vec2 expect;
};

class CameraLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(CameraLimitTest, KeepsTheViewInsideItsLimits) {
    const LimitCase& c = GetParam();
    Camera2D cam;
    cam.set_view_size({1280, 720});
    cam.position = c.pos;
    cam.zoom = c.zoom;
    cam.set_limits(c.left, c.top, c.right, c.bottom);
    Vec2 got = cam.screen_center();
    EXPECT_NEAR(got.x, c.expect.x, 1e-3);
    EXPECT_NEAR(got.y, c.expect.y, 1e-3);
    // The world point at the centre lands at the middle of the screen.
    Vec2 s = cam.world_to_screen(got);
    EXPECT_NEAR(s.x, 640, 1e-3);
    EXPECT_NEAR(s.y, 360, 1e-3);
}

constexpr float BIG = Camera2D::NO_LIMIT;

INSTANTIATE_TEST_SUITE_P(
    Table, CameraLimitTest,
    ::testing::Values(LimitCase{"inside", {2000, 1000}, {1, 1}, 0, 0, 4000, 2000, {2000, 1000}},
                      LimitCase{"left_edge", {100, 1000}, {1, 1}, 0, 0, 4000, 2000, {640, 1000}},
                      LimitCase{"right_edge", {3900, 1000}, {1, 1}, 0, 0, 4000, 2000, {3360, 1000}},
                      LimitCase{"top", {2000, -50}, {1, 1}, 0, 0, 4000, 1400, {2000, 360}},
                      LimitCase{"bottom", {2000, 1300}, {1, 1}, 0, 0, 4000, 1400, {2000, 1040}},
                      LimitCase{"shorter_than_view", {2000, 900}, {1, 1}, 0, 0, 4000, 704, {2000, 352}},
                      // A level narrower than the screen is centred, never shows past both edges.
                      LimitCase{"narrower_than_view", {50, 300}, {1, 1}, 0, 0, 800, 2000, {400, 360}},
                      // Zoom 2 sees half as much, so it may come twice as close to an edge.
                      LimitCase{"zoomed_in", {100, 1000}, {2, 2}, 0, 0, 4000, 2000, {320, 1000}},
                      LimitCase{"zoomed_out", {1000, 1000}, {0.5f, 0.5f}, 0, 0, 4000, 2000, {1280, 1000}},
                      LimitCase{"no_limits", {-5000, 9000}, {1, 1}, -BIG, -BIG, BIG, BIG, {-5000, 9000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, OffsetAndZoomShapeTheView) {
    Camera2D cam;
    cam.set_view_size({1280, 720});
    cam.position = {1000, 500};
    cam.offset = {200, -100};
    cam.zoom = {2, 2};
    EXPECT_EQ(cam.screen_center(), (Vec2{1200, 400}));
    // A point 10 units right of the centre is 20 screen units right of the middle.
    Vec2 s = cam.world_to_screen({1210, 400});
    EXPECT_NEAR(s.x, 660, 1e-3);
    Rect2 v = cam.visible_rect();
    EXPECT_NEAR(v.size.x, 640, 1e-3);
    EXPECT_NEAR(v.pos.y, 400 - 180, 1e-3);
}

TEST(CameraTest, OffsetStillShakesTheViewAtALimit) {
    Camera2D cam;
    cam.set_view_size({1280, 720});
    cam.set_limits(0, 0, 4000, 720);
    cam.position = {100, 300};
    cam.offset = {-6, 4};
    EXPECT_EQ(cam.screen_center(), (Vec2{634, 364}));
}

TEST(CameraTest, FollowsItsParent) {
    Node parent;
    auto* cam = parent.add<Camera2D>();
    cam->set_view_size({1280, 720});
    parent.position = {3000, 1200};
    cam->position = {10, 0};
    EXPECT_EQ(cam->screen_center(), (Vec2{3010, 1200}));
}

TEST(CameraTest, SmoothingClosesInAndResetJumps) {
    Camera2D cam;
    cam.set_view_size({1280, 720});
    cam.position_smoothing_enabled = true;
    cam.position_smoothing_speed = 5;
    cam.position = {0, 0};
    cam.reset_smoothing();
    cam.position = {1000, 0};
    cam.process(1.0f / 60);
    float first = cam.screen_center().x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 200);
    for (int i = 0; i < 300; ++i)
        cam.process(1.0f / 60);
    EXPECT_NEAR(cam.screen_center().x, 1000, 0.5);
    cam.position = {-4000, 0};
    cam.reset_smoothing();
    EXPECT_EQ(cam.screen_center().x, -4000);
    // Smoothing toward a target beyond the limits stops at the limit.
    cam.set_limits(-1000, -BIG, 1000, BIG);
    cam.reset_smoothing();
    EXPECT_EQ(cam.screen_center().x, -1000 + 640);
}

} // namespace
} // namespace pexo
