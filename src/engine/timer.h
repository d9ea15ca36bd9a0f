#pragma once
// One-shot timers made by Tree::create_timer: game time (frame or physics clock, time-scaled) or
// real time, stopping while the tree is paused unless told otherwise.

#include <functional>

#include "engine/handle.h"
#include "engine/signal.h"
#include "engine/task.h"

namespace pexo {

class Node;

class Timer : public Slotted {
public:
    Timer(double seconds, bool real_time, bool ignore_pause, Clock clock);

    // Emitted once when the time is up; the timer is freed right after.
    Signal<> timeout;
    // Shorthand for timeout.connect; returns the timer for chaining.
    Timer& on_timeout(Handle<Node> owner, std::function<void()> fn);

    double time_left() const { return remaining_; }
    bool real_time() const { return real_time_; }
    bool ignore_pause() const { return ignore_pause_; }
    Clock clock() const { return clock_; }
    // Stops the timer without firing; it is freed at its next step.
    void stop() { stopped_ = true; }
    bool is_stopped() const { return stopped_; }
    Handle<Timer> handle() { return Handle<Timer>(this); }

    // Advances by dt; true once it is due (not yet emitted).
    bool _advance(float dt);
    bool _done() const { return stopped_ || fired_; }
    void _mark_fired() { fired_ = true; }
    uint64_t _born_step = 0; // the tree step it was made in; it counts from the next one

private:
    double remaining_;
    bool real_time_;
    bool ignore_pause_;
    Clock clock_;
    bool stopped_ = false;
    bool fired_ = false;
};

} // namespace pexo
