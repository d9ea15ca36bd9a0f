/*
 * Keeps one process-wide state of focus, hover and pressed pointers, and routes input through it.
 * Pointer signals enter by the lambdas made in attach() and go to feed(), which picks a control by
 * capture or by hit test; navigation actions are polled from _frame() and go to feed_action().
 * Both use deliver(), which walks up the parents until one takes the event. Controls are held by
 * handle, since a callback may destroy one, and _control_exited() and _control_hidden() make the
 * state let go of them.
 */
#include "engine/ui/gui.h"

#include "engine/app.h"
#include "engine/gfx/screen_layer.h"
#include "engine/input.h"
#include "engine/tree.h"
#include "engine/ui/control.h"

#include <algorithm>
#include <map>

namespace pexo {

namespace {

const std::vector<std::string> NAV_ACTIONS = {"ui_up",         "ui_down",       "ui_left",   "ui_right",
                                              "ui_focus_next", "ui_focus_prev", "ui_accept", "ui_cancel"};
struct Dir {
    const char* action;
    Vec2 v;
};
constexpr Dir DIRS[] = {{"ui_up", {0, -1}}, {"ui_down", {0, 1}}, {"ui_left", {-1, 0}}, {"ui_right", {1, 0}}};
// A sideways step counts this much more than a step the way the player pressed.
constexpr float SIDEWAYS_WEIGHT = 2.0f;
constexpr float OFF_LINE_PENALTY = 100000.0f;

struct State {
    Handle<Control> focus, hover;
    std::map<int, Handle<Control>> captured; // pointer id -> control pressed by it
    bool accepted = false;
    Tree* tree = nullptr;
    Input* input = nullptr;
    uint64_t polled_frame = ~0ull;
    std::vector<std::string> taken; // presses controls used in the last poll
    std::vector<Connection> connections;
};

State& st() {
    static State s;
    return s;
}

struct Drawn {
    Control* c;
    int layer;
};

// A hidden node drops its whole subtree. The layer is passed down by value, so a ScreenLayer sets
// it for its own descendants, and a nested one replaces it rather than adding to it.
void collect(Node* n, int layer, std::vector<Drawn>& out) {
    if (!n->visible) return;
    if (auto* sl = dynamic_cast<ScreenLayer*>(n)) layer = sl->layer;
    if (auto* c = dynamic_cast<Control*>(n)) out.push_back({c, layer});
    for (Node* ch : n->children_by_z())
        collect(ch, layer, out);
}

// Visible controls, bottom first, the way they are drawn: by screen layer, then z, then tree order.
std::vector<Control*> draw_order(Tree& tree) {
    std::vector<Drawn> all;
    if (tree.root()) collect(tree.root(), 0, all);
    // Must be stable: controls equal in layer and z keep the order collect() found them in, and
    // control_at() reads the list backwards to hit the top one first.
    std::stable_sort(all.begin(), all.end(), [](const Drawn& a, const Drawn& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.c->global_z_index() < b.c->global_z_index();
    });
    std::vector<Control*> out;
    out.reserve(all.size());
    for (const Drawn& d : all)
        out.push_back(d.c);
    return out;
}

// Hands the event to the control and on up through controls that let pointer events pass.
bool deliver(Control* target, const UiEvent& global) {
    Handle<Control> h(target);
    while (Control* c = h.get()) {
        UiEvent e = global;
        if (e.is_pointer()) e.pos = c->to_local(global.pos);
        // gui_input() may feed another event from inside, which uses the same flag, so the outer
        // value is put aside and restored.
        bool saved = st().accepted;
        st().accepted = false;
        c->gui_input(e);
        bool took = st().accepted;
        st().accepted = saved;
        if (took) return true;
        // The handler destroyed its own control: c can no longer be touched, not even to find its
        // parent, so the event ends here as used.
        if (!h.is_valid()) return true;
        if (global.is_pointer() && c->mouse_filter == Control::MouseFilter::Stop) return true;
        Control* p = c->parent_control();
        h = Handle<Control>(p);
    }
    return false;
}

} // namespace

const std::vector<std::string>& Gui::nav_actions() {
    return NAV_ACTIONS;
}

Control* Gui::control_at(Tree& tree, Vec2 pos) {
    auto all = draw_order(tree);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Control* c = *it;
        if (c->mouse_filter == Control::MouseFilter::Ignore) continue;
        if (c->has_point(c->to_local(pos))) return c;
    }
    return nullptr;
}

bool Gui::feed(Tree& tree, const UiEvent& e) {
    State& s = st();
    if (e.type == UiEvent::Type::Action) return feed_action(tree, e.action, e.pressed);
    const int id = e.pointer_id();
    auto capture = [&]() -> Control* {
        auto it = s.captured.find(id);
        return it == s.captured.end() ? nullptr : it->second.get();
    };

    if (e.type == UiEvent::Type::MouseMotion) {
        Control* over = control_at(tree, e.pos);
        if (over != s.hover.get()) {
            if (Control* old = s.hover.get()) old->_set_hovered(false);
            s.hover = Handle<Control>(over);
            if (over) over->_set_hovered(true);
        }
        Control* to = capture() ? capture() : over;
        return to && deliver(to, e);
    }

    if (e.type == UiEvent::Type::MouseWheel) {
        Control* over = control_at(tree, e.pos);
        return over && deliver(over, e);
    }

    bool down_event = (e.type == UiEvent::Type::MouseButton || e.type == UiEvent::Type::Touch) && e.pressed;
    bool up_event = (e.type == UiEvent::Type::MouseButton || e.type == UiEvent::Type::Touch) && !e.pressed;
    Control* to = capture();
    if (!to) {
        to = control_at(tree, e.pos);
        // Remembered before delivery, so the moves and the release reach this control even after
        // the pointer has left it.
        if (down_event && to) s.captured[id] = Handle<Control>(to);
    }
    if (down_event && to && !e.emulated && e.type == UiEvent::Type::MouseButton &&
        to->focus_mode != Control::FocusMode::None && !to->is_focus_disabled())
        to->grab_focus();
    bool used = to && deliver(to, e);
    // Dropped after delivery, so holds_pointer() is still true while the control handles the
    // release.
    if (up_event) s.captured.erase(id);
    return used;
}

bool Gui::feed_action(Tree& tree, const std::string& action, bool pressed) {
    // A focused control inside a hidden branch is passed over; a press then goes straight to
    // moving the focus.
    if (Control* f = focused(); f && f->is_visible_in_tree()) {
        if (deliver(f, UiEvent::ui_action(action, pressed))) return true;
    }
    // Releases do not move the focus, or one key stroke would move it twice.
    if (!pressed) return false;
    for (const Dir& d : DIRS)
        if (action == d.action) return move_focus(tree, action);
    if (action == "ui_focus_next" || action == "ui_focus_prev") return move_focus(tree, action);
    return false;
}

std::vector<Control*> Gui::focusable(Tree& tree) {
    std::vector<Control*> out;
    for (Control* c : draw_order(tree))
        if (c->focus_mode == Control::FocusMode::All && !c->is_focus_disabled()) out.push_back(c);
    return out;
}

bool Gui::holds_pointer(int pointer_id) {
    auto it = st().captured.find(pointer_id);
    return it != st().captured.end() && it->second.is_valid();
}

Control* Gui::focused() {
    return st().focus.get();
}
Control* Gui::hovered() {
    return st().hover.get();
}

bool Gui::move_focus(Tree& tree, const std::string& action) {
    auto list = focusable(tree);
    if (list.empty()) return false;
    Control* cur = focused();
    auto at = std::find(list.begin(), list.end(), cur);
    // The focused control may be missing from the list, for instance when disabled; that counts as
    // no focus.
    if (!cur || at == list.end()) {
        // Nothing focused yet: start at the top-left-most control.
        Control* first = *std::min_element(list.begin(), list.end(), [](Control* a, Control* b) {
            Vec2 pa = a->get_global_rect().pos, pb = b->get_global_rect().pos;
            return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
        });
        _set_focus(first);
        return true;
    }
    if (action == "ui_focus_next" || action == "ui_focus_prev") {
        long n = static_cast<long>(list.size());
        long i = (at - list.begin()) + (action == "ui_focus_next" ? 1 : -1);
        // The remainder is shifted to be non-negative so both ends wrap: with 4 controls, -1
        // becomes (-1 + 4) % 4 = 3 and 4 becomes 0.
        _set_focus(list[static_cast<size_t>((i % n + n) % n)]);
        return true;
    }
    Vec2 dir;
    for (const Dir& d : DIRS)
        if (action == d.action) dir = d.v;
    // Controls that share a row (or column) with the current one come first, nearest first; past
    // them the nearest by distance with sideways steps weighted more.
    Rect2 cr = cur->get_global_rect();
    Vec2 from = cr.center();
    bool horizontal = dir.x != 0;
    Control* best = nullptr;
    float best_score = 0;
    for (Control* c : list) {
        if (c == cur) continue;
        Rect2 r = c->get_global_rect();
        Vec2 d = r.center() - from;
        float along = d.dot(dir);
        // Skips what lies behind or level with the centre; for ui_down a control 50 to the right
        // at the same height has along 0.
        if (along <= 0.5f) continue;
        bool shares = horizontal ? r.pos.y < cr.end().y && cr.pos.y < r.end().y
                                 : r.pos.x < cr.end().x && cr.pos.x < r.end().x;
        // For ui_right, a control in the row 200 away scores 200, while one 30 across and 40 down,
        // off the row, scores 100000 + 30 + 2 * 40 = 100110 and loses.
        float score = shares ? along : OFF_LINE_PENALTY + along + SIDEWAYS_WEIGHT * std::abs(d.cross(dir));
        if (!best || score < best_score) best = c, best_score = score;
    }
    if (!best) return false;
    _set_focus(best);
    return true;
}

// Stores the new handle before either callback, so focused() already gives the new control inside
// them. The old control hears first, and setting the same control again calls nobody. Null clears
// the focus.
void Gui::_set_focus(Control* c) {
    State& s = st();
    Control* old = s.focus.get();
    if (old == c) return;
    s.focus = Handle<Control>(c);
    if (old) old->_focus_changed(false);
    if (c) c->_focus_changed(true);
}

void Gui::_accept_current() {
    st().accepted = true;
}

// The leaving control gets no callback; its handles are simply cleared. Captures whose control has
// already died are swept out in the same pass.
void Gui::_control_exited(Control* c) {
    State& s = st();
    if (s.focus.get() == c) s.focus.reset();
    if (s.hover.get() == c) s.hover.reset();
    std::erase_if(s.captured, [&](const auto& kv) { return kv.second.get() == c || !kv.second.is_valid(); });
}

// Hiding a control takes its descendants along, so focus or hover anywhere below it is cleared
// too. These controls still live, so they are told.
void Gui::_control_hidden(Control* c) {
    State& s = st();
    Control* f = s.focus.get();
    if (f && (f == c || c->is_ancestor_of(f))) _set_focus(nullptr);
    Control* h = s.hover.get();
    if (h && (h == c || c->is_ancestor_of(h))) {
        h->_set_hovered(false);
        s.hover.reset();
    }
}

void Gui::attach(Input& input, Tree& tree) {
    // Drops earlier connections first; attaching twice to the same input would otherwise deliver
    // each event twice.
    detach();
    State& s = st();
    s.input = &input;
    s.tree = &tree;
    // The lambdas keep a reference to the tree, so it must outlive the connections or detach()
    // must come first.
    s.connections.push_back(input.touch.connect(Handle<Node>{}, [&tree](const TouchEvent& t) {
        if (t.phase == TouchPhase::move)
            feed(tree, UiEvent::drag(t.finger, t.pos, t.emulated));
        else
            feed(tree, UiEvent::touch(t.finger, t.pos, t.phase == TouchPhase::down, t.emulated));
    }));
    s.connections.push_back(input.mouse.connect(Handle<Node>{}, [&tree](const MouseEvent& m) {
        if (m.kind == MouseKind::motion)
            feed(tree, UiEvent::mouse_motion(m.pos, m.emulated));
        else if (m.kind == MouseKind::wheel)
            feed(tree, UiEvent::mouse_wheel(m.pos, m.wheel));
        else
            feed(tree, UiEvent::mouse_button(m.pos, m.kind == MouseKind::down, m.button, m.emulated));
    }));
}

void Gui::detach() {
    State& s = st();
    for (Connection& c : s.connections)
        c.disconnect();
    s.connections.clear();
    s.input = nullptr;
    s.tree = nullptr;
}

void Gui::poll_actions(Tree& tree, Input& input) {
    State& s = st();
    // Several top-level controls may call in the same frame; a second poll would repeat each press
    // and wipe the taken list.
    if (s.polled_frame == tree.frame_count()) return;
    s.polled_frame = tree.frame_count();
    s.taken.clear();
    for (const std::string& a : NAV_ACTIONS) {
        // Press comes before release, so a tap within one frame arrives in order.
        if (input.just_pressed(a) && feed_action(tree, a, true)) s.taken.push_back(a);
        if (input.just_released(a)) feed_action(tree, a, false);
    }
}

bool Gui::took_action(const std::string& action) {
    const State& s = st();
    return std::find(s.taken.begin(), s.taken.end(), action) != s.taken.end();
}

void Gui::_frame(Tree& tree) {
    State& s = st();
    // The game's own tree follows the shared input and the window; tests attach their own.
    if (App* app = App::current(); app && &app->tree() == &tree) {
        if (app->window().is_open()) {
            Vec2 v = app->window().logical_size();
            if (v.x > 0 && v.y > 0) Control::set_viewport_size(v);
        }
        if (s.tree != &tree) attach(app->input(), tree);
    }
    if (s.input && s.tree == &tree) poll_actions(tree, *s.input);
}

// Connections, input and tree stay attached. Resetting polled_frame lets the next poll run even
// within the current frame.
void Gui::reset() {
    State& s = st();
    if (Control* h = s.hover.get()) h->_set_hovered(false);
    _set_focus(nullptr);
    s.hover.reset();
    s.captured.clear();
    s.taken.clear();
    s.polled_frame = ~0ull;
}

} // namespace pexo
