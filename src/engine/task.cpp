#include "engine/task.h"

#include "engine/node.h"
#include "engine/tree.h"

namespace pexo::detail {

void PromiseBase::unhandled_exception() noexcept {
    if (!root) {
        error = std::current_exception(); // rethrown in the awaiting task
        return;
    }
    Node* o = root_promise ? root_promise->owner : owner;
    const char* who = o ? o->name().c_str() : "?";
    try {
        throw;
    } catch (const std::exception& e) {
        log_error("task of '%s' failed: %s", who, e.what());
    } catch (...) {
        log_error("task of '%s' failed", who);
    }
}

PromiseBase::~PromiseBase() {
    if (alive) *alive = false;
    if (listed && owner) owner->_erase_task(root_index);
}

void resume_task(std::coroutine_handle<> h, PromiseBase* root) {
    if (!root || root->running) {
        h.resume();
        return;
    }
    bool alive = true;
    root->running = true;
    root->alive = &alive;
    h.resume();
    if (!alive) return; // it ran to its end
    root->running = false;
    root->alive = nullptr;
    if (root->cancel_pending) root->root_frame.destroy();
}

void cancel_root(PromiseBase* root) {
    if (root->listed && root->owner) root->owner->_erase_task(root->root_index);
    root->listed = false;
    if (!root->running) {
        root->root_frame.destroy();
        return;
    }
    // The node may be gone before the task suspends: nothing may reach it through the task.
    root->owner = nullptr;
    root->cancel_pending = true;
}

TreeWait::~TreeWait() {
    if (wait_list) static_cast<WaitList<TreeWait>*>(wait_list)->remove(this);
}

void TreeWait::enlist(Clock clock) {
    if (root && root->cancel_pending) return; // destroyed as soon as it is suspended
    Tree* tree = owner ? owner->tree() : nullptr;
    if (!tree) {
        log_error("task of '%s' waits outside a tree; it will never resume",
                  owner ? owner->name().c_str() : "?");
        return;
    }
    tree->_add_wait(this, clock);
}

} // namespace pexo::detail
