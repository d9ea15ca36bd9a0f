/*
 * Keeps a process-wide table from path to scene factory and uses it to replace the tree's root.
 * Both kinds of switch take the same steps: a factory makes a source, the source prepares its
 * data, and _switch_to builds the root and hands it to the tree. A plain switch prepares on the
 * calling thread, while a background load prepares on a worker whose outcome travels through the
 * atomic status_. The source and progress objects stay members during a load, so the worker must
 * be joined before either is released.
 */
#include "engine/scenes.h"

#include "engine/log.h"
#include "engine/node.h"
#include "engine/tree.h"

#include <map>
#include <mutex>

namespace pexo {

namespace {
// Adapts a bare builder function to the source interface. It inherits the default prepare(), so
// its work all happens in build(); an empty builder yields null, which _switch_to reports as a
// failure.
class BuilderSource : public SceneSource {
public:
    explicit BuilderSource(SceneBuilder b) : builder_(std::move(b)) {}
    std::unique_ptr<Node> build() override { return builder_ ? builder_() : nullptr; }

private:
    SceneBuilder builder_;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, SceneFactory> factories;
};

// Constructed on first use, so registering from another file's static initialiser works whatever
// the initialisation order.
Registry& registry() {
    static Registry r;
    return r;
}

// Returns a copy, so the factory runs after the lock is released and may itself use the registry
// without deadlocking.
SceneFactory find_factory(const std::string& path) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.factories.find(path);
    return it == r.factories.end() ? SceneFactory{} : it->second;
}
} // namespace

Scenes::Scenes(Tree& tree) : tree_(tree) {}

Scenes::~Scenes() {
    cancel_load();
}

void Scenes::register_scene(const std::string& path, SceneBuilder builder) {
    register_prepared_scene(path, [builder]() -> std::unique_ptr<SceneSource> {
        return std::make_unique<BuilderSource>(builder);
    });
}

void Scenes::register_prepared_scene(const std::string& path, SceneFactory factory) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.factories[path] = std::move(factory);
}

bool Scenes::has_scene(const std::string& path) {
    return static_cast<bool>(find_factory(path));
}

std::vector<std::string> Scenes::scene_paths() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    for (auto& [path, f] : r.factories)
        out.push_back(path);
    return out;
}

bool Scenes::_switch_to(const std::string& path, SceneSource& source) {
    std::unique_ptr<Node> root;
    try {
        root = source.build();
    } catch (const std::exception& e) {
        log_error("scenes: building %s failed: %s", path.c_str(), e.what());
        return false;
    }
    if (!root) {
        log_error("scenes: %s built nothing", path.c_str());
        return false;
    }
    // Reached only with a real root: a failed build leaves both the tree and current_ as they
    // were.
    tree_.set_root(std::move(root));
    current_ = path;
    return true;
}

bool Scenes::change_scene(const std::string& path) {
    // A plain switch supersedes a background load still running.
    if (load_status() != LoadStatus::idle) cancel_load();
    SceneFactory factory = find_factory(path);
    if (!factory) {
        log_error("scenes: unknown scene %s", path.c_str());
        return false;
    }
    std::unique_ptr<SceneSource> source = factory();
    if (!source) {
        log_error("scenes: %s made no scene", path.c_str());
        return false;
    }
    SceneProgress progress;
    try {
        source->prepare(progress);
    } catch (const std::exception& e) {
        log_error("scenes: preparing %s failed: %s", path.c_str(), e.what());
        return false;
    }
    return _switch_to(path, *source);
}

bool Scenes::load_in_background(const std::string& path) {
    // Also joins the old worker; assigning to a std::thread that is still joinable would terminate
    // the program.
    cancel_load();
    SceneFactory factory = find_factory(path);
    if (!factory) {
        log_error("scenes: unknown scene %s", path.c_str());
        return false;
    }
    loading_source_ = factory();
    if (!loading_source_) {
        log_error("scenes: %s made no scene", path.c_str());
        return false;
    }
    loading_path_ = path;
    progress_ = std::make_unique<SceneProgress>();
    worker_error_.clear();
    status_.store(static_cast<int>(LoadStatus::loading));
    SceneSource* source = loading_source_.get();
    SceneProgress* progress = progress_.get();
    worker_ = std::thread([this, source, progress] {
        try {
            source->prepare(*progress);
            progress->set(1.0f);
            status_.store(static_cast<int>(LoadStatus::ready));
        } catch (const std::exception& e) {
            // Written before the status store, so a thread that reads failed also sees the
            // complete message.
            worker_error_ = e.what();
            status_.store(static_cast<int>(LoadStatus::failed));
        } catch (...) {
            worker_error_ = "unknown exception";
            status_.store(static_cast<int>(LoadStatus::failed));
        }
    });
    // The result is still true if preparation failed; that shows up in load_status().
    if (wait_loads) _join();
    return true;
}

LoadStatus Scenes::load_status() const {
    return static_cast<LoadStatus>(status_.load());
}

float Scenes::load_progress() const {
    LoadStatus s = load_status();
    if (s == LoadStatus::ready) return 1.0f;
    return progress_ ? progress_->get() : 0.0f;
}

void Scenes::_join() {
    if (worker_.joinable()) worker_.join();
}

bool Scenes::change_to_loaded() {
    LoadStatus s = load_status();
    if (s == LoadStatus::failed) {
        _join();
        log_warning("scenes: preparing %s failed (%s), switching plainly", loading_path_.c_str(),
                    worker_error_.c_str());
        status_.store(static_cast<int>(LoadStatus::idle));
        loading_source_.reset();
        std::string path = loading_path_;
        return change_scene(path);
    }
    if (s != LoadStatus::ready) return false;
    _join();
    // Held locally so that a new load started during the build, which resets loading_source_,
    // cannot destroy the source in use.
    std::unique_ptr<SceneSource> source = std::move(loading_source_);
    status_.store(static_cast<int>(LoadStatus::idle));
    return _switch_to(loading_path_, *source);
}

void Scenes::cancel_load() {
    // Cancelling is cooperative: the flag goes up first, then the join blocks until prepare()
    // returns, however long that takes.
    if (progress_) progress_->cancel();
    _join();
    loading_source_.reset();
    progress_.reset();
    status_.store(static_cast<int>(LoadStatus::idle));
}

} // namespace pexo
