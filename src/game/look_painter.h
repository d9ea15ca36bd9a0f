#pragma once
// The few drawing calls the world objects' looks use, behind one small interface: the canvas in the
// game, a recorder in tests that checks what a look draws without reading pixels.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace pexo {

class Canvas;
class Texture;

class LookPainter {
public:
    virtual ~LookPainter() = default;
    virtual void picture(const std::shared_ptr<Texture>& tex, Rect2 dst, Color c, bool flip_h = false) = 0;
    virtual void rect(Rect2 r, Color c) = 0;
    virtual void frame(Rect2 r, Color c, float width) = 0;
    virtual void circle(Vec2 centre, float radius, Color c) = 0;
    virtual void ring(Vec2 centre, float radius, float width, Color c) = 0;
    virtual void line(Vec2 a, Vec2 b, Color c, float width) = 0;
    virtual void polygon(const std::vector<Vec2>& pts, Color c) = 0;
    // One line of text in the default font, its left end at x and its baseline at y.
    virtual void text(std::string_view s, Vec2 baseline_left, int size, Color c) = 0;
    virtual float text_width(std::string_view s, int size) = 0;
};

class CanvasPainter : public LookPainter {
public:
    static constexpr const char* FONT = "assets/fonts/DejaVuSans-Bold.ttf";

    explicit CanvasPainter(Canvas& canvas) : canvas_(canvas) {}
    void picture(const std::shared_ptr<Texture>& tex, Rect2 dst, Color c, bool flip_h = false) override;
    void rect(Rect2 r, Color c) override;
    void frame(Rect2 r, Color c, float width) override;
    void circle(Vec2 centre, float radius, Color c) override;
    void ring(Vec2 centre, float radius, float width, Color c) override;
    void line(Vec2 a, Vec2 b, Color c, float width) override;
    void polygon(const std::vector<Vec2>& pts, Color c) override;
    void text(std::string_view s, Vec2 baseline_left, int size, Color c) override;
    float text_width(std::string_view s, int size) override;

private:
    Canvas& canvas_;
};

} // namespace pexo
