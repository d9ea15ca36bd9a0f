#pragma once
// Property tweens owned by a node (Node::create_tween). A tween is a list of steps run one after
// the other; each step holds tweeners that run side by side. Tweeners are appended to a new step
// unless parallel() (or set_parallel) makes them join the last one. A tween starts at the next
// step of its clock and is freed when it ends; `co_await tween` resumes when it finished or was
// killed.
//
//   auto& tw = create_tween();
//   tw.tween_position(this, {100, 0}, 0.4f).set_trans(Trans::Back).set_ease(Ease::Out);
//   tw.parallel().tween_opacity(this, 1.0f, 0.2f);
//   tw.tween_callback([this] { arrived.emit(); });
//   co_await tw;

#include <functional>
#include <memory>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/signal.h"
#include "engine/task.h"

namespace pexo {

class Node;
class Tree;
class Tween;

enum class Trans { Linear, Sine, Quad, Cubic, Back, Elastic, Bounce };
enum class Ease { In, Out, InOut };

// Eased progress for t in 0..1; exactly 0 at t <= 0 and 1 at t >= 1 (Back and Elastic overshoot
// in between).
float ease_value(Trans trans, Ease ease, float t);

inline float tween_lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 tween_lerp(Vec2 a, Vec2 b, float t) {
    return a.lerp(b, t);
}
inline Color tween_lerp(Color a, Color b, float t) {
    return a.lerp(b, t);
}
template <class T> T tween_lerp(T a, T b, float t) {
    return static_cast<T>(a + (b - a) * t);
}
template <class T> T tween_add(T a, T b) {
    return a + b;
}
inline Color tween_add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

class Tweener {
public:
    virtual ~Tweener() = default;
    float delay = 0.0f;
    float duration = 0.0f;
    Trans trans = Trans::Linear;
    Ease ease = Ease::InOut;

    Tweener& set_delay(float d) {
        delay = d;
        return *this;
    }

    // Awaiting a tweener awaits its whole tween.
    Signal<>::Awaiter operator co_await();

    // Engine internals: called when the tweener's delay has passed, then with eased progress.
    virtual void _start() {}
    virtual void _apply(float eased) = 0;
    bool _started = false;
    bool _done = false;
    Tween* _tween = nullptr;
};

// Interpolates a value of type T from the value read at start (or from()) to the target.
template <class T> class PropertyTweener : public Tweener {
public:
    PropertyTweener(std::function<T()> get, std::function<void(T)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}

    PropertyTweener& set_trans(Trans t) {
        trans = t;
        return *this;
    }
    PropertyTweener& set_ease(Ease e) {
        ease = e;
        return *this;
    }
    PropertyTweener& set_delay(float d) {
        delay = d;
        return *this;
    }
    // Starts from this value instead of the current one.
    PropertyTweener& from(T v) {
        from_ = v;
        has_from_ = true;
        return *this;
    }
    // The target is an offset from the start value.
    PropertyTweener& as_relative() {
        relative_ = true;
        return *this;
    }
    // Runs once when the tweener starts, after the start value is read (a pivot anchor, say).
    PropertyTweener& on_start(std::function<void(T)> fn) {
        on_start_ = std::move(fn);
        return *this;
    }

    void _start() override {
        start_ = has_from_ ? from_ : (get_ ? get_() : to_);
        end_ = relative_ ? tween_add(start_, to_) : to_;
        if (on_start_) on_start_(start_);
    }
    void _apply(float eased) override { set_(tween_lerp(start_, end_, eased)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    std::function<void(T)> on_start_;
    T to_;
    T from_{};
    T start_{};
    T end_{};
    bool has_from_ = false;
    bool relative_ = false;
};

class CallbackTweener : public Tweener {
public:
    explicit CallbackTweener(std::function<void()> fn) : fn_(std::move(fn)) {}
    void _apply(float eased) override {
        if (eased >= 1.0f && fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

class IntervalTweener : public Tweener {
public:
    void _apply(float) override {}
};

class Tween : public Slotted {
public:
    explicit Tween(Node* owner);
    ~Tween();

    // Emitted when the last loop ends (not on kill).
    Signal<> finished;
    // Emitted after each completed loop with the number of loops done.
    Signal<int> loop_finished;

    // ---- tweeners; a target that is freed meanwhile is left alone ----
    PropertyTweener<Vec2>& tween_position(Node* target, Vec2 to, float duration);
    PropertyTweener<Vec2>& tween_global_position(Node* target, Vec2 to, float duration);
    PropertyTweener<Vec2>& tween_scale(Node* target, Vec2 to, float duration);
    // Scales while the local point pivot (in the target's unscaled coordinates) keeps its place.
    PropertyTweener<Vec2>& tween_scale_around(Node* target, Vec2 to, Vec2 pivot, float duration);
    PropertyTweener<float>& tween_rotation(Node* target, float to, float duration);
    PropertyTweener<Color>& tween_modulate(Node* target, Color to, float duration);
    PropertyTweener<Color>& tween_self_modulate(Node* target, Color to, float duration);
    // The alpha of modulate.
    PropertyTweener<float>& tween_opacity(Node* target, float to, float duration);
    // Any setter, fed values from `from` to `to`.
    template <class T>
    PropertyTweener<T>& tween_method(std::function<void(T)> setter, T from, T to, float duration) {
        auto tw = std::make_unique<PropertyTweener<T>>(nullptr, std::move(setter), to);
        tw->from(from);
        return static_cast<PropertyTweener<T>&>(_append(std::move(tw), duration));
    }
    Tweener& tween_interval(float seconds);
    Tweener& tween_callback(std::function<void()> fn);

    // ---- shape ----
    // The next tweener joins the last step instead of starting a new one.
    Tween& parallel();
    // The next tweener starts a new step even under set_parallel(true).
    Tween& chain();
    // Every following tweener joins the last step.
    Tween& set_parallel(bool on = true);
    // Runs the steps this many times; 0 loops forever (a loop of zero length runs once per step).
    Tween& set_loops(int loops = 0);
    // Defaults for the tweeners added after this call.
    Tween& set_trans(Trans t);
    Tween& set_ease(Ease e);
    Tween& set_clock(Clock c);
    // Keeps running while the owner cannot process (pause).
    Tween& set_ignore_pause(bool on = true);
    // Runs on real time instead of scaled game time.
    Tween& set_ignore_time_scale(bool on = true);

    // Stops at once; no further values are set and `finished` is not emitted.
    void kill();
    bool is_running() const { return !killed_ && !finished_; }
    bool is_finished() const { return finished_; }
    bool is_killed() const { return killed_; }
    float elapsed() const { return elapsed_; }
    int loops_done() const { return loops_done_; }
    Node* owner() const { return owner_; }
    Clock clock() const { return clock_; }
    bool ignore_pause() const { return ignore_pause_; }
    bool ignore_time_scale() const { return ignore_time_scale_; }
    Handle<Tween> handle() { return Handle<Tween>(this); }

    // Resumes when the tween finished or was killed.
    Signal<>::Awaiter operator co_await() { return ended_.operator co_await(); }

    // Engine internals. Advances by dt; true once the tween has ended (finished or killed).
    bool _step(float dt);
    void _emit_end();
    // The owner is being freed: counts as a kill and wakes the waiters, except while the whole
    // tree is being torn down.
    void _abandon();
    Tree* _registered = nullptr;
    uint64_t _born_step = 0; // the tree step it was registered in; it runs from the next one

private:
    struct Step {
        std::vector<std::unique_ptr<Tweener>> tweeners;
        float elapsed = 0.0f;
    };

    Tweener& _append(std::unique_ptr<Tweener> tw, float duration);
    float _step_length(const Step& s) const;
    void _reset_loop();

    Node* owner_;
    std::vector<Step> steps_;
    Signal<> ended_;
    size_t current_ = 0;
    int loops_ = 1;
    int loops_done_ = 0;
    float elapsed_ = 0.0f;
    Trans default_trans_ = Trans::Linear;
    Ease default_ease_ = Ease::InOut;
    Clock clock_ = Clock::Frame;
    bool parallel_all_ = false;
    bool parallel_next_ = false;
    bool chain_next_ = false;
    bool ignore_pause_ = false;
    bool ignore_time_scale_ = false;
    bool killed_ = false;
    bool finished_ = false;
    bool ended_emitted_ = false;
};

inline Signal<>::Awaiter Tweener::operator co_await() {
    return _tween->operator co_await();
}

} // namespace pexo
