// UI speed: laying out a screen of 240 themed buttons in a grid inside a panel, finding the control
// under a pointer among them, moving the focus, and a whole frame step of the screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/gfx/offscreen_context.h"
#include "engine/tree.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/panel_container.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

namespace pexo {
namespace {

// Builds one screen of buttons and lets four benchmarks work on it in turn: layout, pointer
// lookup, focus movement and the frame step. All of them reach it through screen(), so the tree,
// layout and focus carry over from one to the next.
constexpr int COLUMNS = 12, BUTTONS = 240;

struct Screen {
    // Declared before the tree, so the context exists first and is destroyed last.
    OffscreenContext ctx;
    Tree tree;
    PanelContainer* panel = nullptr;
    // Plain pointers into the tree, which owns the buttons; they are valid while the grid keeps
    // its children.
    std::vector<TapButton*> buttons;

    Screen() {
        Control::set_viewport_size({1280, 720});
        panel = tree.root()->add<PanelContainer>();
        panel->theme = UITheme::make();
        auto* grid = panel->add<GridContainer>(COLUMNS);
        for (int i = 0; i < BUTTONS; ++i)
            buttons.push_back(grid->add<TapButton>("Los " + std::to_string(i)));
        panel->update_layout_from_top();
    }
};

Screen& screen() {
    static Screen s;
    return s;
}

void BM_LayoutScreen(benchmark::State& st) {
    Screen& s = screen();
    for (auto _ : st) {
        s.panel->update_layout_from_top();
        benchmark::DoNotOptimize(s.buttons.back()->get_rect());
    }
}
BENCHMARK(BM_LayoutScreen);

void BM_ControlAtPointer(benchmark::State& st) {
    Screen& s = screen();
    // Button 120 is the first in row 10 of 20, about the middle of the list.
    Vec2 p = s.buttons[BUTTONS / 2]->get_global_rect().center();
    for (auto _ : st)
        benchmark::DoNotOptimize(Gui::control_at(s.tree, p));
}
BENCHMARK(BM_ControlAtPointer);

void BM_MoveFocus(benchmark::State& st) {
    Screen& s = screen();
    s.buttons[0]->grab_focus();
    int i = 0;
    for (auto _ : st) {
        // Ten moves right, then ten left, which from column 0 fits within a row of 12.
        Gui::move_focus(s.tree, (i++ / 10) % 2 ? "ui_left" : "ui_right");
        benchmark::DoNotOptimize(Gui::focused());
    }
}
BENCHMARK(BM_MoveFocus);

void BM_FrameStep(benchmark::State& st) {
    Screen& s = screen();
    for (auto _ : st) {
        s.tree.frame(1.0f / 60.0f);
        s.tree.end_of_frame();
    }
}
BENCHMARK(BM_FrameStep);

} // namespace
} // namespace pexo
