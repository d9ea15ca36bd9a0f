#pragma once
// A tree with a GL context (text needs glyph pages) and a clean pointer/focus state per test.

#include "engine/gfx/offscreen_context.h"
#include "engine/tree.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"

#include <gtest/gtest.h>

namespace pexo::test {

inline OffscreenContext& gl_context() {
    static OffscreenContext ctx;
    return ctx;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl_context().ok());
        Control::set_viewport_size({1280, 720});
        Gui::reset();
    }
    void TearDown() override {
        Gui::detach();
        Gui::reset();
    }
    void step() {
        tree.frame(1.0f / 60.0f);
        tree.end_of_frame();
    }
    Tree tree;
};

} // namespace pexo::test
