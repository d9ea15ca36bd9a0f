#pragma once
// A game without a window: the app's tree and scenes, the services on a scratch data folder, a GL
// context for text, and a fake millisecond clock that frames advance together with real time.

#include "core/load_indicator.h"
#include "core/services.h"
#include "engine/app.h"
#include "engine/gfx/offscreen_context.h"
#include "engine/scenes.h"
#include "engine/ui/gui.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace pexo::test {

inline OffscreenContext& gl_context() {
    static OffscreenContext ctx;
    return ctx;
}

class FlowTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        ASSERT_TRUE(gl_context().ok());
        std::string pattern = (std::filesystem::temp_directory_path() / "pexo_flow_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
        app = std::make_unique<App>(input);
        services = std::make_unique<Services>(app->tree(), input, dir);
        LoadIndicator::destroy();
        LoadIndicator::set_clock([this] { return now_ms; });
        Gui::reset();
    }
    void TearDown() override {
        LoadIndicator::destroy();
        LoadIndicator::set_clock(nullptr);
        services.reset();
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    Tree& tree() { return app->tree(); }
    GameManager& game() { return services->game; }
    LoadIndicator& badge() { return LoadIndicator::get(); }

    // One frame as the loop runs it: real time first, then the frame step, then the frame's end.
    // `scale` is the global time scale the loop would apply to the step.
    void frame(float scale = 1.0f) {
        now_ms += static_cast<int64_t>(DT * 1000.0f + 0.5f);
        tree().advance_real(DT);
        tree().frame(DT * scale);
        tree().end_of_frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Background loads run on a worker: wait (bounded) until it has settled.
    void settle_load() {
        for (int i = 0; i < 5000 && app->scenes().load_status() == LoadStatus::loading; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string root_name() { return tree().root() ? tree().root()->name() : ""; }

    Input input;
    std::unique_ptr<App> app;
    std::unique_ptr<Services> services;
    std::string dir;
    int64_t now_ms = 100000;
};

} // namespace pexo::test
