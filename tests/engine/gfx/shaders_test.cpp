// Pixel probes of the game's shaders on headless renders.
#include <cmath>

#include "engine/gfx/effects.h"
#include "engine/gfx/material.h"
#include "gl_fixture.h"

namespace pexo::test {
namespace {

// All three parts run from 0 to 1. Hue is a fraction of a full turn, not degrees, so it compares
// directly with the "center" and "target" values handed to the outfit shader.
struct Hsv {
    float h, s, v;
};

// Converts a pixel read back as bytes. The hue is found in sixths of a turn from whichever channel
// is largest, then divided by 6: pure blue gives (0 - 0) / 1 + 4 = 4, so 0.667.
Hsv to_hsv(Rgba c) {
    float r = c.r / 255.f, g = c.g / 255.f, b = c.b / 255.f;
    float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    float h = 0;
    // A grey has no spread between its channels, so the division is skipped and its hue stays 0.
    if (d > 0) {
        // With red largest, g - b can be negative. Adding 6 before the fmod keeps the hue in
        // range: (1, 0, 0.5) gives -0.5, then 5.5, then 0.917.
        if (mx == r)
            h = std::fmod((g - b) / d + 6.f, 6.f);
        else if (mx == g)
            h = (b - r) / d + 2.f;
        else
            h = (r - g) / d + 4.f;
    }
    // Black has no largest channel to divide by, so its saturation is set to 0.
    return {h / 6.f, mx > 0 ? d / mx : 0, mx};
}

// The inverse of to_hsv, without branches: each channel is the same trapezoid curve read at
// another offset. For h 0, s 1, v 1, f(5) takes nothing away and gives 1, while f(3) and f(1) take
// all of v and give 0, which is red. Alpha is always 1.
Color from_hsv(float h, float s, float v) {
    auto f = [&](float n) {
        float k = std::fmod(n + h * 6.f, 6.f);
        return v - v * s * std::max(0.f, std::min({k, 4.f - k, 1.f}));
    };
    return {f(5), f(3), f(1), 1};
}

// Hue is a circle, so the shorter way round counts: 0.98 and 0.02 differ by 0.96 directly but by
// 0.04 across zero. Both hues must lie in 0 to 1, as a larger difference would come out negative
// and pass a "less than" check.
float hue_distance(float a, float b) {
    float d = std::fabs(a - b);
    return std::min(d, 1.f - d);
}

class ShaderTest : public GlTest {};

struct OutfitCase {
    const char* name;
    float center, width, min_sat; // the kind's clothing band
    // The colour drawn, as hue, saturation and value.
    float pixel_h, pixel_s, pixel_v;
    // The hue to move to and the factors on saturation and value. A negative target is expected to
    // leave the pixel alone.
    float target, sat_mul, val_mul;
    // Picks the check: the pixel takes the target hue, or it comes out as it went in.
    bool moves;
};

// GlTest is already the fixture base, so only the parameter interface is mixed in. TestWithParam
// would bring in a second ::testing::Test base.
class OutfitShaderTest : public GlTest, public ::testing::WithParamInterface<OutfitCase> {};

// Draws one flat pixel colour through the outfit shader and checks where its hue lands.
TEST_P(OutfitShaderTest, RecoloursOnlyTheBand) {
    const OutfitCase& c = GetParam();
    auto shader = Shader::load("assets/shaders/outfit");
    ASSERT_TRUE(shader);
    Material m(shader);
    m.set_param("center", c.center);
    m.set_param("width", c.width);
    m.set_param("min_sat", c.min_sat);
    m.set_param("target", c.target);
    m.set_param("sat_mul", c.sat_mul);
    m.set_param("val_mul", c.val_mul);
    Color in = from_hsv(c.pixel_h, c.pixel_s, c.pixel_v);
    Canvas& cv = begin(8, 8);
    cv.set_material(&m);
    // The texture is one flat colour, so stretching it from 4 to 8 pixels cannot change what the
    // middle probe reads.
    cv.draw_texture_rect(flat_texture(4, 4, in), Rect2(0, 0, 8, 8));
    finish();
    Rgba px = at(4, 4);
    EXPECT_EQ(px.a, 255);
    Hsv out = to_hsv(px);
    if (c.moves) {
        // The tolerances leave room for rounding to bytes. For "in_band" the expected value is 0.9
        // * 0.75 = 0.675.
        EXPECT_LT(hue_distance(out.h, c.target), 0.01f);
        EXPECT_NEAR(out.s, std::min(1.f, c.pixel_s * c.sat_mul), 0.02f);
        EXPECT_NEAR(out.v, std::min(1.f, c.pixel_v * c.val_mul), 0.02f);
    } else {
        // An untouched pixel is compared channel by channel, which is stricter than going through
        // HSV; 1.5 allows for byte rounding.
        EXPECT_NEAR(px.r, in.r * 255, 1.5);
        EXPECT_NEAR(px.g, in.g * 255, 1.5);
        EXPECT_NEAR(px.b, in.b * 255, 1.5);
    }
}

// Each "false" row breaks one condition. Hue 0.5 is 0.43 from the centre 0.93, beyond the width
// 0.07, and saturation 0.2 is under the minimum 0.3. In the wrapping row, 0.02 is only 0.03 from
// 0.99 around the circle.
INSTANTIATE_TEST_SUITE_P(
    Bands, OutfitShaderTest,
    ::testing::Values(
        // orig band 0.93 +- 0.07 to the midnight outfit (0.7, 1.0, 0.75)
        OutfitCase{"in_band", 0.93f, 0.07f, 0.3f, 0.93f, 0.8f, 0.9f, 0.7f, 1.0f, 0.75f, true},
        OutfitCase{"outside_hue", 0.93f, 0.07f, 0.3f, 0.5f, 0.8f, 0.9f, 0.7f, 1.0f, 0.75f, false},
        OutfitCase{"below_min_sat", 0.93f, 0.07f, 0.3f, 0.93f, 0.2f, 0.9f, 0.7f, 1.0f, 0.75f, false},
        // sport band 0.99 +- 0.05 reaches past 0: hue 0.02 is clothing
        OutfitCase{"band_wraps_past_zero", 0.99f, 0.05f, 0.45f, 0.02f, 0.9f, 0.8f, 0.55f, 1.0f, 1.0f, true},
        OutfitCase{"target_minus_one_keeps", 0.93f, 0.07f, 0.3f, 0.93f, 0.8f, 0.9f, -1.0f, 1.0f, 1.0f, false},
        // goldglanz brightens: value is scaled up and clamped
        OutfitCase{"val_mul_above_one", 0.115f, 0.035f, 0.8f, 0.115f, 0.9f, 0.6f, 0.13f, 1.0f, 1.1f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// No parameter is set here, so the shader runs on its defaults alone.
TEST_F(ShaderTest, OutfitDefaultsLeaveThePicture) {
    Material m(Shader::load("assets/shaders/outfit"));
    Canvas& cv = begin(4, 4);
    cv.set_material(&m);
    cv.draw_texture_rect(flat_texture(2, 2, {0.9f, 0.1f, 0.4f, 1}), Rect2(0, 0, 4, 4));
    finish();
    Rgba px = at(2, 2);
    // 0.9, 0.1 and 0.4 times 255, rounded.
    EXPECT_NEAR(px.r, 230, 1.5);
    EXPECT_NEAR(px.g, 26, 1.5);
    EXPECT_NEAR(px.b, 102, 1.5);
}

TEST_F(ShaderTest, RoundPortraitIsClearOutsideAndRingColouredOnTheRing) {
    auto shader = Shader::load("assets/shaders/round_portrait");
    ASSERT_TRUE(shader);
    Material m(shader);
    m.set_param("ring", Color{1, 0.45f, 0.85f, 1});
    m.set_param("ring_w", 0.1f);
    Canvas& cv = begin(100, 100);
    cv.set_material(&m);
    cv.draw_texture_rect(flat_texture(8, 8, {0, 0, 1, 1}), Rect2(0, 0, 100, 100));
    // The probe at (12, 12) is the tight one: it is about 53 pixels from the centre, just past the
    // radius of 50.
    finish();
    // Corners lie outside the circle.
    for (auto [x, y] : {std::pair{1, 1}, {98, 1}, {1, 98}, {98, 98}, {12, 12}})
        EXPECT_EQ(at(x, y).a, 0);
    // Radius 50, ring from 45 to 50: probe at 47.5 from the centre.
    Rgba ring = at(50 + 47, 50);
    EXPECT_NEAR(ring.r, 255, 3);
    EXPECT_NEAR(ring.g, 115, 3);
    EXPECT_NEAR(ring.b, 217, 3);
    EXPECT_EQ(ring.a, 255);
    Rgba centre = at(50, 50);
    EXPECT_EQ(centre.b, 255);
    EXPECT_EQ(centre.r, 0);
}

TEST_F(ShaderTest, BlurOfAFlatColourIsDimmedAndOpaque) {
    auto shader = Shader::from_source(BLUR_SHADER, "blur");
    ASSERT_TRUE(shader);
    Material m(shader);
    Canvas& cv = begin(32, 32);
    cv.set_material(&m);
    // Edge samples clamp to the picture, so the corners match the centre.
    cv.draw_texture_rect(flat_texture(16, 16, {0.8f, 0.6f, 0.4f, 1}), Rect2(0, 0, 32, 32));
    finish();
    for (auto [x, y] : {std::pair{16, 16}, {0, 0}, {31, 31}}) {
        Rgba px = at(x, y);
        // The blur dims to 0.45 of the colour, so red is 0.8 * 0.45 * 255, about 92. Alpha is not
        // dimmed.
        EXPECT_NEAR(px.r, 0.8 * 0.45 * 255, 1.5);
        EXPECT_NEAR(px.g, 0.6 * 0.45 * 255, 1.5);
        EXPECT_NEAR(px.b, 0.4 * 0.45 * 255, 1.5);
        EXPECT_EQ(px.a, 255);
    }
}

// Both rectangles share one material, and its tint changes between the two draws. If the values
// were read only when the batch is sent off, both halves would come out blue.
TEST_F(ShaderTest, ABatchKeepsTheMaterialValuesItWasDrawnWith) {
    auto shader =
        Shader::from_source("uniform vec4 tint;\nvoid main() { frag_color = premul(tint); }", "tint");
    ASSERT_TRUE(shader);
    Material m(shader);
    m.set_param("tint", Color{1, 0, 0, 1});
    Canvas& cv = begin(8, 4);
    cv.set_material(&m);
    // The shader writes only its tint, so the colour passed here has no effect.
    cv.draw_rect(Rect2(0, 0, 4, 4), Color{});
    m.set_param("tint", Color{0, 0, 1, 1}); // before the first rectangle reached the screen
    cv.draw_rect(Rect2(4, 0, 4, 4), Color{});
    finish();
    EXPECT_EQ(at(1, 1).r, 255);
    EXPECT_EQ(at(1, 1).b, 0);
    EXPECT_EQ(at(6, 1).b, 255);
}

TEST_F(ShaderTest, BlurFollowsTheModulate) {
    Material m(Shader::from_source(BLUR_SHADER, "blur"));
    Canvas& cv = begin(8, 8);
    cv.set_material(&m);
    cv.set_modulate({0.5f, 0.5f, 0.5f, 1});
    cv.draw_texture_rect(flat_texture(4, 4, {1, 1, 1, 1}), Rect2(0, 0, 8, 8));
    finish();
    // The dimming and the modulate multiply: 0.45 * 0.5 * 255 is about 57.
    EXPECT_NEAR(at(4, 4).r, 0.45 * 0.5 * 255, 1.5);
    EXPECT_EQ(at(4, 4).a, 255);
}

// Both failures, text that does not compile and a missing file, are reported as a null shader. The
// other tests check for that before building a material.
TEST_F(ShaderTest, BrokenShaderTextGivesNull) {
    EXPECT_FALSE(Shader::from_source("void main() { frag_color = nonsense; }", "broken"));
    EXPECT_FALSE(Shader::load("assets/shaders/does_not_exist"));
}

TEST_F(ShaderTest, VignetteTintsTheCentreAndDarkensTheCorners) {
    Material m(Shader::from_source(VIGNETTE_SHADER, "vignette"));
    m.set_param("tint", Color{0.15f, 0.05f, 0.3f, 0.12f});
    m.set_param("strength", 0.5f);
    // A white background lets both the tint and the darkening show in the red channel.
    Canvas& cv = begin(160, 90, {1, 1, 1, 1});
    cv.set_material(&m);
    cv.draw_rect(Rect2(0, 0, 160, 90), Color{});
    finish();
    // Centre: white under 12 % of the tint.
    Rgba c = at(80, 45);
    EXPECT_NEAR(c.r, (0.88 + 0.12 * 0.15) * 255, 2);
    EXPECT_NEAR(c.b, (0.88 + 0.12 * 0.3) * 255, 2);
    // Corner (d about 0.64): darker than the centre, never fully black.
    Rgba k = at(0, 0);
    // The centre's red is about 229, so the corner must fall below about 189 yet stay above 100.
    EXPECT_LT(k.r, c.r - 40);
    EXPECT_GT(k.r, 100);
}

TEST_F(ShaderTest, IrisOpenShowsThePictureAndClosedCoversIt) {
    Material m(Shader::from_source(IRIS_SHADER, "iris"));
    m.set_param("aspect", 160.f / 90.f);
    Canvas& cv = begin(160, 90, {0, 1, 0, 1});
    cv.set_material(&m);
    m.set_param("r", 0.3f);
    cv.set_material(&m);
    cv.draw_rect(Rect2(0, 0, 160, 90), Color{});
    finish();
    EXPECT_EQ(at(80, 45).g, 255); // inside the circle
    Rgba out = at(2, 2);
    EXPECT_NEAR(out.r, 0.05 * 255, 2);
    EXPECT_NEAR(out.b, 0.1 * 255, 2);
    EXPECT_EQ(out.a, 255);
    // On the edge the golden ring shows (red, which neither the picture nor the outside has much of).
    Rgba edge = at(80, 45 - int(0.3 * 90));
    // The radius is measured in picture heights: 0.3 * 90 = 27 rows above the centre is row 18.
    // The 50 lies well above the red outside, about 13, and the 0 of the green picture.
    EXPECT_GT(edge.r, 50);

    // A second picture with the same material, now at radius 0.
    Canvas& cv2 = begin(160, 90, {0, 1, 0, 1});
    m.set_param("r", 0.0f);
    cv2.set_material(&m);
    cv2.draw_rect(Rect2(0, 0, 160, 90), Color{});
    finish();
    EXPECT_NEAR(at(80, 45).r, 0.05 * 255, 2); // closed, and no ring at the centre
    // The green background must be hidden even at the centre pixel.
    EXPECT_LT(at(80, 45).g, 10);
}

} // namespace
} // namespace pexo::test
