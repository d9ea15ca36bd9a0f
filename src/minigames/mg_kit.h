#pragma once
// The drawing and widget routines the basketball and café panels share: the pill bar and the
// give-up button, outlined text, speech bubbles, confetti and foot-placed pictures. Stateless but
// for a cache of bubble boxes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace pexo {

class Canvas;
class Control;
class Label;
class TapButton;
class Texture;

class MgKit {
public:
    static constexpr Color PINK{1, 0.42f, 0.85f};
    static constexpr Color GOLD{1, 0.82f, 0.3f};
    static constexpr Color OUTLINE{0.25f, 0.02f, 0.3f};
    static constexpr Color BUBBLE_FILL{1, 1, 1, 0.96f};
    static constexpr const char* QUIT_TEXT = "Aufgeben ✕";

    struct Confetti {
        Vec2 p; // px
        Vec2 v; // px/s
        Color c;
        float r = 0; // rotation, radians
        float s = 0; // size, px
        float life = 0;
    };

    // A row of n info pills centred 110 px left of the screen's centre, 16 px from the top; their
    // labels in order (empty until set). The pills let pointer input through.
    static std::vector<Label*> top_bar(Control& parent, int n);
    // The border colour of the pill holding this label.
    static void pill_color(Label& label, Color c);
    // The give-up button in the top-right corner; pressing it calls on_quit.
    static TapButton* quit_button(Control& parent, std::function<void()> on_quit);

    // The translated s at size px, outlined; its baseline 0.35 x size below at.y, centred on at.x
    // or starting there.
    static void text(Canvas& canvas, Vec2 at, const std::string& s, int size, Color color,
                     bool centred = true, Color outline = OUTLINE);
    // Text already translated (filled formats).
    static void text_raw(Canvas& canvas, Vec2 at, const std::string& shown, int size, Color color,
                         bool centred = true, Color outline = OUTLINE, bool with_outline = true);
    // Width of already translated text at size px.
    static float text_width(const std::string& shown, int size);
    // A speech bubble over box whose tail points at tip; the tail's base stays 24 px inside the box.
    static void bubble(Canvas& canvas, Rect2 box, Vec2 tip, Color fill = BUBBLE_FILL, Color border = PINK);

    static void confetti_burst(std::vector<Confetti>& list, Vec2 at, int n = 70, float up = 700);
    // Moves and ages the particles; drops those whose life ran out.
    static void confetti_step(std::vector<Confetti>& list, float dt);
    static void confetti_draw(Canvas& canvas, const std::vector<Confetti>& list);
    // Opacity of a particle: it fades over its last half second.
    static float confetti_alpha(const Confetti& c);

    // The picture h px high by its aspect, the middle of its bottom edge at foot; the rectangle drawn.
    static Rect2 sprite(Canvas& canvas, const std::shared_ptr<Texture>& tex, Vec2 foot, float h,
                        bool mirror = false, Color tint = {1, 1, 1, 1});
    // A screen point in the control's own coordinates.
    static Vec2 local(const Control& control, Vec2 screen);

    // Where the tail's base centre goes for a bubble over box pointing at tip.
    static float tail_x(Rect2 box, Vec2 tip);
};

} // namespace pexo
