/*
 * Keeps the node tree consistent while hooks, tasks and tweens run code that may change it. Adding
 * a child to a node inside a tree first enters the whole subtree, parents before children, and
 * then calls ready from the leaves up; removing runs the exit hooks before the child is detached.
 * World transform, colour, z order and process state are worked out on demand by walking parent_,
 * so nothing cached needs refreshing. Loops that call hooks go by index and read the size again,
 * because a hook may add or remove children.
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/tree.h"
#include "engine/tween.h"

namespace pexo {

namespace {

// Hooks run from game code (add_child inside a step); an exception must not leave a half-entered
// subtree behind.
template <class F> void guarded(const Node* n, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log_error("%s of '%s' threw: %s", hook, n->name().c_str(), e.what());
    } catch (...) {
        log_error("%s of '%s' threw", hook, n->name().c_str());
    }
}

} // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    if (tree_) {
        // Only the tree's own paths free nodes, and they take them out first; keep the books
        // straight anyway.
        log_error("node '%s' destroyed while inside the tree", name_.c_str());
        tree_->_node_exited(this);
        tree_ = nullptr;
    }
    // The derived parts are gone already: nothing woken below may reach this node.
    retire_slot();
    _release_owned();
}

// The tree's paths call this before the node is destroyed, so task frames and tweens never
// outlive what they may touch. Tasks of other nodes waiting for a tween here are woken (as for
// a kill) rather than left hanging.
void Node::_release_owned() {
    // Makes start() refuse new tasks on this node while the old ones are torn down, since code run
    // by the teardown could try to start one.
    releasing_ = true;
    cancel_tasks();
    // The list is moved out first, so anything below that reaches tweens_ finds it empty and
    // cannot disturb this loop.
    std::vector<std::unique_ptr<Tween>> tweens = std::move(tweens_);
    tweens_.clear();
    for (auto& tw : tweens)
        tw->_abandon();
    tweens.clear();
    releasing_ = false;
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->_release_owned();
}

Node* Node::add_child(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    // Taking in itself or one of its own ancestors would close a loop that the walks along parent_
    // could never leave.
    if (child->parent_ || child.get() == this || child->is_ancestor_of(this)) {
        log_error("add_child: '%s' already has a parent", child->name_.c_str());
        return nullptr;
    }
    Node* raw = child.get();
    // Parent link and list entry are in place before any hook runs, so enter_tree and ready can
    // already look up the tree and find their siblings.
    raw->parent_ = this;
    children_.push_back(std::move(child));
    if (tree_) {
        raw->_enter_tree(tree_);
        raw->_ready_tree();
    }
    return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    if (!child || child->parent_ != this) return nullptr;
    // The hooks run while the child is still linked, so exit_tree can reach its parent and the
    // tree.
    if (child->tree_) child->_exit_tree();
    // exit_tree hooks may have reordered the children
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    // A hook may even have removed the child itself; there is then nothing left to hand back.
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void Node::move_child(Node* child, size_t index) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::unique_ptr<Node> c = std::move(*it);
    children_.erase(it);
    // The index counts positions after the child was taken out: in [a, b, c], moving a to 1 gives
    // [b, a, c], and an index of 9 becomes 2, the end.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(c));
}

// Also 0 for a node without a parent, so 0 alone does not prove it is a first child.
size_t Node::index_in_parent() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

// Takes one part per round: "../hud/score" goes to the parent, then hud, then score. An empty path
// gives this node, and going above the root gives nullptr. Among siblings with the same name the
// first one wins.
Node* Node::get_node(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" means the same as "a/b"; a leading slash does not
        // start from the root.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            n = n->parent_;
            continue;
        }
        const Node* found = nullptr;
        for (auto& c : n->children_)
            if (c->name_ == part) {
                found = c.get();
                break;
            }
        n = found;
    }
    return const_cast<Node*>(n);
}

// Checks the direct children before going down into any of them: a direct child named x wins over
// an x inside an earlier sibling.
Node* Node::find_child(std::string_view name, bool recursive) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    if (recursive)
        for (auto& c : children_)
            if (Node* f = c->find_child(name, true)) return f;
    return nullptr;
}

// Starts at the parent of n, so a node is not its own ancestor; null gives false.
bool Node::is_ancestor_of(const Node* n) const {
    for (const Node* p = n ? n->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Node::queue_free() {
    if (queued_) return;
    queued_ = true;
    // Outside a tree only the flag is set; _enter_tree hands the request on when the node enters
    // one.
    if (tree_) tree_->_queue_free(this);
}

int Node::global_z_index() const {
    // The sum stops at the first node with z_as_relative off: such a node at z 5 with a relative
    // child at z 2 puts the child at 7.
    if (z_as_relative && parent_) return parent_->global_z_index() + z_index;
    return z_index;
}

bool Node::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible) return false;
    return true;
}

// Compares the children's own z_index values only; z_as_relative plays no part here.
std::vector<Node*> Node::children_by_z() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(), [](Node* a, Node* b) { return a->z_index < b->z_index; });
    return out;
}

Transform2D Node::global_transform() const {
    Transform2D t = transform();
    // Each ancestor goes on the left, so the node's own transform applies first and the root's
    // last.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->transform() * t;
    return t;
}

// Turns the wanted global point into the parent's space, because position is relative to the
// parent. Rotation and scale stay as they are.
void Node::set_global_position(Vec2 p) {
    position = parent_ ? parent_->global_transform().affine_inverse().xform(p) : p;
}

Color Node::global_modulate() const {
    Color c = modulate;
    for (const Node* p = parent_; p; p = p->parent_)
        c = p->modulate * c;
    return c;
}

void Node::add_to_group(const std::string& group) {
    // Keeps each group at most once in the list, so a single erase is enough to leave it.
    if (is_in_group(group)) return;
    groups_.push_back(group);
    if (tree_) tree_->_group_added(this, group);
}

void Node::remove_from_group(const std::string& group) {
    auto it = std::find(groups_.begin(), groups_.end(), group);
    if (it == groups_.end()) return;
    groups_.erase(it);
    if (tree_) tree_->_group_removed(this, group);
}

bool Node::is_in_group(std::string_view group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

// The nearest node with a mode other than Inherit decides, starting with this one: an Always node
// still runs below a Disabled parent. If all of them inherit, the result is the same as for
// Pausable.
bool Node::can_process() const {
    if (!tree_) return false;
    for (const Node* n = this; n; n = n->parent_) {
        switch (n->process_mode) {
        case ProcessMode::Disabled:
            return false;
        case ProcessMode::Always:
            return true;
        case ProcessMode::Pausable:
            return !tree_->paused;
        case ProcessMode::Inherit:
            break;
        }
    }
    return !tree_->paused;
}

uint64_t Node::start(Task task, Clock clock) {
    if (releasing_) {
        log_warning("'%s' is being freed; task not started", name_.c_str());
        return 0; // the task's frame goes with `task`
    }
    auto h = task.release();
    if (!h) return 0;
    auto& p = h.promise();
    // The promise and the list entry are completed before the first resume, because the task runs
    // at once and may end, or use this node's tasks, before start() returns.
    p.owner = this;
    p.clock = clock;
    p.root = true;
    p.root_promise = &p;
    p.root_frame = h;
    p.listed = true;
    p.root_index = tasks_.size();
    // Ids count up from 1, so 0 can mean that nothing was started. A task that ended during its
    // first run still returns its id.
    uint64_t id = next_task_id_++;
    tasks_.push_back({id, h});
    detail::resume_task(h, &p);
    return id;
}

bool Node::cancel_task(uint64_t id) {
    for (auto& t : tasks_)
        if (t.id == id) {
            detail::cancel_root(&t.handle.promise()); // takes it off the list
            // Must return here: the list has just changed under the range loop.
            return true;
        }
    return false;
}

void Node::cancel_tasks() {
    // Works on a moved-out list, so tasks_ can change while frames are destroyed. Goes from back
    // to front and clears listed first, as these tasks no longer have a slot in tasks_.
    std::vector<TaskEntry> tasks = std::move(tasks_);
    tasks_.clear();
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
        it->handle.promise().listed = false;
        detail::cancel_root(&it->handle.promise());
    }
}

void Node::_erase_task(size_t index) {
    if (index >= tasks_.size()) return; // the list was taken away (cancel_tasks, release)
    // The last entry fills the gap, which avoids shifting but does not keep the order. Erasing 0
    // from [A, B, C] gives [C, B], and C's root_index must become 0 or its later removal would hit
    // the wrong task.
    if (index + 1 != tasks_.size()) {
        tasks_[index] = tasks_.back();
        tasks_[index].handle.promise().root_index = index;
    }
    tasks_.pop_back();
}

// The reference stays good while the list grows, since the list holds pointers; it ends with the
// tween. Outside a tree the tween is registered later, by _enter_tree.
Tween& Node::create_tween() {
    tweens_.push_back(std::make_unique<Tween>(this));
    Tween& t = *tweens_.back();
    if (tree_) tree_->_register_tween(&t);
    return t;
}

void Node::kill_tweens() {
    for (auto& t : tweens_)
        t->kill();
}

void Node::_destroy_tween(Tween* t) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](auto& p) { return p.get() == t; });
    // Not finding it is normal when the list was moved out by _release_owned.
    if (it != tweens_.end()) tweens_.erase(it);
}

void Node::_enter_tree(Tree* t) {
    // Set before the hook, so a child added inside enter_tree enters at once; the check in the
    // loop below then skips it instead of entering it twice.
    tree_ = t;
    t->_node_entered(this);
    for (auto& tw : tweens_)
        t->_register_tween(tw.get());
    if (queued_) t->_queue_free(this);
    guarded(this, "enter_tree", [&] { enter_tree(); });
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* c = children_[i].get();
        if (c->tree_ != t) c->_enter_tree(t);
    }
}

void Node::_ready_tree() {
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->_ready_tree();
    // Set before the hook and never cleared, so removing and adding the node again does not repeat
    // ready(). The tree_ test skips a node that a hook has already taken out.
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        guarded(this, "ready", [&] { ready(); });
    }
}

void Node::_exit_tree() {
    for (size_t i = children_.size(); i-- > 0;) {
        // A hook may have removed several children, leaving i past the end.
        if (i >= children_.size()) continue;
        Node* c = children_[i].get();
        if (c->tree_) c->_exit_tree();
    }
    guarded(this, "exit_tree", [&] { exit_tree(); });
    // children the hook added entered the tree; they leave with us
    for (size_t i = children_.size(); i-- > 0;) {
        if (i >= children_.size()) continue;
        Node* c = children_[i].get();
        if (c->tree_) c->_exit_tree();
    }
    // Only now does the tree forget the node, so tree() still works inside exit_tree().
    if (tree_) tree_->_node_exited(this);
    tree_ = nullptr;
}

} // namespace pexo
