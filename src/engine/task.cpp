#include "engine/task.h"

#include "engine/node.h"
#include "engine/tree.h"

namespace pexo::detail {

void PromiseBase::unhandled_exception() noexcept {
    if (!root) {
        error = std::current_exception(); // rethrown in the awaiting task
        return;
    }
    const char* who = owner ? owner->name().c_str() : "?";
    try {
        throw;
    } catch (const std::exception& e) {
        log_error("task of '%s' failed: %s", who, e.what());
    } catch (...) {
        log_error("task of '%s' failed", who);
    }
}

PromiseBase::~PromiseBase() {
    if (root && owner) owner->_erase_task(root_index);
}

TreeWait::~TreeWait() {
    if (wait_list) static_cast<WaitList<TreeWait>*>(wait_list)->remove(this);
}

void TreeWait::enlist(Clock clock) {
    Tree* tree = owner ? owner->tree() : nullptr;
    if (!tree) {
        log_error("task of '%s' waits outside a tree; it will never resume",
                  owner ? owner->name().c_str() : "?");
        return;
    }
    tree->_add_wait(this, clock);
}

} // namespace pexo::detail
