/*
 * Turns sorted colour stops into single colours and whole textures. Both texture methods hand
 * build() a function from pixel position to offset; build() runs the offset through sample() and
 * packs the result as RGBA bytes. sample() needs the stops in rising offset order, which the
 * constructor and add_point() keep.
 */
#include "engine/gfx/gradient.h"

#include <algorithm>
#include <cmath>

namespace pexo {

namespace {
// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128 and 1.0 gives 255.
uint8_t byte(float v) {
    return uint8_t(clampf(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

template <class F> std::shared_ptr<Texture> build(int w, int h, const Gradient& g, F offset_at) {
    if (w <= 0 || h <= 0) return nullptr;
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = g.sample(offset_at((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h)));
            uint8_t* p = px.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(c.a);
        }
    return Texture::from_pixels(w, h, px.data());
}
} // namespace

Gradient::Gradient(std::vector<std::pair<float, Color>> stops) : _stops(std::move(stops)) {
    std::stable_sort(_stops.begin(), _stops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void Gradient::add_point(float offset, Color c) {
    // The new stop goes after those of equal offset, so two stops at one offset form a hard edge
    // in the order they were added.
    auto it = std::upper_bound(_stops.begin(), _stops.end(), offset,
                               [](float o, const auto& s) { return o < s.first; });
    _stops.insert(it, {offset, c});
}

Color Gradient::sample(float t) const {
    if (_stops.empty()) return Color{};
    if (t <= _stops.front().first) return _stops.front().second;
    if (t >= _stops.back().first) return _stops.back().second;
    for (size_t i = 1; i < _stops.size(); ++i) {
        const auto& [o1, c1] = _stops[i];
        if (t > o1) continue;
        // Here o0 < t <= o1. With stops at 0, 0.5 and 1, t = 0.75 ends at i = 2 and mixes halfway:
        // (0.75 - 0.5) / 0.5.
        const auto& [o0, c0] = _stops[i - 1];
        float span = o1 - o0;
        return span <= 0 ? c1 : c0.lerp(c1, (t - o0) / span);
    }
    return _stops.back().second;
}

std::shared_ptr<Texture> Gradient::linear_texture(int w, int h, Vec2 from, Vec2 to) const {
    Vec2 d = to - from;
    // The floor avoids a division by zero when both points coincide; the offset is then 0 for the
    // whole picture.
    float len2 = std::max(d.length_squared(), 1e-8f);
    return build(w, h, *this, [&](float u, float v) { return (Vec2{u, v} - from).dot(d) / len2; });
}

std::shared_ptr<Texture> Gradient::radial_texture(int w, int h, Vec2 center, float radius) const {
    float r = std::max(radius, 1e-6f);
    return build(w, h, *this, [&](float u, float v) { return (Vec2{u, v} - center).length() / r; });
}

} // namespace pexo
