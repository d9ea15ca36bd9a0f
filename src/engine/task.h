#pragma once
// C++20 coroutine tasks. A task is lazy: it runs once a node starts it (Node::start) or another task
// co_awaits it. A started task belongs to its node and is destroyed with it (one that is running
// then, having freed or cancelled itself, when it next suspends); a task awaited by another is
// destroyed with its parent. An exception escaping a task is rethrown into the task that
// awaits it; one escaping a started task is logged (log_error) and ends that task.
//
//   Task Dialog::run() {
//       co_await wait(0.42);             // game time of the task's clock, pause-aware
//       int choice = co_await picked;    // Signal<int>
//       co_await create_tween().tween_opacity(this, 0.0f, 0.3f);
//   }

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/log.h"

namespace pexo {

class Node;

// Which step advances a task's (or a timer's, a tween's) game-time waits.
enum class Clock { Frame, Physics };

template <class T> class TaskOf;
using Task = TaskOf<void>;

namespace detail {

struct PromiseBase {
    Node* owner = nullptr; // set when started or awaited; the owner outlives the frame
    Clock clock = Clock::Frame;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool root = false;     // started by a node, nobody awaits it
    size_t root_index = 0; // position in the owner's task list
    // The started task at the top of this task's await chain, and its frame.
    PromiseBase* root_promise = nullptr;
    std::coroutine_handle<> root_frame;
    // A task cancelled while it runs is destroyed when it next suspends.
    bool running = false;
    bool cancel_pending = false;
    bool listed = false;   // on its node's task list
    bool* alive = nullptr; // cleared when the frame goes, for the resume that is running it

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept;
    ~PromiseBase();
};

// Resumes the awaiting task; a started task instead ends here and its frame is freed.
struct FinalAwaiter {
    bool root;
    bool await_ready() noexcept { return root; }
    template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        std::coroutine_handle<> next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

template <class T> struct Promise : PromiseBase {
    std::optional<T> value;
    TaskOf<T> get_return_object() noexcept;
    FinalAwaiter final_suspend() noexcept { return {root}; }
    template <class U> void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <> struct Promise<void> : PromiseBase {
    TaskOf<void> get_return_object() noexcept;
    FinalAwaiter final_suspend() noexcept { return {root}; }
    void return_void() noexcept {}
};

// A wait served by the tree: seconds or frames on one of its clocks.
struct TreeWait {
    std::coroutine_handle<> handle;
    PromiseBase* root = nullptr;
    Node* owner = nullptr;
    double remaining = 0.0;
    int frames_left = 0;
    bool count_frames = false;
    bool real_time = false;
    bool ignore_pause = false;
    uint64_t step_serial = 0; // the tree step it was enlisted in; it counts from the next one
    void* wait_list = nullptr;
    size_t wait_index = 0;

    TreeWait() = default;
    TreeWait(const TreeWait&) = delete;
    TreeWait& operator=(const TreeWait&) = delete;
    TreeWait(TreeWait&& o) noexcept
        : remaining(o.remaining), frames_left(o.frames_left), count_frames(o.count_frames),
          real_time(o.real_time), ignore_pause(o.ignore_pause) {}
    ~TreeWait();

    bool await_ready() const noexcept { return count_frames && frames_left <= 0; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        handle = h;
        root = h.promise().root_promise;
        owner = root ? root->owner : h.promise().owner;
        enlist(h.promise().clock);
    }
    void await_resume() const noexcept {}
    void enlist(Clock clock);
};

// Resumes a suspended task coroutine (h may be a task awaited deep in root's chain) and, once it
// suspends again, destroys the chain if it was cancelled meanwhile.
void resume_task(std::coroutine_handle<> h, PromiseBase* root);

// Cancels a started task: destroys its frame now or, while it is running, when it next
// suspends. Either way it no longer belongs to its node.
void cancel_root(PromiseBase* root);

template <class P> PromiseBase* root_of(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<PromiseBase, P>) {
        return h.promise().root_promise;
    } else {
        return nullptr;
    }
}

} // namespace detail

// Game-time wait on the task's clock (frame or physics step, already time-scaled); it stands still
// while the owning node cannot process (pause). Always suspends until at least the next step.
inline detail::TreeWait wait(double seconds) {
    detail::TreeWait w;
    w.remaining = seconds;
    return w;
}

// Real-time wait: ignores the time scale; stands still while the owner cannot process unless
// ignore_pause.
inline detail::TreeWait wait_real(double seconds, bool ignore_pause = false) {
    detail::TreeWait w;
    w.remaining = seconds;
    w.real_time = true;
    w.ignore_pause = ignore_pause;
    return w;
}

// Waits n steps of the task's clock in which the owner can process; frames(0) does not suspend.
inline detail::TreeWait frames(int n) {
    detail::TreeWait w;
    w.frames_left = n;
    w.count_frames = true;
    return w;
}

template <class T> class [[nodiscard]] TaskOf {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    TaskOf() = default;
    explicit TaskOf(Handle h) : h_(h) {}
    TaskOf(TaskOf&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    TaskOf& operator=(TaskOf&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    TaskOf(const TaskOf&) = delete;
    TaskOf& operator=(const TaskOf&) = delete;
    ~TaskOf() {
        if (h_) h_.destroy();
    }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Gives up ownership of the frame (Node::start takes it).
    Handle release() { return std::exchange(h_, {}); }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            auto& cp = child.promise();
            cp.continuation = parent;
            cp.owner = parent.promise().owner;
            cp.clock = parent.promise().clock;
            cp.root_promise = parent.promise().root_promise;
            return child;
        }
        T await_resume() {
            if (!child) {
                log_error("awaited an empty task");
                if constexpr (std::is_void_v<T>) {
                    return;
                } else {
                    return T{};
                }
            }
            auto& p = child.promise();
            if (p.error) std::rethrow_exception(std::exchange(p.error, {}));
            if constexpr (!std::is_void_v<T>) return std::move(*p.value);
        }
    };
    Awaiter operator co_await() & { return Awaiter{h_}; }
    Awaiter operator co_await() && { return Awaiter{h_}; }

private:
    Handle h_;
};

namespace detail {
template <class T> TaskOf<T> Promise<T>::get_return_object() noexcept {
    return TaskOf<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline TaskOf<void> Promise<void>::get_return_object() noexcept {
    return TaskOf<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
} // namespace detail

} // namespace pexo
