/*
 * Stores a sequence of timed steps and moves it along by the dt handed to _step, feeding eased
 * values to setters. The tween builders wrap their target in a Handle and pass a tweener to
 * _append, which opens a new step or joins the last one. _step advances the current step, starts
 * and applies its tweeners, and carries leftover time into the next step or loop until the tween
 * finishes or is killed. Its true result just reports the end; the waiters are woken by _emit_end,
 * or by _abandon when the owner goes, whichever runs first.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/tree.h"

namespace pexo {

namespace {

constexpr float BACK_C1 = 1.70158f;
// Must stay exactly 1 above BACK_C1: at t = 1 the Back curve is their difference, so it ends at 1.
constexpr float BACK_C3 = BACK_C1 + 1.0f;
// Gives one full wave for each 0.3 of t, since the sine below multiplies it by 10 * t.
constexpr float ELASTIC_C4 = 2.0f * PI / 3.0f;
constexpr float BOUNCE_N1 = 7.5625f;
constexpr float BOUNCE_D1 = 2.75f;

// A delay that is not a finite, non-negative number counts as none.
float start_delay(const Tweener& tw) {
    return std::isfinite(tw.delay) && tw.delay > 0.0f ? tw.delay : 0.0f;
}

// Four parabolas that share one steepness. Each later one is shifted to its own centre and raised
// so that it meets its neighbour at 1: at t = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 +
// 0.75 = 0.25 + 0.75 = 1. Changing one constant alone breaks these joins.
float bounce_out(float t) {
    if (t < 1.0f / BOUNCE_D1) return BOUNCE_N1 * t * t;
    if (t < 2.0f / BOUNCE_D1) {
        t -= 1.5f / BOUNCE_D1;
        return BOUNCE_N1 * t * t + 0.75f;
    }
    if (t < 2.5f / BOUNCE_D1) {
        t -= 2.25f / BOUNCE_D1;
        return BOUNCE_N1 * t * t + 0.9375f;
    }
    t -= 2.625f / BOUNCE_D1;
    return BOUNCE_N1 * t * t + 0.984375f;
}

// The "in" curve of each transition; out and in-out are built from it.
float ease_in(Trans trans, float t) {
    switch (trans) {
    case Trans::Linear:
        return t;
    case Trans::Sine:
        return 1.0f - std::cos(t * PI * 0.5f);
    case Trans::Quad:
        return t * t;
    case Trans::Cubic:
        return t * t * t;
    case Trans::Back:
        // Dips below 0 before it rises: t = 0.5 gives about 0.338 - 0.425 = -0.088.
        return BACK_C3 * t * t * t - BACK_C1 * t * t;
    case Trans::Elastic:
        // The formula gives a small non-zero value at t = 0, so the ends are pinned.
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ELASTIC_C4);
    case Trans::Bounce:
        // The mirror of bounce_out, which is the natural form of this curve; Ease::Out mirrors it
        // back.
        return 1.0f - bounce_out(1.0f - t);
    }
    return t;
}

// For error lines: the owner may be gone by the time a callback throws.
const char* owner_name(const Handle<Tween>& self) {
    Tween* t = self.get();
    return t && t->owner() ? t->owner()->name().c_str() : "?";
}

} // namespace

// Clamps t first, so the curves see values strictly between 0 and 1 and a finished tweener lands
// exactly on its target. Out runs the in curve backwards; InOut squeezes it into the first half
// and its mirror into the second. With Quad at t = 0.25, In gives 0.0625, Out gives 1 - 0.75^2 =
// 0.4375 and InOut gives 0.5^2 * 0.5 = 0.125.
float ease_value(Trans trans, Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f; // also catches NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::In:
        return ease_in(trans, t);
    case Ease::Out:
        return 1.0f - ease_in(trans, 1.0f - t);
    case Ease::InOut:
        return t < 0.5f ? ease_in(trans, 2.0f * t) * 0.5f : 1.0f - ease_in(trans, 2.0f - 2.0f * t) * 0.5f;
    }
    return t;
}

Tween::Tween(Node* owner) : owner_(owner) {}

Tween::~Tween() = default;

// Takes ownership and returns a reference that stays good when the vectors grow, because the
// tweener itself lives on the heap. Defaults are copied here, so later set_trans or set_ease calls
// on the tween leave it unchanged. A negative or non-finite duration becomes 0.
Tweener& Tween::_append(std::unique_ptr<Tweener> tw, float duration) {
    tw->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    tw->trans = default_trans_;
    tw->ease = default_ease_;
    tw->_tween = this;
    // The first tweener has no step to join and opens one whatever the flags say. A pending
    // chain() beats set_parallel(true); both one-shot flags are used up below, so they affect a
    // single tweener.
    bool join = !steps_.empty() && !chain_next_ && (parallel_next_ || parallel_all_);
    parallel_next_ = false;
    chain_next_ = false;
    if (!join) steps_.emplace_back();
    Tweener& out = *tw;
    steps_.back().tweeners.push_back(std::move(tw));
    return out;
}

// The getter runs when the tweener starts, not here, so the tween picks up from wherever earlier
// steps left the node. Both lambdas hold a Handle because the node may be freed before they run:
// the getter then answers with the target value and the setter does nothing. The other node
// builders follow the same pattern.
PropertyTweener<Vec2>& Tween::tween_position(Node* target, Vec2 to, float duration) {
    Handle<Node> h(target);
    auto tw = std::make_unique<PropertyTweener<Vec2>>([h, to] { return h ? h->position : to; },
                                                      [h](Vec2 v) {
                                                          if (Node* n = h.get()) n->position = v;
                                                      },
                                                      to);
    return static_cast<PropertyTweener<Vec2>&>(_append(std::move(tw), duration));
}

// Reads and writes through the global accessors, so each applied value is set as a global position
// even if the parent moves meanwhile.
PropertyTweener<Vec2>& Tween::tween_global_position(Node* target, Vec2 to, float duration) {
    Handle<Node> h(target);
    auto tw = std::make_unique<PropertyTweener<Vec2>>([h, to] { return h ? h->global_position() : to; },
                                                      [h](Vec2 v) {
                                                          if (Node* n = h.get()) n->set_global_position(v);
                                                      },
                                                      to);
    return static_cast<PropertyTweener<Vec2>&>(_append(std::move(tw), duration));
}

PropertyTweener<Vec2>& Tween::tween_scale(Node* target, Vec2 to, float duration) {
    Handle<Node> h(target);
    auto tw = std::make_unique<PropertyTweener<Vec2>>([h, to] { return h ? h->scale : to; },
                                                      [h](Vec2 v) {
                                                          if (Node* n = h.get()) n->scale = v;
                                                      },
                                                      to);
    return static_cast<PropertyTweener<Vec2>&>(_append(std::move(tw), duration));
}

// Sets scale and position together so that the pivot stays put in the parent's space. With
// position (10, 0), no rotation, pivot (5, 0) and scale 1, the anchor is (15, 0); at scale 2 the
// position becomes 15 - 5 * 2 = 5. It writes position each time, so it overrides another tweener
// moving the same node.
PropertyTweener<Vec2>& Tween::tween_scale_around(Node* target, Vec2 to, Vec2 pivot, float duration) {
    Handle<Node> h(target);
    // Where the pivot sits in the parent's space when the tweener starts; it stays there.
    auto anchor = std::make_shared<Vec2>();
    // The anchor is shared between two lambdas: on_start fills it and the setter reads it.
    auto tw = std::make_unique<PropertyTweener<Vec2>>([h, to] { return h ? h->scale : to; },
                                                      [h, pivot, anchor](Vec2 s) {
                                                          Node* n = h.get();
                                                          if (!n) return;
                                                          n->scale = s;
                                                          n->position =
                                                              *anchor - (pivot * s).rotated(n->rotation);
                                                      },
                                                      to);
    // Runs before the first setter call. It uses the start scale it is given, which may come from
    // from() and differ from the node's current scale.
    tw->on_start([h, pivot, anchor](Vec2 start) {
        if (Node* n = h.get()) *anchor = n->position + (pivot * start).rotated(n->rotation);
    });
    return static_cast<PropertyTweener<Vec2>&>(_append(std::move(tw), duration));
}

PropertyTweener<float>& Tween::tween_rotation(Node* target, float to, float duration) {
    Handle<Node> h(target);
    auto tw = std::make_unique<PropertyTweener<float>>([h, to] { return h ? h->rotation : to; },
                                                       [h](float v) {
                                                           if (Node* n = h.get()) n->rotation = v;
                                                       },
                                                       to);
    return static_cast<PropertyTweener<float>&>(_append(std::move(tw), duration));
}

PropertyTweener<Color>& Tween::tween_modulate(Node* target, Color to, float duration) {
    Handle<Node> h(target);
    auto tw = std::make_unique<PropertyTweener<Color>>([h, to] { return h ? h->modulate : to; },
                                                       [h](Color v) {
                                                           if (Node* n = h.get()) n->modulate = v;
                                                       },
                                                       to);
    return static_cast<PropertyTweener<Color>&>(_append(std::move(tw), duration));
}

PropertyTweener<Color>& Tween::tween_self_modulate(Node* target, Color to, float duration) {
    Handle<Node> h(target);
    auto tw = std::make_unique<PropertyTweener<Color>>([h, to] { return h ? h->self_modulate : to; },
                                                       [h](Color v) {
                                                           if (Node* n = h.get()) n->self_modulate = v;
                                                       },
                                                       to);
    return static_cast<PropertyTweener<Color>&>(_append(std::move(tw), duration));
}

// Writes the alpha alone and leaves the colour channels as they are, whereas tween_modulate writes
// all four and would compete with it for the alpha.
PropertyTweener<float>& Tween::tween_opacity(Node* target, float to, float duration) {
    Handle<Node> h(target);
    auto tw = std::make_unique<PropertyTweener<float>>([h, to] { return h ? h->modulate.a : to; },
                                                       [h](float v) {
                                                           if (Node* n = h.get()) n->modulate.a = v;
                                                       },
                                                       to);
    return static_cast<PropertyTweener<float>&>(_append(std::move(tw), duration));
}

// Applies nothing; its duration counts in _step_length and so holds the step open.
Tweener& Tween::tween_interval(float seconds) {
    return _append(std::make_unique<IntervalTweener>(), seconds);
}

// With no duration its progress is 1 as soon as its delay has passed, so it fires once per loop.
Tweener& Tween::tween_callback(std::function<void()> fn) {
    return _append(std::make_unique<CallbackTweener>(std::move(fn)), 0.0f);
}

// Clears the opposite request, so of parallel() and chain() the last call before a tweener counts.
Tween& Tween::parallel() {
    parallel_next_ = true;
    chain_next_ = false;
    return *this;
}

Tween& Tween::chain() {
    chain_next_ = true;
    parallel_next_ = false;
    return *this;
}

Tween& Tween::set_parallel(bool on) {
    parallel_all_ = on;
    return *this;
}

// Negative counts become 0, which means endless.
Tween& Tween::set_loops(int loops) {
    loops_ = std::max(0, loops);
    return *this;
}

Tween& Tween::set_trans(Trans t) {
    default_trans_ = t;
    return *this;
}

Tween& Tween::set_ease(Ease e) {
    default_ease_ = e;
    return *this;
}

Tween& Tween::set_clock(Clock c) {
    clock_ = c;
    return *this;
}

Tween& Tween::set_ignore_pause(bool on) {
    ignore_pause_ = on;
    return *this;
}

Tween& Tween::set_ignore_time_scale(bool on) {
    ignore_time_scale_ = on;
    return *this;
}

// Just raises a flag, which _step checks on entry and after each tweener; the waiters are woken
// later by _emit_end. Has no effect once the tween has finished.
void Tween::kill() {
    if (!finished_) killed_ = true;
}

// The longest delay plus duration among the tweeners: 0.4 without delay beside 0.2 after a delay
// of 0.3 gives 0.5.
float Tween::_step_length(const Step& s) const {
    float len = 0.0f;
    for (const auto& tw : s.tweeners)
        len = std::max(len, start_delay(*tw) + tw->duration);
    return len;
}

// Clearing _started makes each tweener read its start value again. A relative move of 100 from 0
// therefore ends at 100 in the first loop and at 200 in the second, unless from() fixes the start.
void Tween::_reset_loop() {
    current_ = 0;
    for (Step& s : steps_) {
        s.elapsed = 0.0f;
        for (auto& tw : s.tweeners) {
            tw->_started = false;
            tw->_done = false;
        }
    }
}

bool Tween::_step(float dt) {
    if (killed_ || finished_) return true;
    if (steps_.empty()) {
        finished_ = true;
        return true;
    }
    // Negative and NaN times count as 0; tweeners that are due still run.
    if (!(dt > 0.0f)) dt = 0.0f;
    elapsed_ += dt;
    float left = dt;
    float loop_length = 0.0f;
    // A callback or setter may free the owner and with it this tween.
    Handle<Tween> self = handle();
    for (;;) {
        // Callbacks may append steps (the vector may move) or kill the tween: index, never cache.
        steps_[current_].elapsed += left;
        float len = _step_length(steps_[current_]);
        for (size_t i = 0; i < steps_[current_].tweeners.size(); ++i) {
            Tweener& tw = *steps_[current_].tweeners[i];
            if (tw._done) continue;
            float local = steps_[current_].elapsed - start_delay(tw);
            if (local < 0.0f) continue;
            // A zero duration jumps straight to the end value and avoids dividing by zero.
            float p = tw.duration > 0.0f ? std::min(local / tw.duration, 1.0f) : 1.0f;
            try {
                if (!tw._started) {
                    tw._started = true;
                    tw._start();
                }
                // Set before the call because the call may free the tween and tw with it.
                if (p >= 1.0f) tw._done = true;
                tw._apply(ease_value(tw.trans, tw.ease, p));
            } catch (const std::exception& e) {
                log_error("tween of '%s' threw: %s", owner_name(self), e.what());
                // Marks the tweener done so that it does not throw again on each following step.
                // It is looked up through the handle, since the callback may have freed the tween
                // before throwing.
                if (Tween* t = self.get()) t->steps_[t->current_].tweeners[i]->_done = true;
            } catch (...) {
                log_error("tween of '%s' threw", owner_name(self));
                if (Tween* t = self.get()) t->steps_[t->current_].tweeners[i]->_done = true;
            }
            // The handle comes first: killed_ belongs to this object and must not be read once it
            // is gone.
            if (!self.get() || killed_) return true;
        }
        Step& s = steps_[current_];
        if (s.elapsed < len) return false;
        // The overshoot moves on to the next step, so a chain does not lose time at each boundary.
        left = s.elapsed - len;
        loop_length += len;
        if (++current_ < steps_.size()) continue;

        ++loops_done_;
        if (loops_ > 0 && loops_done_ >= loops_) {
            // Set before the signal, so handlers already see is_finished() as true.
            finished_ = true;
            loop_finished.emit(loops_done_);
            return true;
        }
        loop_finished.emit(loops_done_);
        if (!self.get() || killed_) return true;
        _reset_loop();
        // An endless loop of zero length would spin here forever; it runs once per step instead.
        if (loop_length <= 0.0f) return false;
        loop_length = 0.0f;
    }
}

// Runs at most once. finished is skipped for a killed tween, while ended_ wakes the waiters in
// both cases. A finished handler may free the tween, hence the check between the two signals.
void Tween::_emit_end() {
    if (ended_emitted_) return;
    ended_emitted_ = true;
    Handle<Tween> self = handle();
    if (finished_) finished.emit();
    if (!self.get()) return;
    ended_.emit();
}

// Marks the end as emitted even when the closing tree keeps the waiters asleep, so a later
// _emit_end does nothing.
void Tween::_abandon() {
    if (ended_emitted_) return;
    ended_emitted_ = true;
    if (!finished_) killed_ = true;
    if (_registered && _registered->_closing()) return;
    ended_.emit();
}

} // namespace pexo
