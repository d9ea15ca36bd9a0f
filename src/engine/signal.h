#pragma once
// Signals with arguments. Handlers are connected with an owner handle and die with it; coroutines
// can co_await a signal and get its arguments. Emitting survives handlers and waiters that
// disconnect, destroy each other or destroy the signal itself.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/handle.h"
#include "engine/log.h"
#include "engine/task.h"

namespace pexo {

class Node;

// A list of suspended waiters. Removal only nulls the entry, so a list being walked (an emit, a
// tree step) never shifts under the walker; holes are squeezed out once no walk is running.
// W must have members `void* wait_list` and `size_t wait_index`.
template <class W> class WaitList {
public:
    WaitList() = default;
    WaitList(const WaitList&) = delete;
    WaitList& operator=(const WaitList&) = delete;
    ~WaitList() { detach_all(); }

    void add(W* w) {
        w->wait_list = this;
        w->wait_index = items_.size();
        items_.push_back(w);
    }
    void remove(W* w) {
        if (w->wait_list != this) return;
        items_[w->wait_index] = nullptr;
        w->wait_list = nullptr;
        ++holes_;
        // A list nobody walks (a signal never emitted) would otherwise keep every hole.
        if (walking_ == 0 && holes_ > 16 && holes_ * 2 > items_.size()) compact();
    }
    // Forgets every waiter; they stay suspended until their owners destroy them.
    void detach_all() {
        for (W* w : items_)
            if (w) w->wait_list = nullptr;
        items_.clear();
        holes_ = 0;
    }
    size_t size() const { return items_.size(); }
    W* at(size_t i) const { return items_[i]; }
    size_t live() const { return items_.size() - holes_; }

    void begin_walk() { ++walking_; }
    void end_walk() {
        if (--walking_ == 0 && holes_ > 0) compact();
    }

private:
    void compact() {
        size_t out = 0;
        for (W* w : items_) {
            if (!w) continue;
            w->wait_index = out;
            items_[out++] = w;
        }
        items_.resize(out);
        holes_ = 0;
    }

    std::vector<W*> items_;
    size_t holes_ = 0;
    int walking_ = 0;
};

// How a connection behaves. Deferred handlers run at the end of the frame of the owner's tree,
// with the arguments copied, and only if owner and connection are still alive then.
enum class ConnectFlags : unsigned { None = 0, OneShot = 1, Deferred = 2 };
constexpr ConnectFlags operator|(ConnectFlags a, ConnectFlags b) {
    return ConnectFlags(unsigned(a) | unsigned(b));
}
constexpr bool has_flag(ConnectFlags set, ConnectFlags f) {
    return (unsigned(set) & unsigned(f)) != 0;
}

namespace detail {

// Queues fn on the end-of-frame list of owner's tree; runs it at once when there is no tree to
// queue on (a null owner, or one outside any tree), drops it when owner is gone.
void defer_to_owner_tree(const Handle<Node>& owner, std::function<void()> fn);

struct SignalCoreBase {
    virtual ~SignalCoreBase() = default;
    virtual void disconnect(uint64_t id) = 0;
    virtual bool is_connected(uint64_t id) const = 0;
};

template <class... Args> struct SignalValue { using type = std::tuple<std::decay_t<Args>...>; };
template <class A> struct SignalValue<A> { using type = std::decay_t<A>; };
template <> struct SignalValue<> { using type = void; };

} // namespace detail

// What connect() returns. Copyable; disconnecting twice or after the signal died is harmless.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCoreBase> core, uint64_t id) : core_(std::move(core)), id_(id) {}

    void disconnect() {
        if (auto c = core_.lock()) c->disconnect(id_);
        core_.reset();
    }
    // False once disconnected, the signal is gone or the owner was freed.
    bool connected() const {
        auto c = core_.lock();
        return c && c->is_connected(id_);
    }

private:
    std::weak_ptr<detail::SignalCoreBase> core_;
    uint64_t id_ = 0;
};

template <class... Args> class Signal {
public:
    using Fn = std::function<void(Args...)>;
    using Value = typename detail::SignalValue<Args...>::type;

    // A suspended coroutine waiting for the next emit.
    struct Awaiter {
        Signal* signal;
        std::coroutine_handle<> handle;
        detail::PromiseBase* root = nullptr;
        std::optional<std::tuple<std::decay_t<Args>...>> value;
        void* wait_list = nullptr;
        size_t wait_index = 0;

        explicit Awaiter(Signal* s) : signal(s) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            if (wait_list) static_cast<WaitList<Awaiter>*>(wait_list)->remove(this);
        }
        bool await_ready() const noexcept { return false; }
        template <class P> void await_suspend(std::coroutine_handle<P> h) {
            handle = h;
            root = detail::root_of(h);
            signal->core()->waiters.add(this);
        }
        Value await_resume() {
            if constexpr (sizeof...(Args) == 0) {
                return;
            } else if constexpr (sizeof...(Args) == 1) {
                return std::move(std::get<0>(*value));
            } else {
                return std::move(*value);
            }
        }
    };

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        if (!core_) return;
        core_->alive = false;
        core_->conns.clear();
        core_->waiters.detach_all();
    }

    // Calls fn on every emit until disconnected, the signal dies or owner is freed. A null owner
    // handle (Handle<Node>{}) means the connection lives as long as the signal. OneShot
    // disconnects before the first call; Deferred calls at the end of the frame instead.
    Connection connect(Handle<Node> owner, Fn fn, ConnectFlags flags = ConnectFlags::None) {
        Core* c = core();
        auto conn = std::make_shared<Conn>();
        conn->owner = owner;
        conn->owned = !owner.is_null();
        conn->fn = std::move(fn);
        conn->one_shot = has_flag(flags, ConnectFlags::OneShot);
        conn->deferred = has_flag(flags, ConnectFlags::Deferred);
        conn->id = c->next_id++;
        c->conns.push_back(conn);
        return Connection(core_, conn->id);
    }

    // Handlers first (in connect order), then the coroutines that were waiting when emit began.
    void emit(Args... args) {
        if (!core_) return;
        std::shared_ptr<Core> c = core_; // the signal itself may die in a handler
        ++c->emitting;
        size_t n = c->conns.size();
        for (size_t i = 0; i < n && i < c->conns.size() && c->alive; ++i) {
            std::shared_ptr<Conn> conn = c->conns[i];
            if (!conn->alive) continue;
            if (conn->owned && !conn->owner.is_valid()) {
                conn->alive = false;
                c->dead = true;
                continue;
            }
            if (conn->one_shot) {
                conn->alive = false;
                c->dead = true;
            }
            if (conn->deferred) {
                _defer(conn, args...);
                continue;
            }
            try {
                conn->fn(args...);
            } catch (const std::exception& e) {
                log_error("signal handler threw: %s", e.what());
            } catch (...) {
                log_error("signal handler threw");
            }
        }
        WaitList<Awaiter>& wl = c->waiters;
        wl.begin_walk();
        n = wl.size();
        for (size_t i = 0; i < n && i < wl.size() && c->alive; ++i) {
            Awaiter* w = wl.at(i);
            if (!w) continue;
            wl.remove(w);
            w->value.emplace(args...);
            detail::resume_task(w->handle, w->root);
        }
        wl.end_walk();
        if (--c->emitting == 0 && c->dead) c->sweep();
    }

    bool has_connections() const {
        if (!core_) return false;
        for (auto& conn : core_->conns)
            if (conn->alive && (!conn->owned || conn->owner.is_valid())) return true;
        return false;
    }
    size_t waiter_count() const { return core_ ? core_->waiters.live() : 0; }
    void disconnect_all() {
        if (!core_) return;
        for (auto& conn : core_->conns) {
            conn->alive = false;
            conn->cancelled = true;
        }
        core_->dead = true;
        if (core_->emitting == 0) core_->sweep();
    }

    Awaiter operator co_await() { return Awaiter(this); }

private:
    struct Conn {
        Handle<Node> owner;
        bool owned = false;
        bool alive = true;
        bool cancelled = false; // disconnected (a one-shot that fired is only not alive)
        bool one_shot = false;
        bool deferred = false;
        uint64_t id = 0;
        Fn fn;
    };
    struct Core : detail::SignalCoreBase {
        std::vector<std::shared_ptr<Conn>> conns;
        WaitList<Awaiter> waiters;
        uint64_t next_id = 1;
        int emitting = 0;
        bool dead = false;
        bool alive = true;

        // One-shot deferred connections that fired: off the list, but a disconnect still
        // cancels their queued call.
        std::vector<std::weak_ptr<Conn>> queued_once;

        void disconnect(uint64_t id) override {
            for (auto& conn : conns)
                if (conn->id == id) {
                    conn->alive = false;
                    conn->cancelled = true;
                    dead = true;
                }
            for (auto& weak : queued_once)
                if (auto conn = weak.lock(); conn && conn->id == id) conn->cancelled = true;
            if (emitting == 0) sweep();
        }
        bool is_connected(uint64_t id) const override {
            for (auto& conn : conns)
                if (conn->id == id) return conn->alive && (!conn->owned || conn->owner.is_valid());
            return false;
        }
        void sweep() {
            std::erase_if(conns, [](const std::shared_ptr<Conn>& conn) {
                return !conn->alive || (conn->owned && !conn->owner.is_valid());
            });
            std::erase_if(queued_once, [](const std::weak_ptr<Conn>& weak) { return weak.expired(); });
            dead = false;
        }
    };

    // A disconnect or the signal's death before the end of the frame cancels the queued call.
    void _defer(const std::shared_ptr<Conn>& conn, Args... args) {
        std::weak_ptr<Core> core = core_;
        auto call = [conn, core, values = std::make_tuple(std::decay_t<Args>(args)...)]() mutable {
            auto cr = core.lock();
            if (!cr || !cr->alive || conn->cancelled) return;
            if (conn->owned && !conn->owner.is_valid()) return;
            try {
                std::apply([&](auto&... v) { conn->fn(v...); }, values);
            } catch (const std::exception& e) {
                log_error("signal handler threw: %s", e.what());
            } catch (...) {
                log_error("signal handler threw");
            }
        };
        if (conn->one_shot) core_->queued_once.push_back(conn);
        detail::defer_to_owner_tree(conn->owner, std::move(call));
    }

    Core* core() {
        if (!core_) core_ = std::make_shared<Core>();
        return core_.get();
    }

    std::shared_ptr<Core> core_;
};

} // namespace pexo
