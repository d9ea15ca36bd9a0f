/*
 * Turns anchors and offsets into rectangles and handles theme lookups, focus and visibility. A
 * topmost control's process() starts a layout: update_layout() works out the rectangle,
 * _set_layout_rect() stores it, and _layout_children() carries on below. Containers join in by
 * overriding _layout_children() and calling _set_layout_rect() on their children. Minimum sizes
 * are remembered per pass through the shared g_layout_pass. Visibility is compared with the last
 * known state, so its signal goes out only on a change.
 */
#include "engine/ui/control.h"

#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"
#include "engine/ui/gui.h"
#include "engine/ui/translation.h"

namespace pexo {

namespace {

constexpr const char* DEFAULT_FONT = "assets/fonts/LilitaOne-Regular.ttf";

Vec2 g_viewport{1280, 720};
// Layout passes: minimum sizes are remembered for the pass that asked for them.
int g_layout_depth = 0;
// Raised before the first pass runs, so a fresh control, whose min_pass_ is 0, does not match it
// and works out its minimum.
uint64_t g_layout_pass = 0;

struct Preset {
    float l, t, r, b;
};
// Anchors per layout preset, in LayoutPreset order.
constexpr Preset PRESETS[] = {
    {0, 0, 0, 0},       {1, 0, 1, 0},       {0, 1, 0, 1},
    {1, 1, 1, 1},       {0, 0.5f, 0, 0.5f}, {0.5f, 0, 0.5f, 0},
    {1, 0.5f, 1, 0.5f}, {0.5f, 1, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.5f},
    {0, 0, 0, 1},       {0, 0, 1, 0},       {1, 0, 1, 1},
    {0, 1, 1, 1},       {0, 0.5f, 1, 0.5f}, {0.5f, 0, 0.5f, 1},
    {0, 0, 1, 1},
};

} // namespace

Control::Control(std::string name) : Node(std::move(name)) {}

Control::~Control() {
    Gui::_control_exited(this);
}

// The preset is the index into PRESETS, so the enum and the table must keep the same order.
// Offsets stay as they were.
void Control::set_anchors_preset(LayoutPreset p) {
    const Preset& a = PRESETS[static_cast<int>(p)];
    anchor_left = a.l, anchor_top = a.t, anchor_right = a.r, anchor_bottom = a.b;
}

// Only anchors and offsets change here; the rectangle follows at the next layout.
void Control::set_anchors_and_offsets_preset(LayoutPreset p, float margin) {
    set_anchors_preset(p);
    Vec2 m = get_combined_minimum_size();
    // Each axis: a stretched axis keeps the margin on both sides; a pinned one sits at the anchor
    // with its minimum size, pushed in by the margin at the edges and centred in the middle.
    auto axis = [&](float a0, float a1, float size, float& o0, float& o1) {
        if (a0 != a1) {
            o0 = margin, o1 = -margin;
        } else if (a0 == 0) {
            o0 = margin, o1 = margin + size;
        } else if (a0 == 1) {
            // With margin 10 and size 100 the offsets are -110 and -10, so the control ends 10
            // before the parent's far edge.
            o0 = -margin - size, o1 = -margin;
        } else {
            o0 = -size * 0.5f, o1 = size * 0.5f;
        }
    };
    axis(anchor_left, anchor_right, m.x, offset_left, offset_right);
    axis(anchor_top, anchor_bottom, m.y, offset_top, offset_bottom);
}

// Keeps the current size and rewrites all four offsets, so the next layout arrives at the same
// place. With anchors at 1 in a parent 800 wide, x 700 and width 50 give offsets -100 and -50.
// Children need no new layout, since their space moves along.
void Control::set_position(Vec2 p) {
    Vec2 s = size_;
    Rect2 parent = parent_control() ? Rect2({}, parent_control()->get_size()) : Rect2({}, viewport_size());
    offset_left = p.x - anchor_left * parent.size.x;
    offset_top = p.y - anchor_top * parent.size.y;
    offset_right = p.x + s.x - anchor_right * parent.size.x;
    offset_bottom = p.y + s.y - anchor_bottom * parent.size.y;
    rect_pos_ = p;
    _sync_transform();
}

void Control::set_size(Vec2 s) {
    Rect2 parent = parent_control() ? Rect2({}, parent_control()->get_size()) : Rect2({}, viewport_size());
    offset_right = rect_pos_.x + s.x - anchor_right * parent.size.x;
    offset_bottom = rect_pos_.y + s.y - anchor_bottom * parent.size.y;
    // Goes through layout so that the minimum size still applies and the children are placed anew.
    update_layout(parent);
}

void Control::set_rect(const Rect2& r) {
    // Position first: set_size() measures the far offsets from rect_pos_.
    set_position(r.pos);
    set_size(r.size);
}

// All four corners are transformed, because under rotation any of them can be the outermost.
Rect2 Control::get_global_rect() const {
    Transform2D g = global_transform();
    Vec2 pts[4] = {g.xform({0, 0}), g.xform({size_.x, 0}), g.xform(size_), g.xform({0, size_.y})};
    Vec2 lo = pts[0], hi = pts[0];
    for (const Vec2& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

Vec2 Control::get_combined_minimum_size() const {
    // Containers ask their children more than once per layout; within one pass the answer holds.
    if (g_layout_depth > 0 && min_pass_ == g_layout_pass) return min_cache_;
    Vec2 m = get_minimum_size();
    Vec2 out{std::max(m.x, custom_minimum_size.x), std::max(m.y, custom_minimum_size.y)};
    if (g_layout_depth > 0) {
        min_cache_ = out;
        min_pass_ = g_layout_pass;
    }
    return out;
}

void Control::update_layout(const Rect2& parent_rect) {
    // Stops a nested call on the same control, such as from a resized handler during its own
    // layout, from recursing.
    if (in_layout_) return;
    in_layout_ = true;
    // Only the outermost call opens a new pass; nested ones share it and its remembered minimum
    // sizes.
    if (g_layout_depth++ == 0) ++g_layout_pass;
    Vec2 ps = parent_rect.size;
    float l = anchor_left * ps.x + offset_left, r = anchor_right * ps.x + offset_right;
    float t = anchor_top * ps.y + offset_top, b = anchor_bottom * ps.y + offset_bottom;
    Vec2 min = get_combined_minimum_size();
    // Anchors 0 and 1 with offsets 10 and -10 in a parent of 200 give 10 to 190, a size of 180. A
    // minimum of 195 would win and push the far edge to 205, as the near edge stays put.
    Vec2 size{std::max(r - l, min.x), std::max(b - t, min.y)};
    _set_layout_rect({Vec2{l, t} + parent_rect.pos, size});
    --g_layout_depth;
    in_layout_ = false;
}

void Control::update_layout_from_top() {
    Control* top = this;
    while (Control* p = top->parent_control())
        top = p;
    top->update_layout({{}, viewport_size()});
}

Vec2 Control::viewport_size() {
    return g_viewport;
}
void Control::set_viewport_size(Vec2 s) {
    g_viewport = s;
}

void Control::_set_layout_rect(const Rect2& r) {
    bool changed = !(r.size == size_);
    rect_pos_ = r.pos;
    size_ = r.size;
    layout_done_ = true;
    _sync_transform();
    // The size must be stored before this, as the children are placed against it. The resized
    // signal comes last, when they already have their new places.
    _layout_children();
    if (changed) {
        _resized();
        resized.emit();
    }
}

void Control::_sync_transform() {
    // Scale and rotation turn around the pivot, so the pivot stays where layout put it.
    Transform2D rs = Transform2D::make({}, rotation, scale);
    // With pivot (50, 50) and scale 2 the pivot maps to (100, 100), so position is 50 less than
    // rect_pos_ on each axis and the pivot lands at rect_pos_ + 50 again.
    position = rect_pos_ + pivot_offset - rs.basis_xform(pivot_offset);
}

void Control::_layout_children() {
    for (const auto& c : children()) {
        if (auto* ctl = dynamic_cast<Control*>(c.get())) ctl->update_layout({{}, size_});
    }
}

// Looks at the direct parent only. A control below a plain node therefore counts as topmost and is
// laid out against the viewport.
Control* Control::parent_control() const {
    return dynamic_cast<Control*>(parent());
}

// A theme without the wanted entry does not end the search; it goes on to the ancestors, passing
// over plain nodes. The pointer belongs to the control holding the theme.
const Theme* Control::_find_theme_entry(const std::function<bool(const Theme&)>& has) const {
    for (const Node* n = this; n; n = n->parent()) {
        const auto* c = dynamic_cast<const Control*>(n);
        if (c && c->theme && has(*c->theme)) return c->theme.get();
    }
    return nullptr;
}

StyleBoxRef Control::get_theme_stylebox(std::string_view name) const {
    if (auto it = style_overrides_.find(name); it != style_overrides_.end()) return it->second;
    // Each type is searched through all ancestors before the next is tried, so a distant entry for
    // the first type beats a near one for the base type. With a variation set, theme_type() itself
    // is not looked up.
    for (const char* type : {theme_variation_or_type(), theme_base_type()}) {
        const Theme* th =
            _find_theme_entry([&](const Theme& t) { return t.stylebox(type, name) != nullptr; });
        if (th) return *th->stylebox(type, name);
    }
    return nullptr;
}

Color Control::get_theme_color(std::string_view name, Color fallback) const {
    if (auto it = color_overrides_.find(name); it != color_overrides_.end()) return it->second;
    for (const char* type : {theme_variation_or_type(), theme_base_type()}) {
        const Theme* th = _find_theme_entry([&](const Theme& t) { return t.color(type, name) != nullptr; });
        if (th) return *th->color(type, name);
    }
    return fallback;
}

int Control::get_theme_font_size(std::string_view name) const {
    if (auto it = size_overrides_.find(name); it != size_overrides_.end()) return it->second;
    for (const char* type : {theme_variation_or_type(), theme_base_type()}) {
        const Theme* th =
            _find_theme_entry([&](const Theme& t) { return t.font_size(type, name) != nullptr; });
        if (th) return *th->font_size(type, name);
    }
    // With no entry for either type, the nearest theme with a default above 0 decides, then
    // DEFAULT_FONT_SIZE.
    const Theme* th = _find_theme_entry([](const Theme& t) { return t.default_font_size > 0; });
    return th ? th->default_font_size : DEFAULT_FONT_SIZE;
}

float Control::get_theme_constant(std::string_view name, float fallback) const {
    if (auto it = const_overrides_.find(name); it != const_overrides_.end()) return it->second;
    for (const char* type : {theme_variation_or_type(), theme_base_type()}) {
        const Theme* th =
            _find_theme_entry([&](const Theme& t) { return t.constant(type, name) != nullptr; });
        if (th) return *th->constant(type, name);
    }
    return fallback;
}

std::shared_ptr<Texture> Control::get_theme_icon(std::string_view name) const {
    for (const char* type : {theme_variation_or_type(), theme_base_type()}) {
        const Theme* th = _find_theme_entry([&](const Theme& t) { return t.has_icon(type, name); });
        if (th) return th->icon(type, name);
    }
    return nullptr;
}

std::shared_ptr<Font> Control::get_theme_font(int size, int outline) const {
    const Theme* th = _find_theme_entry([](const Theme& t) { return !t.font_path.empty(); });
    // Size is raised to at least 1 and outline to at least 0 before the font is asked for.
    return Font::get(th ? th->font_path : DEFAULT_FONT, std::max(1, size), std::max(0, outline));
}

bool Control::clip_rect(Rect2& local) const {
    if (!clip_contents) return false;
    local = {{}, size_};
    return true;
}

std::string Control::tr(const std::string& source) const {
    return auto_translate ? Translation::tr(source) : source;
}

void Control::accept_event() {
    Gui::_accept_current();
}

void Control::grab_focus() {
    // Without a focus mode or outside the tree the request is dropped, and the focus stays where
    // it is.
    if (focus_mode == FocusMode::None || !is_inside_tree()) return;
    Gui::_set_focus(this);
}

void Control::release_focus() {
    // The check keeps a control from clearing a focus that another one holds.
    if (has_focus()) Gui::_set_focus(nullptr);
}

bool Control::has_focus() const {
    return Gui::focused() == this;
}

void Control::_set_hovered(bool h) {
    if (hovered_ == h) return;
    hovered_ = h;
    if (h)
        mouse_entered.emit();
    else
        mouse_exited.emit();
}

void Control::_focus_changed(bool has) {
    if (has)
        focus_entered.emit();
    else
        focus_exited.emit();
}

void Control::enter_tree() {
    // Takes the present state as known, so entering the tree does not by itself emit
    // visibility_changed.
    was_visible_ = is_visible_in_tree();
    if (!parent_control()) update_layout({{}, viewport_size()});
}

void Control::exit_tree() {
    Gui::_control_exited(this);
}

void Control::process(float) {
    // Top-level controls follow the viewport; containers and anchors place everything below.
    if (!parent_control()) {
        if (tree()) Gui::_frame(*tree());
        // Repeated each frame, so changed offsets, minimum sizes or viewport take effect without a
        // request.
        update_layout({{}, viewport_size()});
    } else {
        // Picks up changes of scale, rotation or pivot; the rectangle itself comes from the layout
        // above.
        _sync_transform();
    }
    _check_visibility_self();
}

void Control::set_visible(bool v) {
    if (visible == v) return;
    visible = v;
    _check_visibility();
}

void Control::_check_visibility_self() {
    bool vis = is_inside_tree() && is_visible_in_tree();
    if (vis == was_visible_) return;
    // Stored before any handler runs, so a nested check finds no change and does not emit twice.
    was_visible_ = vis;
    if (!vis) Gui::_control_hidden(this);
    _visibility_changed(vis);
    visibility_changed.emit();
}

void Control::_check_visibility() {
    // Handlers of the signal may destroy this control or its children, so both are held by handles
    // and tested again before use.
    Handle<Control> self(this);
    _check_visibility_self();
    if (!self.is_valid()) return;
    std::vector<Handle<Node>> kids;
    for (const auto& c : children())
        kids.push_back(c->handle());
    for (const Handle<Node>& h : kids) {
        if (auto* c = dynamic_cast<Control*>(h.get())) {
            c->_check_visibility();
        } else if (Node* n = h.get()) {
            // Controls below a plain node notice too.
            std::vector<Node*> stack{n};
            while (!stack.empty()) {
                Node* x = stack.back();
                stack.pop_back();
                // The walk stops at the first control on each branch, which then checks everything
                // below itself.
                if (auto* cc = dynamic_cast<Control*>(x)) {
                    cc->_check_visibility();
                    continue;
                }
                for (const auto& k : x->children())
                    stack.push_back(k.get());
            }
        }
    }
}

// CachedControl overrides this to add the picture of its children after _draw().
void Control::draw(Canvas& canvas) {
    _draw(canvas);
}

} // namespace pexo
