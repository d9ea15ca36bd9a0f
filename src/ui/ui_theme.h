#pragma once
// The shared look of every screen: palette, screen theme, labels, panel styles and the
// generated round button pictures. Stateless: every call builds new objects.

#include "engine/math.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

#include <memory>
#include <string>
#include <vector>

namespace pexo {

class Button;
class Label;
class Texture;
struct UiEvent;

class UITheme {
public:
    static constexpr Color PINK{0.93f, 0.3f, 0.62f};
    static constexpr Color LAVENDER{0.8f, 0.68f, 1.0f};
    static constexpr Color CYAN{0.4f, 0.92f, 1.0f};
    static constexpr Color NIGHT{0.07f, 0.035f, 0.15f};

    // A plain RGBA picture in straight alpha, row by row from the top.
    struct Pixels {
        int w = 0, h = 0;
        std::vector<Color> px;
        const Color& at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
    };

    // Colour operations; alpha stays unchanged.
    static Color lighten(Color c, float a);
    static Color darken(Color c, float a);
    static Color blend(Color c, Color to, float a);

    static ThemeRef make();
    static std::unique_ptr<Label> label(const std::string& text, int size, Color color = {1, 1, 1, 1},
                                        int outline = 6);
    static StyleBoxRef neon_box(float radius = 16, Color border = {1, 0.4f, 0.82f},
                                Color bg = {0.1f, 0.03f, 0.15f, 0.82f});
    static StyleBoxRef glass_panel(float radius = 30);
    static void style_hud_button(Button& button, bool fill = false);
    // Hover only lightens the fill and keeps the normal border, so the cyan ring means the focus alone.
    static void hover_apart(Button& button);

    static Pixels round_button_pixels(int size, Color color, bool pressed);
    static std::shared_ptr<Texture> round_button_tex(int size, Color color, bool pressed);
    // The slider grabber: a disc with a dark 3 px ring and an anti-aliased edge.
    static Pixels disc_pixels(int size, Color color);

    // A real tap: a pressed screen touch or a pressed left mouse button, never an emulated one.
    static bool is_tap(const UiEvent& e);
};

} // namespace pexo
