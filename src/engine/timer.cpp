/*
 * Counts a one-shot timer down and reports the moment it comes due; firing, emitting timeout and
 * freeing the timer are left to the tree that steps it.
 */
#include "engine/timer.h"

namespace pexo {

Timer::Timer(double seconds, bool real_time, bool ignore_pause, Clock clock)
    : remaining_(seconds), real_time_(real_time), ignore_pause_(ignore_pause), clock_(clock) {}

Timer& Timer::on_timeout(Handle<Node> owner, std::function<void()> fn) {
    timeout.connect(owner, std::move(fn));
    return *this;
}

bool Timer::_advance(float dt) {
    if (_done()) return false;
    remaining_ -= dt;
    if (remaining_ > 0.0) return false;
    remaining_ = 0.0;
    return true;
}

} // namespace pexo
