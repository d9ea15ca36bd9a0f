#pragma once
// The base of every user-interface element: a rectangle placed by anchors and offsets inside its
// parent control (or the viewport), with a minimum size, size flags for containers, a pivot for
// scale and rotation, theme lookups, pointer and focus handling. Node::position is derived from the
// laid-out rectangle and the pivot; move a control through its offsets or set_position().

#include "engine/math.h"
#include "engine/node.h"
#include "engine/signal.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_event.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pexo {

class Font;
class Texture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Control : public Node {
public:
    // Size flags, combined as a bit set (as containers read them).
    enum SizeFlags : int {
        SIZE_SHRINK_BEGIN = 0,
        SIZE_FILL = 1,
        SIZE_EXPAND = 2,
        SIZE_EXPAND_FILL = 3,
        SIZE_SHRINK_CENTER = 4,
        SIZE_SHRINK_END = 8,
    };
    enum class MouseFilter { Stop, Pass, Ignore };
    enum class FocusMode { None, Click, All };
    enum class LayoutPreset {
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight,
        CenterLeft,
        CenterTop,
        CenterRight,
        CenterBottom,
        Center,
        LeftWide,
        TopWide,
        RightWide,
        BottomWide,
        VCenterWide,
        HCenterWide,
        FullRect,
    };

    explicit Control(std::string name = {});
    ~Control() override;

    // ---- placement ----
    float anchor_left = 0, anchor_top = 0, anchor_right = 0, anchor_bottom = 0;
    float offset_left = 0, offset_top = 0, offset_right = 0, offset_bottom = 0;
    Vec2 custom_minimum_size;
    int size_flags_horizontal = SIZE_FILL;
    int size_flags_vertical = SIZE_FILL;
    float size_flags_stretch_ratio = 1.0f;
    // Scale and rotation turn around this point of the control's own rectangle.
    Vec2 pivot_offset;
    // The controls below draw only inside this one's rectangle.
    bool clip_contents = false;

    void set_anchors_preset(LayoutPreset p);
    // Anchors and offsets together, so the control takes the preset's place at its minimum size.
    void set_anchors_and_offsets_preset(LayoutPreset p, float margin = 0);
    // Places the control at a rectangle of its parent's space (offsets from the current anchors).
    void set_position(Vec2 p);
    void set_size(Vec2 s);
    void set_rect(const Rect2& r);

    // Where layout put the control, in its parent's space (before scale and rotation).
    Vec2 get_position() const { return rect_pos_; }
    Vec2 get_size() const { return size_; }
    Rect2 get_rect() const { return {rect_pos_, size_}; }
    // The control's own rectangle in canvas space (its bounding box when scaled or turned).
    Rect2 get_global_rect() const;
    // The larger of the custom minimum and what the content needs.
    Vec2 get_combined_minimum_size() const;
    // What the content needs (containers: their children; labels: the text).
    virtual Vec2 get_minimum_size() const { return {}; }

    // Lays out this control and everything below it inside parent_rect (the parent's own space).
    void update_layout(const Rect2& parent_rect);
    // Lays out from the topmost control above this one, against the viewport.
    void update_layout_from_top();
    // The size the topmost controls are placed in: the logical viewport.
    static Vec2 viewport_size();
    static void set_viewport_size(Vec2 s);

    // Whether layout has placed this control at least once.
    bool is_laid_out() const { return layout_done_; }
    // Set by containers: the rectangle given to a child, in the container's space.
    void _set_layout_rect(const Rect2& r);
    void _sync_transform();

    // ---- theme ----
    ThemeRef theme;
    std::string theme_type_variation;
    void add_stylebox_override(const std::string& name, StyleBoxRef s) {
        style_overrides_[name] = std::move(s);
    }
    void add_color_override(const std::string& name, Color c) { color_overrides_[name] = c; }
    void add_font_size_override(const std::string& name, int s) { size_overrides_[name] = s; }
    void add_constant_override(const std::string& name, float v) { const_overrides_[name] = v; }
    void remove_stylebox_override(const std::string& name) { style_overrides_.erase(name); }
    StyleBoxRef get_theme_stylebox(std::string_view name) const;
    Color get_theme_color(std::string_view name, Color fallback = {1, 1, 1, 1}) const;
    int get_theme_font_size(std::string_view name = "font_size") const;
    float get_theme_constant(std::string_view name, float fallback = 0) const;
    std::shared_ptr<Texture> get_theme_icon(std::string_view name) const;
    // The font for text of this size (and outline width), from the nearest theme's font file.
    std::shared_ptr<Font> get_theme_font(int size, int outline = 0) const;
    // The theme type this control looks itself up under ("Button", "Label", ...).
    virtual const char* theme_type() const { return "Control"; }
    // A fallback type when the own type has no entry (a TapButton looks like a Button).
    virtual const char* theme_base_type() const { return "Control"; }
    static constexpr int DEFAULT_FONT_SIZE = 16;

    // ---- input ----
    MouseFilter mouse_filter = MouseFilter::Stop;
    FocusMode focus_mode = FocusMode::None;
    // Called with events whose positions are in this control's own space. Call accept_event() to
    // stop the event from going on to the parent.
    virtual void gui_input(UiEvent& e) { (void)e; }
    // Whether a point of the control's own space counts as inside it.
    virtual bool has_point(Vec2 local) const { return Rect2({}, size_).has_point(local); }
    void accept_event();
    bool is_hovered() const { return hovered_; }
    // Focus: only one control has it; ui_accept and friends go to it.
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    // Disabled controls are skipped by focus navigation.
    virtual bool is_focus_disabled() const { return false; }

    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;
    Signal<> resized;
    Signal<> visibility_changed;

    // The nearest ancestor that is a control, or null for a topmost one.
    Control* parent_control() const;

    void enter_tree() override;
    void exit_tree() override;
    void process(float dt) override;
    void draw(Canvas& canvas) override;
    bool clip_rect(Rect2& local) const override;

    // Controls shown for this text source show the translation; a language change re-resolves it.
    bool auto_translate = true;
    std::string tr(const std::string& source) const;

    // Shows or hides the control; it and the controls below it notice at once (visibility_changed),
    // not only at their next frame step.
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Checks whether being visible in the tree changed for this control and the ones below it.
    void _check_visibility();

    // Engine internals, for the Gui.
    void _set_hovered(bool h);
    void _focus_changed(bool has);

protected:
    // Draws the control in its own space; the base draws nothing.
    virtual void _draw(Canvas& canvas) { (void)canvas; }
    // Containers place their children here; the base gives each child control its own anchors.
    virtual void _layout_children();
    // Called when the size or the shown text changed.
    virtual void _resized() {}
    // Called when being visible in the tree changed (before visibility_changed is emitted).
    virtual void _visibility_changed(bool visible_now) { (void)visible_now; }

private:
    void _check_visibility_self();
    const char* theme_variation_or_type() const {
        return theme_type_variation.empty() ? theme_type() : theme_type_variation.c_str();
    }
    const Theme* _find_theme_entry(const std::function<bool(const Theme&)>& has) const;

    Vec2 rect_pos_;
    Vec2 size_;
    std::map<std::string, StyleBoxRef, std::less<>> style_overrides_;
    std::map<std::string, Color, std::less<>> color_overrides_;
    std::map<std::string, int, std::less<>> size_overrides_;
    std::map<std::string, float, std::less<>> const_overrides_;
    bool hovered_ = false;
    bool in_layout_ = false;
    bool layout_done_ = false;
    mutable Vec2 min_cache_;
    mutable uint64_t min_pass_ = 0;
    bool was_visible_ = true;
};

} // namespace pexo
