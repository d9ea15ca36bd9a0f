#pragma once
// The object tree. A node owns its children (ordered); everything else refers to a node through a
// Handle. Nodes carry a 2D transform, z order, visibility, colour, groups and a process mode, and
// may own coroutine tasks and tweens that die with them.

#include <coroutine>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/task.h"

namespace pexo {

class Canvas;
class Tree;
class Tween;

enum class ProcessMode { Inherit, Pausable, Always, Disabled };

class Node : public Slotted {
public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- hooks ----
    // Once, the first time the node enters a tree, after its children got theirs.
    virtual void ready() {}
    // Every time the node enters a tree, before its children.
    virtual void enter_tree() {}
    // When the node leaves the tree (removed or freed), after its children.
    virtual void exit_tree() {}
    // Per-frame step, dt already time-scaled. Called in tree pre-order while can_process().
    virtual void process(float /*dt*/) {}
    // Fixed-rate physics step, same order and rule.
    virtual void physics_process(float /*dt*/) {}
    // Draws this node only (not its children); the canvas walks the tree and sets the transform.
    virtual void draw(Canvas& /*canvas*/) {}
    // The rectangle (in this node's space) that its descendants draw inside; false: no limit.
    virtual bool clip_rect(Rect2& /*local*/) const { return false; }
    // True for a node that draws its children itself (from a kept picture); the renderer leaves them
    // to it.
    virtual bool draws_children() const { return false; }
    // The rectangle (in this node's space) that its own drawing paints fully opaque this frame, if any:
    // when it covers the whole view, nothing drawn before it can show and the renderer leaves that out.
    virtual bool opaque_rect(Rect2& /*local*/) const { return false; }

    // ---- identity ----
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    Handle<Node> handle() { return Handle<Node>(this); }
    // The node that built this one, when its builder names it (a screen over its controls); the
    // translation audit names texts after it.
    Handle<Node> owner;
    // A handle typed as T, or a null handle when this node is not a T.
    template <class T> Handle<T> handle_as() {
        T* t = dynamic_cast<T*>(this);
        return Handle<T>(t);
    }

    // ---- children ----
    // Constructs a T, adds it as the last child and returns it (owned by this node).
    template <class T, class... A> T* add(A&&... args) {
        auto child = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = child.get();
        add_child(std::move(child));
        return raw;
    }
    // Adds as the last child; the child enters this node's tree (enter_tree, then ready) at once.
    // Returns nullptr (and logs) when the child already has a parent.
    Node* add_child(std::unique_ptr<Node> child);
    // Detaches a child (it leaves the tree) and hands it back; nullptr when it is not our child.
    std::unique_ptr<Node> remove_child(Node* child);
    // Moves a child to position index among its siblings (clamped).
    void move_child(Node* child, size_t index);
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t child_count() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    size_t index_in_parent() const;
    Node* parent() const { return parent_; }
    // Relative path of names separated by '/', with ".." for the parent; nullptr when not found.
    Node* get_node(std::string_view path) const;
    // First descendant (pre-order) with that name.
    Node* find_child(std::string_view name, bool recursive = true) const;
    bool is_ancestor_of(const Node* n) const;

    // ---- tree ----
    Tree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }
    // Frees the node (and its subtree) at the end of the frame.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_; }

    // ---- draw order and visibility ----
    int z_index = 0;
    bool z_as_relative = true; // z_index adds to the parent's
    bool visible = true;
    // Inside a kept picture of its group (CachedGroup, CachedControl): left out of the picture and
    // drawn over it every frame instead, for a small animated part of a still group. Nothing else of
    // the group may draw over it.
    bool live_in_picture = false;
    int global_z_index() const;
    bool is_visible_in_tree() const;
    // Children stably sorted by z_index (insertion order among equals).
    std::vector<Node*> children_by_z() const;

    // ---- transform ----
    Vec2 position;
    float rotation = 0.0f; // radians
    Vec2 scale{1.0f, 1.0f};
    Transform2D transform() const { return Transform2D::make(position, rotation, scale); }
    Transform2D global_transform() const;
    Vec2 global_position() const { return global_transform().origin; }
    void set_global_position(Vec2 p);
    // Local point of this node to global and back.
    Vec2 to_global(Vec2 local) const { return global_transform().xform(local); }
    Vec2 to_local(Vec2 global) const { return global_transform().affine_inverse().xform(global); }

    // ---- colour ----
    Color modulate;      // inherited by children
    Color self_modulate; // this node only
    // Product of modulate over this node and its ancestors (without self_modulate).
    Color global_modulate() const;
    // What this node draws with: global_modulate() * self_modulate.
    Color draw_modulate() const { return global_modulate() * self_modulate; }

    // ---- groups ----
    void add_to_group(const std::string& group);
    void remove_from_group(const std::string& group);
    bool is_in_group(std::string_view group) const;
    const std::vector<std::string>& groups() const { return groups_; }

    // ---- processing ----
    ProcessMode process_mode = ProcessMode::Inherit;
    // Whether process hooks, tasks and tweens of this node advance now: in a tree, not disabled and,
    // unless it (or what it inherits from) is Always, the tree is not paused.
    bool can_process() const;

    // ---- tasks ----
    // Runs the task now until its first suspension; it then belongs to this node. Returns an id for
    // cancel_task. Its game-time waits advance on the given clock.
    uint64_t start(Task task, Clock clock = Clock::Frame);
    // Destroys a task of this node; one that is running (cancelling itself) goes when it next
    // suspends and runs on until then. False when it already ended.
    bool cancel_task(uint64_t id);
    void cancel_tasks();
    size_t task_count() const { return tasks_.size(); }

    // ---- tweens ----
    // A new tween owned by this node; it starts at the next step and is freed when it ends.
    Tween& create_tween();
    size_t tween_count() const { return tweens_.size(); }
    void kill_tweens();

    // Engine internals.
    void _erase_task(size_t index);
    void _destroy_tween(Tween* t);
    void _release_owned();
    void _enter_tree(Tree* t);
    void _ready_tree();
    void _exit_tree();

private:
    struct TaskEntry {
        uint64_t id;
        std::coroutine_handle<detail::Promise<void>> handle;
    };

    std::string name_;
    Node* parent_ = nullptr;
    Tree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::string> groups_;
    std::vector<TaskEntry> tasks_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    uint64_t next_task_id_ = 1;
    bool queued_ = false;
    bool ready_done_ = false;
    bool releasing_ = false;
};

} // namespace pexo
