// Scene switching: plain changes, background preparation on a worker thread with progress,
// cancelling, and the plain fallback after a failed preparation.

#include "engine/scenes.h"

#include "engine/log.h"
#include "engine/node.h"
#include "engine/tree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace pexo {
namespace {

// A scene whose preparation runs until the test opens the gate, filling its own buffer.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<bool> started{false};
    std::thread::id prepared_on;
    bool throw_on_worker = false;
    std::thread::id main = std::this_thread::get_id();
};

// Borrows the gate, which must outlive the source and any worker that is still preparing it.
class GatedSource : public SceneSource {
public:
    explicit GatedSource(Gate* g) : gate_(g) {}
    // Throws on a worker thread but not on the main one, so a failed background load can succeed
    // when repeated there. The progress is set before started, so a test that has seen started can
    // rely on reading 0.5. Called on the main thread with the gate closed, this would block the
    // test.
    void prepare(SceneProgress& p) override {
        gate_->prepared_on = std::this_thread::get_id();
        if (gate_->throw_on_worker && gate_->prepared_on != gate_->main)
            throw std::runtime_error("disk gone");
        p.set(0.5f);
        gate_->started = true;
        while (!gate_->open && !p.cancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        name_ = "Prepared";
    }
    // The name tells whether prepare ran to its end on this same source: otherwise the node would
    // be called "Unprepared".
    std::unique_ptr<Node> build() override { return std::make_unique<Node>(name_); }

private:
    Gate* gate_;
    std::string name_ = "Unprepared";
};

// Polls for roughly five seconds at least, then asks once more so that a change during the last
// sleep still counts. A stuck worker thus fails the test instead of hanging it.
template <class F> bool wait_until(F done) {
    for (int i = 0; i < 5000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scenes::register_scene("test/a", [] { return std::make_unique<Node>("A"); });
        Scenes::register_scene("test/null", [] { return std::unique_ptr<Node>(); });
        Scenes::register_scene("test/throws",
                               []() -> std::unique_ptr<Node> { throw std::runtime_error("no"); });
        // Registration is static while the gate belongs to one fixture, so each SetUp has to
        // register again with its own this.
        Scenes::register_prepared_scene("test/gated",
                                        [this] { return std::make_unique<GatedSource>(&gate); });
        // Silences the expected error output. Errors are still counted, which the test of bad
        // scenes relies on.
        set_log_quiet(true);
    }
    void TearDown() override { set_log_quiet(false); }
    // Declared before scenes and so destroyed after it: a worker still running when scenes goes
    // away can read the gate until it has stopped.
    Gate gate;
    Tree tree;
    Scenes scenes{tree};
};

TEST_F(ScenesTest, PlainChangeSwapsTheRootAndRecordsThePath) {
    ASSERT_TRUE(scenes.change_scene("test/a"));
    EXPECT_EQ(tree.root()->name(), "A");
    EXPECT_EQ(scenes.current_scene_path(), "test/a");
    EXPECT_TRUE(Scenes::has_scene("test/a"));
}

TEST_F(ScenesTest, BadScenesFailWithoutChangingTheCurrentOne) {
    ASSERT_TRUE(scenes.change_scene("test/a"));
    // The counter keeps running across tests, so the later check compares with this value and not
    // with zero.
    int errors = error_count();
    for (const char* path : {"test/missing", "test/null", "test/throws"})
        EXPECT_FALSE(scenes.change_scene(path)) << path;
    EXPECT_FALSE(scenes.load_in_background("test/missing"));
    EXPECT_EQ(tree.root()->name(), "A");
    EXPECT_EQ(scenes.current_scene_path(), "test/a");
    EXPECT_GT(error_count(), errors);
}

TEST_F(ScenesTest, BackgroundLoadPreparesOnAWorkerAndSwitchesWhenReady) {
    gate.main = std::this_thread::get_id();
    ASSERT_TRUE(scenes.change_scene("test/a"));
    ASSERT_TRUE(scenes.load_in_background("test/gated"));
    // Without this wait the status and progress below would depend on how far the worker had got.
    ASSERT_TRUE(wait_until([&] { return gate.started.load(); }));
    EXPECT_EQ(scenes.load_status(), LoadStatus::loading);
    EXPECT_FLOAT_EQ(scenes.load_progress(), 0.5f);
    EXPECT_FALSE(scenes.change_to_loaded()); // not ready: nothing changes
    EXPECT_EQ(tree.root()->name(), "A");

    gate.open = true;
    ASSERT_TRUE(wait_until([&] { return scenes.load_status() == LoadStatus::ready; }));
    EXPECT_FLOAT_EQ(scenes.load_progress(), 1.0f);
    // Read after the status became ready, when the worker has finished preparing.
    EXPECT_NE(gate.prepared_on, gate.main);
    ASSERT_TRUE(scenes.change_to_loaded());
    EXPECT_EQ(tree.root()->name(), "Prepared");
    EXPECT_EQ(scenes.current_scene_path(), "test/gated");
    EXPECT_EQ(scenes.load_status(), LoadStatus::idle);
}

TEST_F(ScenesTest, CancelStopsTheWorkerAndKeepsTheScene) {
    ASSERT_TRUE(scenes.change_scene("test/a"));
    ASSERT_TRUE(scenes.load_in_background("test/gated"));
    ASSERT_TRUE(wait_until([&] { return gate.started.load(); }));
    // The gate is still closed, so the worker can leave its loop only through cancelled().
    scenes.cancel_load();
    EXPECT_EQ(scenes.load_status(), LoadStatus::idle);
    EXPECT_FALSE(scenes.change_to_loaded());
    EXPECT_EQ(tree.root()->name(), "A");
}

TEST_F(ScenesTest, PlainChangeCancelsABackgroundLoad) {
    ASSERT_TRUE(scenes.load_in_background("test/gated"));
    ASSERT_TRUE(wait_until([&] { return gate.started.load(); }));
    // The load must be dropped as part of the change; otherwise a later change_to_loaded could
    // replace the scene the player has just entered.
    ASSERT_TRUE(scenes.change_scene("test/a"));
    EXPECT_EQ(scenes.load_status(), LoadStatus::idle);
    EXPECT_FALSE(scenes.change_to_loaded());
    EXPECT_EQ(tree.root()->name(), "A");
}

TEST_F(ScenesTest, FailedPreparationFallsBackToAPlainChange) {
    gate.main = std::this_thread::get_id();
    gate.throw_on_worker = true;
    // The fallback prepares on the main thread, where nobody else could open the gate, so it has
    // to be open beforehand.
    gate.open = true;
    ASSERT_TRUE(scenes.load_in_background("test/gated"));
    ASSERT_TRUE(wait_until([&] { return scenes.load_status() == LoadStatus::failed; }));
    // Returns true although the load failed: preparation is repeated on this thread, as
    // prepared_on shows below, and then the scene is built and entered.
    ASSERT_TRUE(scenes.change_to_loaded());
    EXPECT_EQ(tree.root()->name(), "Prepared");
    EXPECT_EQ(gate.prepared_on, gate.main);
    EXPECT_EQ(scenes.load_status(), LoadStatus::idle);
}

TEST_F(ScenesTest, ChangeFromInsideAStepLandsAtTheEndOfTheFrame) {
    ASSERT_TRUE(scenes.change_scene("test/a"));
    // Asks for the change from its own process call. Replacing the root right there would destroy
    // the node whose method is still running.
    struct Switcher : Node {
        Scenes* scenes = nullptr;
        bool still_here_after_call = false;
        void process(float) override {
            scenes->change_scene("test/gated");
            still_here_after_call = tree() != nullptr;
        }
    };
    gate.open = true;
    auto* s = tree.root()->add<Switcher>();
    s->scenes = &scenes;
    // The raw pointer s dangles once the scene is replaced, while the handle can still be asked
    // and then gives null.
    Handle<Node> h = s->handle();
    tree.frame(1.0f / 60);
    EXPECT_TRUE(s->still_here_after_call);
    EXPECT_EQ(tree.root()->name(), "A");
    tree.end_of_frame();
    EXPECT_EQ(tree.root()->name(), "Prepared");
    EXPECT_FALSE(h.get());
}

TEST_F(ScenesTest, DestroyingScenesMidLoadJoinsTheWorker) {
    // A separate instance, so the test can destroy it halfway while the fixture's own stays
    // usable. The gate is never opened, so destruction has to cancel the worker before waiting for
    // it.
    auto own = std::make_unique<Scenes>(tree);
    ASSERT_TRUE(own->load_in_background("test/gated"));
    ASSERT_TRUE(wait_until([&] { return gate.started.load(); }));
    own.reset(); // must not hang or leave a running thread behind
    SUCCEED();
}

} // namespace
} // namespace pexo
