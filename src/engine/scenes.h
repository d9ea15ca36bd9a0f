#pragma once
// Scene switching by path. Scenes are built in code and registered by path; a scene may prepare
// its data on a worker thread first, then builds its root on the main thread.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace pexo {

class Node;
class Tree;

// Shared between the worker and the main thread: the worker reports, the main thread polls.
class SceneProgress {
public:
    void set(float value) { value_.store(value < 0 ? 0 : value > 1 ? 1 : value); }
    float get() const { return value_.load(); }
    // The load was abandoned; prepare() should return soon.
    bool cancelled() const { return cancelled_.load(); }
    void cancel() { cancelled_.store(true); }

private:
    std::atomic<float> value_{0.0f};
    std::atomic<bool> cancelled_{false};
};

// What a registered path makes. prepare() runs on the worker and may touch only this object's own
// buffers (no nodes, no GL, no globals); build() runs on the main thread afterwards.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual void prepare(SceneProgress& progress) { progress.set(1.0f); }
    virtual std::unique_ptr<Node> build() = 0;
};

using SceneFactory = std::function<std::unique_ptr<SceneSource>()>;
using SceneBuilder = std::function<std::unique_ptr<Node>()>;

enum class LoadStatus { idle, loading, ready, failed };

class Scenes {
public:
    // The first scene when the command line names none.
    static constexpr const char* BOOT_SCENE = "scenes/boot";

    explicit Scenes(Tree& tree);
    ~Scenes();
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;

    // The registry is shared by every Scenes; registering a path again replaces it.
    static void register_scene(const std::string& path, SceneBuilder builder);
    static void register_prepared_scene(const std::string& path, SceneFactory factory);
    static bool has_scene(const std::string& path);
    static std::vector<std::string> scene_paths();

    // Plain switch: prepares on this thread, builds, and hands the root to the tree (which swaps it in
    // at the end of the frame when called inside a step). Cancels a background load still running.
    // An unknown path or a failed build logs an error and returns false.
    bool change_scene(const std::string& path);

    // Starts preparing on the worker; any earlier load is cancelled. False for an unknown path.
    bool load_in_background(const std::string& path);
    // Headless runs wait for the worker right away, so a script's frame numbers mean the same on a
    // busy machine as on an idle one.
    bool wait_loads = false;
    LoadStatus load_status() const;
    float load_progress() const;
    const std::string& loading_path() const { return loading_path_; }
    // Builds the prepared scene and switches to it. After a failed preparation it falls back to a
    // plain change_scene of the same path. False while the load runs, when idle, or when both fail.
    bool change_to_loaded();
    void cancel_load();

    const std::string& current_scene_path() const { return current_; }

private:
    bool _switch_to(const std::string& path, SceneSource& source);
    void _join();

    Tree& tree_;
    std::string current_;
    std::string loading_path_;
    std::unique_ptr<SceneSource> loading_source_;
    std::unique_ptr<SceneProgress> progress_;
    std::thread worker_;
    std::atomic<int> status_{static_cast<int>(LoadStatus::idle)};
    std::string worker_error_; // written by the worker before status_ turns failed
};

} // namespace pexo
