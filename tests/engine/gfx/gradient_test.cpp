// Gradient stops and the pictures built from them.
#include "engine/gfx/gradient.h"

#include "gl_fixture.h"

namespace pexo::test {
namespace {

// The stops go to Gradient in the order written here, sorted or not, and the name becomes the
// suffix of the test's name, so it must be unique within the table.
struct SampleCase {
    const char* name;
    std::vector<std::pair<float, Color>> stops;
    float t;
    Color expect;
};

class GradientSampleTest : public ::testing::TestWithParam<SampleCase> {};

// The result is a straight mix of the two stops around t. At t 0.25 between red at 0 and blue at 1
// that is 0.75 red and 0.25 blue.
TEST_P(GradientSampleTest, Samples) {
    const SampleCase& c = GetParam();
    Color got = Gradient(c.stops).sample(c.t);
    EXPECT_NEAR(got.r, c.expect.r, 1e-4);
    EXPECT_NEAR(got.g, c.expect.g, 1e-4);
    EXPECT_NEAR(got.b, c.expect.b, 1e-4);
    EXPECT_NEAR(got.a, c.expect.a, 1e-4);
}

// CLEAR is white with zero alpha, so the fade from RED shows that colour and alpha are mixed
// separately: halfway gives {1, 0.5, 0.5, 0.5}.
const Color RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1}, CLEAR{1, 1, 1, 0};

INSTANTIATE_TEST_SUITE_P(
    Table, GradientSampleTest,
    ::testing::Values(SampleCase{"no_stops_white", {}, 0.3f, {1, 1, 1, 1}},
                      SampleCase{"one_stop_everywhere", {{0.5f, RED}}, 0.9f, RED},
                      SampleCase{"midway", {{0, RED}, {1, BLUE}}, 0.25f, {0.75f, 0, 0.25f, 1}},
                      SampleCase{"before_first", {{0.2f, RED}, {1, BLUE}}, 0.0f, RED},
                      SampleCase{"after_last", {{0, RED}, {0.6f, BLUE}}, 1.0f, BLUE},
                      // Given out of order, stops are sorted.
                      SampleCase{"unsorted", {{1, BLUE}, {0, RED}}, 0.5f, {0.5f, 0, 0.5f, 1}},
                      SampleCase{"fade_out", {{0, RED}, {1, CLEAR}}, 0.5f, {1, 0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

class GradientTextureTest : public GlTest {};

TEST_F(GradientTextureTest, LinearRunsAlongItsLineRadialFromItsCentre) {
    Gradient g = Gradient::two(RED, BLUE);
    Canvas& cv = begin(64, 32);
    cv.draw_texture(g.linear_texture(32, 32, {0, 0}, {0, 1}), {0, 0}); // top to bottom
    // Placed beside the linear picture, so its centre lies at (48, 16) on the target.
    cv.draw_texture(g.radial_texture(32, 32), {32, 0});
    finish();
    EXPECT_GT(at(16, 0).r, 240);
    EXPECT_GT(at(16, 31).b, 240);
    EXPECT_NEAR(at(0, 16).r, at(31, 16).r, 1); // constant across
    EXPECT_GT(at(48, 16).r, 240);              // centre
    EXPECT_GT(at(32, 16).b, 240);              // the edge at radius 0.5
    // Both probes are 8 px from that centre, one above it and one to its left.
    EXPECT_NEAR(at(48, 8).b, at(40, 16).b, 2); // same distance, same colour
}

} // namespace
} // namespace pexo::test
