#pragma once
// Full-screen and picture effects used across the game, kept as shader text.

namespace pexo {

// 7 x 7 box blur of the picture, samples `radius` / 3 apart in texture coordinates, darkened by `dim` and
// drawn fully opaque. Uniforms: radius (0.02), dim (0.45).
extern const char* const BLUR_SHADER;

// Colour grade: a faint tint over the whole rectangle that darkens smoothly toward its edges.
// Uniforms: tint (colour with alpha), strength (0.32).
extern const char* const VIGNETTE_SHADER;

// Circle transition: the picture shows through a circle of radius r (in screen heights) around center,
// dark violet outside with a thin golden edge. Uniforms: r (1.5), center (0.5, 0.5), aspect (1.777).
extern const char* const IRIS_SHADER;

} // namespace pexo
