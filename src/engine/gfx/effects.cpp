/*
 * Holds fragment shader bodies that use names they do not declare (u_texture, v_uv, v_color,
 * frag_color), so other shader text has to supply these before they compile.
 */
#include "engine/gfx/effects.h"

namespace pexo {

// At radius 0.02 the step is about 0.0067, so the 49 samples reach 0.02 to each side.
const char* const BLUR_SHADER = R"(
uniform float radius = 0.02;
uniform float dim = 0.45;
void main() {
    vec3 sum = vec3(0.0);
    float step_uv = radius / 3.0;
    for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x)
            sum += texture(u_texture, v_uv + vec2(float(x), float(y)) * step_uv).rgb;
    // Opaque under a white modulate; a dimmed or fading group still dims it.
    frag_color = vec4(sum / 49.0 * dim, 1.0) * v_color;
}
)";

// In a corner d is about 0.64 and m about 0.62, so with a clear tint strength 0.32 gives alpha
// near 0.2.
const char* const VIGNETTE_SHADER = R"(
uniform vec4 tint = vec4(0.0, 0.0, 0.0, 0.0);
uniform float strength = 0.32;
void main() {
    vec2 d2 = v_uv - vec2(0.5);
    float d = length(vec2(d2.x, d2.y * 0.8));
    float m = smoothstep(0.35, 0.85, d);
    vec3 col = mix(tint.rgb, vec3(0.0), m);
    float a = max(tint.a, m * strength) * v_color.a;
    frag_color = vec4(col * a, a);
}
)";

// At the defaults the farthest corner has d of about 1.02, well below r, so alpha is 0 everywhere.
const char* const IRIS_SHADER = R"(
uniform float r = 1.5;
uniform vec2 center = vec2(0.5, 0.5);
uniform float aspect = 1.777;
void main() {
    vec2 p = v_uv - center;
    float d = length(vec2(p.x * aspect, p.y));
    // Fully shut at 0: the soft edge would otherwise leave a pinhole open in the centre.
    float outside = r < 0.001 ? 1.0 : smoothstep(r, r + 0.02, d);
    float ring = r < 0.001 ? 0.0 : 0.6 * (1.0 - smoothstep(0.0, 0.03, abs(d - r)));
    vec3 col = mix(vec3(0.05, 0.02, 0.1), vec3(1.0, 0.8, 0.4), ring * (1.0 - outside));
    float a = max(outside, ring) * v_color.a;
    frag_color = vec4(col * a, a);
}
)";

} // namespace pexo
