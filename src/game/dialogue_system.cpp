#include "game/dialogue_system.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/input_manager.h"
#include "core/loc.h"
#include "engine/gfx/font.h"
#include "engine/tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace pexo {

namespace {
constexpr const char* ADVANCE_ACTIONS[] = {"action", "jump", "ui_skip"};
constexpr Vec2 CHOICE_MIN{240, 58};
constexpr int CHOICE_FS = 22;
constexpr float CHOICE_GAP = 16;
constexpr float REVEAL_SLACK = 1e-4f;
constexpr float HINT_BASE = 0.55f, HINT_SWING = 0.45f, HINT_RATE = 5.0f;

void play_menu() {
    if (AudioManager* am = AudioManager::get()) am->play("menu");
}
} // namespace

DialogueSystem::DialogueSystem() : ScreenLayer(LAYER, "Dialogue") {
    process_mode = ProcessMode::Always;
    visible = false;
    root_ = add<Control>("Root");
    root_->set_anchors_preset(Control::LayoutPreset::FullRect);
    parts = DlgLayout::build(*root_);
    choice_row = parts.vbox->add<HBoxContainer>();
    choice_row->add_constant_override("separation", CHOICE_GAP);
    choice_row->mouse_filter = Control::MouseFilter::Pass;
    choice_row->hide();
    parts.panel->tapped.connect(handle(), [this] { advance(); });
    parts.skip->pressed.connect(handle(), [this] { skip(); });
}

void DialogueSystem::ready() {
    if (InputManager* im = InputManager::get())
        im->input().touch.connect(handle(), [this](const TouchEvent& t) { _on_touch(t); });
}

void DialogueSystem::exit_tree() {
    // Freed mid-dialogue: it ends without finished, and nobody resumes into it.
    active = false;
}

void DialogueSystem::start(std::vector<DlgLine> new_lines) {
    bool was_hidden = !visible;
    lines = std::move(new_lines);
    idx = 0;
    choice = -1;
    if (lines.empty()) {
        // Nothing to show still ends, so a caller waiting on it goes on.
        active = true;
        _end();
        return;
    }
    active = true;
    visible = true;
    _show();
    if (was_hidden) DlgLayout::fade_in(parts, *this);
}

void DialogueSystem::_show() {
    const DlgLine& line = lines[static_cast<size_t>(idx)];
    bool new_speaker = line.who != shown_who_;
    shown_who_ = line.who;
    parts.name_l->set_text(line.who);
    parts.text_l->set_text(line.text);
    parts.text_l->visible_characters = 0;
    reveal = 0.0f;
    if (Loc* loc = Loc::get(); loc && !loc->audit_out.empty())
        loc->record("dialog", Loc::t(line.text), Loc::t(line.who));
    // The portrait and its side.
    parts.pic->texture = DlgLayout::load_portrait(line.who);
    side = DlgLayout::side_for(line.who, parts.pic->texture != nullptr);
    DlgLayout::paint(parts, line.who);
    // The choice buttons of this line.
    for (const auto& c : choice_row->children())
        c->queue_free();
    bool has_labels = !line.labels.empty();
    choice_row->set_visible(has_labels);
    parts.hint->set_visible(!has_labels);
    for (size_t i = 0; i < line.labels.size(); ++i) {
        auto* b = choice_row->add<Button>(line.labels[i]);
        b->custom_minimum_size = CHOICE_MIN;
        b->add_font_size_override("font_size", CHOICE_FS);
        b->focus_mode = Control::FocusMode::All;
        DlgLayout::style_choice(*b, line.who);
        int pick_i = static_cast<int>(i);
        b->pressed.connect(handle(), [this, pick_i] { pick(pick_i); });
        if (Loc* loc = Loc::get(); loc && !loc->audit_out.empty())
            loc->record("choice", Loc::t(line.labels[i]), "");
    }
    _relayout();
    DlgLayout::animate(parts, new_speaker, *this);
}

void DialogueSystem::_relayout() {
    laid_out_for_ = Control::viewport_size();
    bool has_labels = active && !lines.empty() && !lines[static_cast<size_t>(idx)].labels.empty();
    DlgLayout::layout(parts, laid_out_for_, side, has_labels ? CHOICE_ROW_H : 0.0f);
}

void DialogueSystem::process(float dt) {
    if (!active) return;
    clock += dt;
    take_input();
    if (!active) return;
    const DlgLine& line = lines[static_cast<size_t>(idx)];
    size_t n = utf8_decode(line.text).size();
    reveal += dt * CHARS_PER_SECOND / static_cast<float>(std::max<size_t>(1, n));
    // Summing frame steps leaves a rounding residue; a line that is due is complete.
    if (reveal > 1.0f - REVEAL_SLACK) reveal = std::max(reveal, 1.0f);
    float shown = std::min(1.0f, reveal);
    size_t total = utf8_decode(parts.text_l->shown_text()).size();
    parts.text_l->visible_characters = shown >= 1.0f ? -1 : static_cast<int>(std::floor(shown * total));
    parts.hint->modulate.a = shown < 1.0f ? 0.0f : HINT_BASE + HINT_SWING * std::sin(HINT_RATE * clock);
    if (Control::viewport_size() != laid_out_for_) _relayout();
}

bool DialogueSystem::take_input() {
    InputManager* im = InputManager::get();
    if (!active || !im) return false;
    for (const char* a : ADVANCE_ACTIONS) {
        if (!im->just(a)) continue;
        im->input().consume(a);
        advance();
        return true;
    }
    return false;
}

void DialogueSystem::_on_touch(const TouchEvent& t) {
    if (!active || t.emulated || t.phase != TouchPhase::down || !tree()) return;
    // A touch on a control belongs to it (the box's own taps come through the box).
    if (Gui::control_at(*tree(), t.pos)) return;
    advance();
}

void DialogueSystem::advance() {
    if (!active) return;
    const DlgLine& line = lines[static_cast<size_t>(idx)];
    if (!line.labels.empty() || !_fully_shown()) {
        reveal = 1.0f;
        parts.text_l->visible_characters = -1;
        return;
    }
    play_menu();
    if (++idx >= static_cast<int>(lines.size())) {
        _end();
    } else {
        _show();
    }
}

void DialogueSystem::pick(int i) {
    if (!active) return;
    choice = i;
    play_menu();
    if (++idx >= static_cast<int>(lines.size())) {
        _end();
    } else {
        _show();
    }
}

void DialogueSystem::skip() {
    if (!active) return;
    while (idx < static_cast<int>(lines.size()) && lines[static_cast<size_t>(idx)].labels.empty())
        ++idx;
    if (idx >= static_cast<int>(lines.size())) {
        _end();
        return;
    }
    _show();
    reveal = 1.0f;
    parts.text_l->visible_characters = -1;
}

void DialogueSystem::_end() {
    active = false;
    visible = false;
    shown_who_.clear();
    parts.name_l->set_text("");
    finished.emit();
}

std::string DialogueSystem::shown_text() const {
    if (!active) return "";
    const std::string& full = parts.text_l->shown_text();
    if (parts.text_l->visible_characters < 0) return full;
    return utf8_prefix(full, parts.text_l->visible_characters);
}

Json DialogueSystem::dump() const {
    Json choices = nullptr;
    if (active && !lines[static_cast<size_t>(idx)].labels.empty()) {
        choices = Json::array();
        for (const std::string& l : lines[static_cast<size_t>(idx)].labels)
            choices.push_back(Loc::t(l));
    }
    return {{"open", active},
            {"speaker", active ? Json(Loc::t(lines[static_cast<size_t>(idx)].who)) : Json()},
            {"text", active ? Json(shown_text()) : Json()},
            {"choices", choices},
            {"choice", choice}};
}

} // namespace pexo
