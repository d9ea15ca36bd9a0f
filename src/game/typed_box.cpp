/*
 * Types a line out over time: _show_line stores the source text and sets the reveal to 0, then
 * process raises it and turns it into a number of visible characters until the whole text stands.
 * Panel taps, the box's action presses and touches that no control took all lead to advance(),
 * which the derived class supplies. While active is false, process, take_input and screen touches
 * do nothing; the code here only clears that flag, so whoever opens the box sets it.
 */
#include "game/typed_box.h"

#include <algorithm>
#include <cmath>

#include "core/input_manager.h"
#include "engine/gfx/font.h"
#include "engine/gfx/texture.h"
#include "engine/tree.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace pexo {

namespace {
// Summing frame steps leaves a rounding residue; a text that is due is complete.
constexpr float REVEAL_SLACK = 1e-4f;
constexpr float HINT_BASE = 0.55f, HINT_SWING = 0.45f, HINT_RATE = 5.0f;
} // namespace

TypedBox::TypedBox(int layer, std::string name, float chars_per_second,
                   std::initializer_list<const char*> actions)
    : ScreenLayer(layer, std::move(name)), cps_(chars_per_second), actions_(actions) {
    process_mode = ProcessMode::Always;
    visible = false;
    root_ = add<Control>("Root");
    root_->set_anchors_preset(Control::LayoutPreset::FullRect);
    parts = DlgLayout::build(*root_);
    parts.panel->tapped.connect(handle(), [this] { advance(); });
}

void TypedBox::ready() {
    if (InputManager* im = InputManager::get())
        im->input().touch.connect(handle(), [this](const TouchEvent& t) { _on_touch(t); });
}

void TypedBox::exit_tree() {
    // Freed while showing: it ends without finished, and nobody resumes into it.
    active = false;
}

bool TypedBox::_show_line(const std::string& who, const std::string& text, const std::string& emo,
                          bool portrait) {
    bool new_speaker = who != shown_who_;
    shown_who_ = who;
    source_text_ = text;
    parts.name_l->set_text(who);
    parts.text_l->set_text(text);
    parts.text_l->visible_characters = 0;
    reveal = 0.0f;
    // The picture comes before the side, because side_for is told whether there is one; a portrait
    // that comes back null counts as none.
    parts.pic->texture = portrait ? DlgLayout::load_portrait(who, emo) : nullptr;
    side = DlgLayout::side_for(who, parts.pic->texture != nullptr);
    DlgLayout::paint(parts, who);
    return new_speaker;
}

void TypedBox::_clear_speaker() {
    shown_who_.clear();
    parts.name_l->set_text("");
    parts.pic->texture = nullptr;
}

void TypedBox::_complete() {
    reveal = 1.0f;
    parts.text_l->visible_characters = -1;
}

void TypedBox::_relayout() {
    laid_out_for_ = Control::viewport_size();
    DlgLayout::layout(parts, laid_out_for_, side, _extra_h());
}

void TypedBox::process(float dt) {
    if (!active) return;
    clock += dt;
    take_input();
    // The press just taken may have closed the box through advance(), so the flag is read again
    // before the text is touched.
    if (!active) return;
    size_t n = utf8_decode(source_text_).size();
    // The rate counts source characters, so a translation takes as long as its source: 40
    // characters at 20 per second reach 0.5 after one second, and a 60-character translation then
    // shows 30. The max keeps an empty text from dividing by zero.
    reveal += dt * cps_ / static_cast<float>(std::max<size_t>(1, n));
    if (reveal > 1.0f - REVEAL_SLACK) reveal = std::max(reveal, 1.0f);
    float shown = std::min(1.0f, reveal);
    size_t total = utf8_decode(parts.text_l->shown_text()).size();
    parts.text_l->visible_characters = shown >= 1.0f ? -1 : static_cast<int>(std::floor(shown * total));
    parts.hint->modulate.a = shown < 1.0f ? 0.0f : HINT_BASE + HINT_SWING * std::sin(HINT_RATE * clock);
    if (Control::viewport_size() != laid_out_for_) _relayout();
}

bool TypedBox::take_input() {
    InputManager* im = InputManager::get();
    if (!active || !im) return false;
    for (const char* a : actions_) {
        if (!im->just(a)) continue;
        // Used up before advance(), so the press is already gone for whatever advance() starts.
        im->input().consume(a);
        advance();
        return true;
    }
    return false;
}

void TypedBox::_on_touch(const TouchEvent& t) {
    if (!active || t.emulated || t.phase != TouchPhase::down || !tree()) return;
    // A touch on a control belongs to it (the box's own taps come through the box).
    if (Gui::control_at(*tree(), t.pos)) return;
    advance();
}

std::string TypedBox::shown_text() const {
    if (!active) return "";
    const std::string& full = parts.text_l->shown_text();
    if (parts.text_l->visible_characters < 0) return full;
    return utf8_prefix(full, parts.text_l->visible_characters);
}

} // namespace pexo
