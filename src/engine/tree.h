#pragma once
// The tree that steps the nodes: the root, the global pause and time scale, the physics and frame
// steps, end-of-frame frees and deferred calls, groups, timers, tweens and the waits of tasks.
// Needs no window: tests drive it by calling the steps directly.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/signal.h"
#include "engine/task.h"

namespace pexo {

class Timer;
class Tween;

class Tree {
public:
    Tree();
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // The tree starts with an empty root named "root".
    Node* root() const { return root_.get(); }
    // Replaces the root (the old one is freed). Inside a step it takes effect at the end of the
    // frame, so a scene may replace itself; outside a step, at once.
    void set_root(std::unique_ptr<Node> root);

    bool paused = false;
    // The loop multiplies dt by this before calling the steps; the tree itself passes dt through.
    float time_scale = 1.0f;

    // Physics hooks in pre-order, then timers, tweens and task waits on the physics clock. Timers,
    // tweens and waits made during a step start counting at the next step.
    void physics_tick(float dt);
    // Frame hooks in pre-order, then timers, tweens and task waits on the frame clock, then those
    // on real time (with what advance_real fed since the last frame).
    void frame(float dt);
    // Feeds unscaled wall-clock time for real-time waits, timers and tweens; call before frame().
    void advance_real(float real_dt);
    // Frees queued nodes, runs deferred calls (those queued before this call), frees what they
    // queued, then applies a pending set_root.
    void end_of_frame();
    void call_deferred(std::function<void()> fn);
    // Same, but skipped when owner (unless null) is gone by then.
    void call_deferred(Handle<Node> owner, std::function<void()> fn);

    std::vector<Node*> nodes_in_group(const std::string& group) const;
    // Calls fn on every node of the group (membership taken when the call starts).
    void call_group(const std::string& group, const std::function<void(Node&)>& fn);
    size_t node_count() const { return node_count_; }

    // A one-shot timer owned by the tree, freed right after it fires. The reference is good for
    // this frame; keep a Handle<Timer> beyond that.
    Timer& create_timer(double seconds, bool real_time = false, bool ignore_pause = false,
                        Clock clock = Clock::Frame);

    uint64_t frame_count() const { return frames_; }
    uint64_t physics_tick_count() const { return physics_ticks_; }
    size_t waiting_task_count() const;
    size_t timer_count() const { return timers_.size(); }

    // Engine internals.
    void _node_entered(Node* n);
    void _node_exited(Node* n);
    void _group_added(Node* n, const std::string& group);
    void _group_removed(Node* n, const std::string& group);
    void _queue_free(Node* n);
    void _add_wait(detail::TreeWait* w, Clock clock);
    void _register_tween(Tween* t);
    bool _closing() const { return closing_; }

private:
    void _collect(Node* n);
    void _process_nodes(const char* what, void (Node::*hook)(float), float dt);
    void _run_waits(WaitList<detail::TreeWait>& list, float dt);
    void _run_timers(Clock clock, bool real_time, float dt);
    void _run_tweens(Clock clock, bool real_time, float dt);
    void _free_queued();
    void _free_node(Node* n);
    void _replace_root(std::unique_ptr<Node> root);

    bool closing_ = false;
    std::unique_ptr<Node> root_;
    std::unique_ptr<Node> pending_root_;
    bool has_pending_root_ = false;
    int stepping_ = 0;
    size_t node_count_ = 0;
    uint64_t frames_ = 0;
    uint64_t physics_ticks_ = 0;
    // Counts every physics tick and frame; what a step creates starts counting at the next step.
    uint64_t step_serial_ = 0;
    float real_pending_ = 0.0f;

    std::vector<Handle<Node>> order_;
    std::vector<Handle<Node>> free_queue_;
    std::vector<std::function<void()>> deferred_;
    std::unordered_map<std::string, std::vector<Handle<Node>>> groups_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<Handle<Tween>> tweens_;
    WaitList<detail::TreeWait> frame_waits_;
    WaitList<detail::TreeWait> physics_waits_;
    WaitList<detail::TreeWait> real_waits_;
};

} // namespace pexo
