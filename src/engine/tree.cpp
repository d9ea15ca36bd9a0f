/*
 * Drives a node tree through its steps: frame and physics_tick run the nodes first, then the
 * timers, tweens and task waits of their clock. Both raise step_serial_, the stamp that keeps a
 * newly made timer, tween or wait from counting in the step that made it. Queued frees, deferred
 * calls and a root set mid-step wait for end_of_frame. Since callbacks may free or add entries
 * during a walk, the loops hold handles or bounded indexes and check an entry before using it.
 */
#include "engine/tree.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace pexo {

namespace {

template <class F> void guarded(const char* what, const Node* n, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log_error("%s of '%s' threw: %s", what, n ? n->name().c_str() : "?", e.what());
    } catch (...) {
        log_error("%s of '%s' threw", what, n ? n->name().c_str() : "?");
    }
}

// Marks a step as running so set_root waits for the end of the frame.
struct StepScope {
    int& depth;
    explicit StepScope(int& d) : depth(d) { ++depth; }
    ~StepScope() { --depth; }
};

} // namespace

Tree::Tree() {
    root_ = std::make_unique<Node>("root");
    root_->_enter_tree(this);
    root_->_ready_tree();
}

Tree::~Tree() {
    closing_ = true;
    pending_root_.reset();
    if (root_) {
        // The nodes go while the timer and wait lists still exist, since a task wait destroyed
        // with its node takes itself off its list.
        root_->_exit_tree();
        root_->_release_owned();
        root_.reset();
    }
    timers_.clear();
    // The destructor of a listed wait calls remove on its list, so waits that outlive the tree
    // must be cut loose before the lists are destroyed.
    frame_waits_.detach_all();
    physics_waits_.detach_all();
    real_waits_.detach_all();
}

void Tree::set_root(std::unique_ptr<Node> root) {
    if (!root) root = std::make_unique<Node>("root");
    if (stepping_ > 0) {
        // Parked because the step in progress may still be running code of the old root's nodes. A
        // second call before end_of_frame replaces and destroys the root parked first.
        pending_root_ = std::move(root);
        has_pending_root_ = true;
        return;
    }
    _replace_root(std::move(root));
}

void Tree::_replace_root(std::unique_ptr<Node> root) {
    if (root_) {
        std::unique_ptr<Node> old = std::move(root_);
        old->_exit_tree();
        old->_release_owned();
    }
    root_ = std::move(root);
    root_->_enter_tree(this);
    root_->_ready_tree();
}

void Tree::_collect(Node* n) {
    order_.push_back(n->handle());
    for (auto& c : n->children())
        _collect(c.get());
}

// Calls the hook on every node in pre-order, as the tree stood when the step began; nodes freed,
// queued or stopped meanwhile are skipped.
void Tree::_process_nodes(const char* what, void (Node::*hook)(float), float dt) {
    order_.clear();
    if (root_) _collect(root_.get());
    // Hooks can free nodes, so the walk uses handles, not pointers. The list is moved out so that
    // a nested walk cannot disturb it, and moved back afterwards to keep its buffer.
    std::vector<Handle<Node>> order = std::move(order_);
    for (const Handle<Node>& h : order) {
        Node* n = h.get();
        if (!n || n->tree() != this || n->is_queued_for_deletion() || !n->can_process()) continue;
        guarded(what, n, [&] { (n->*hook)(dt); });
    }
    order_ = std::move(order);
}

void Tree::physics_tick(float dt) {
    StepScope scope(stepping_);
    ++physics_ticks_;
    // Raised before the hooks run: a timer they create in step 7 is stamped 7, skipped by this
    // step's passes and first counted down in a later one.
    ++step_serial_;
    _process_nodes("physics_process", &Node::physics_process, dt);
    _run_timers(Clock::Physics, false, dt);
    _run_tweens(Clock::Physics, false, dt);
    _run_waits(physics_waits_, dt);
}

void Tree::frame(float dt) {
    StepScope scope(stepping_);
    ++frames_;
    ++step_serial_;
    _process_nodes("process", &Node::process, dt);
    _run_timers(Clock::Frame, false, dt);
    _run_tweens(Clock::Frame, false, dt);
    _run_waits(frame_waits_, dt);

    // Taken and zeroed first, so real time added by a callback is kept for the next frame. Two
    // advance_real(0.25f) calls give one pass of 0.5. Real-time entries step only here, whatever
    // their clock.
    float real = real_pending_;
    real_pending_ = 0.0f;
    _run_timers(Clock::Frame, true, real);
    _run_tweens(Clock::Frame, true, real);
    _run_waits(real_waits_, real);
}

void Tree::advance_real(float real_dt) {
    real_pending_ += real_dt;
}

void Tree::end_of_frame() {
    StepScope scope(stepping_);
    _free_queued();
    // Calls queued by these calls land in the emptied deferred_ and wait for the next
    // end_of_frame.
    std::vector<std::function<void()>> calls = std::move(deferred_);
    deferred_.clear();
    for (auto& fn : calls)
        guarded("deferred call", nullptr, fn);
    _free_queued();
    if (has_pending_root_) {
        // Cleared before the swap, so a set_root made by the hooks it runs stays parked for the
        // next end_of_frame instead of being forgotten.
        has_pending_root_ = false;
        _replace_root(std::move(pending_root_));
    }
}

void Tree::call_deferred(std::function<void()> fn) {
    if (fn) deferred_.push_back(std::move(fn));
}

void Tree::call_deferred(Handle<Node> owner, std::function<void()> fn) {
    if (!fn) return;
    deferred_.push_back([owner, fn = std::move(fn)] {
        // Checked when the call runs, not when it is queued: a null handle means no owner and
        // runs, while an owner freed meanwhile drops the call.
        if (owner.is_null() || owner.is_valid()) fn();
    });
}

void Tree::_free_queued() {
    // exit_tree hooks may queue more
    while (!free_queue_.empty()) {
        std::vector<Handle<Node>> queue = std::move(free_queue_);
        free_queue_.clear();
        for (const Handle<Node>& h : queue)
            if (Node* n = h.get()) _free_node(n);
    }
}

void Tree::_free_node(Node* n) {
    if (n->tree() != this) return; // taken out of the tree meanwhile: its holder decides
    if (n == root_.get()) {
        _replace_root(std::make_unique<Node>("root"));
        return;
    }
    Node* parent = n->parent();
    if (!parent) return;
    std::unique_ptr<Node> owned = parent->remove_child(n);
    if (owned) owned->_release_owned();
}

void Tree::_queue_free(Node* n) {
    free_queue_.push_back(n->handle());
}

void Tree::_node_entered(Node* n) {
    ++node_count_;
    for (const std::string& g : n->groups())
        _group_added(n, g);
}

void Tree::_node_exited(Node* n) {
    --node_count_;
    for (const std::string& g : n->groups())
        _group_removed(n, g);
}

void Tree::_group_added(Node* n, const std::string& group) {
    groups_[group].push_back(n->handle());
}

void Tree::_group_removed(Node* n, const std::string& group) {
    auto it = groups_.find(group);
    if (it == groups_.end()) return;
    Handle<Node> h = n->handle();
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), h);
    if (pos != list.end()) list.erase(pos);
    if (list.empty()) groups_.erase(it);
}

std::vector<Node*> Tree::nodes_in_group(const std::string& group) const {
    std::vector<Node*> out;
    auto it = groups_.find(group);
    if (it == groups_.end()) return out;
    for (const Handle<Node>& h : it->second)
        if (Node* n = h.get()) out.push_back(n);
    return out;
}

void Tree::call_group(const std::string& group, const std::function<void(Node&)>& fn) {
    auto it = groups_.find(group);
    if (it == groups_.end()) return;
    // Copied because fn may change the group, which can even erase its map entry. Nodes that join
    // during the call are not visited, and those that left are skipped.
    std::vector<Handle<Node>> members = it->second;
    for (const Handle<Node>& h : members) {
        Node* n = h.get();
        if (!n || n->tree() != this || !n->is_in_group(group)) continue;
        guarded("group call", n, [&] { fn(*n); });
    }
}

// The reference survives growth of timers_, since each timer has its own allocation, but it ends
// when _run_timers sweeps the timer after it fired or was stopped.
Timer& Tree::create_timer(double seconds, bool real_time, bool ignore_pause, Clock clock) {
    timers_.push_back(std::make_unique<Timer>(seconds, real_time, ignore_pause, clock));
    timers_.back()->_born_step = step_serial_;
    return *timers_.back();
}

size_t Tree::waiting_task_count() const {
    return frame_waits_.live() + physics_waits_.live() + real_waits_.live();
}

void Tree::_add_wait(detail::TreeWait* w, Clock clock) {
    w->step_serial = step_serial_;
    if (w->real_time)
        real_waits_.add(w);
    else if (clock == Clock::Physics)
        physics_waits_.add(w);
    else
        frame_waits_.add(w);
}

void Tree::_run_waits(WaitList<detail::TreeWait>& list, float dt) {
    list.begin_walk();
    size_t n = list.size(); // waits added while walking start next step
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        detail::TreeWait* w = list.at(i);
        if (!w || w->step_serial == step_serial_) continue;
        if (!w->ignore_pause && !w->owner->can_process()) continue;
        // frames(2) drops to 1 on its first counted pass and resumes on the second. wait(0.5) with
        // a dt of 0.3 goes to 0.2, then to -0.1 and resumes; the overshoot is not carried over.
        if (w->count_frames) {
            if (--w->frames_left > 0) continue;
        } else {
            w->remaining -= dt;
            if (w->remaining > 0.0) continue;
        }
        // Unlisted before the resume, which may destroy the coroutine frame that holds w; w must
        // not be touched afterwards.
        list.remove(w);
        detail::resume_task(w->handle, w->root);
    }
    list.end_walk();
}

void Tree::_run_timers(Clock clock, bool real_time, float dt) {
    size_t n = timers_.size();
    bool any_done = false;
    for (size_t i = 0; i < n && i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        // Tested before the clock, so a stopped timer is swept by whichever pass comes next.
        if (t->_done()) {
            any_done = true;
            continue;
        }
        if (t->real_time() != real_time || (!real_time && t->clock() != clock)) continue;
        if (t->_born_step == step_serial_) continue;
        if (!t->ignore_pause() && paused) continue;
        if (!t->_advance(dt)) continue;
        t->_mark_fired();
        any_done = true;
        t->timeout.emit(); // timers_ may grow here; t stays put
    }
    if (any_done) std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->_done(); });
}

void Tree::_register_tween(Tween* t) {
    if (t->_registered == this) return;
    t->_registered = this;
    t->_born_step = step_serial_;
    tweens_.push_back(t->handle());
}

void Tree::_run_tweens(Clock clock, bool real_time, float dt) {
    size_t n = tweens_.size();
    bool any_gone = false;
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        // Kept by handle because handlers run by _step and _emit_end may free the tween; it is
        // resolved again after each.
        Handle<Tween> h = tweens_[i];
        Tween* t = h.get();
        if (!t) {
            any_gone = true;
            continue;
        }
        if (t->ignore_time_scale() != real_time || (!real_time && t->clock() != clock)) continue;
        if (t->_born_step == step_serial_) continue;
        Node* owner = t->owner();
        if (owner->tree() != this) continue;
        if (!t->is_killed() && !t->ignore_pause() && !owner->can_process()) continue;
        if (!t->_step(dt)) continue;
        // a loop_finished handler may have freed it
        t = h.get();
        if (!t) {
            any_gone = true;
            continue;
        }
        t->_emit_end();
        if (Tween* still = h.get()) still->owner()->_destroy_tween(still);
        any_gone = true;
    }
    if (any_gone) std::erase_if(tweens_, [](const Handle<Tween>& h) { return !h.is_valid(); });
}

namespace detail {

// A live owner inside a tree gets the call at end_of_frame, and a freed owner drops it. With a
// null owner, or one outside a tree, fn runs at once in the caller.
void defer_to_owner_tree(const Handle<Node>& owner, std::function<void()> fn) {
    Node* n = owner.get();
    if (n && n->tree()) {
        n->tree()->call_deferred(owner, std::move(fn));
        return;
    }
    if (!owner.is_null() && !n) return; // the receiver is gone
    fn();
}

} // namespace detail

} // namespace pexo
