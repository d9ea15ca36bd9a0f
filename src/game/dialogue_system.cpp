/*
 * Steps through a list of dialogue lines and turns a line's labels into choice buttons. start()
 * loads the list, _show() puts the line at idx on screen, and advance(), pick() and skip() move on
 * until _end() hides the box and emits finished. While a line is showing, active is true and idx
 * points into lines; after the last line idx equals the line count, so code must test active
 * before it indexes.
 */
#include "game/dialogue_system.h"

#include "core/audio_manager.h"
#include "core/loc.h"
#include "engine/ui/box_container.h"
#include "engine/ui/tap_button.h"
#include "engine/ui/label.h"

namespace pexo {

namespace {
constexpr Vec2 CHOICE_MIN{240, 58};
constexpr int CHOICE_FS = 22;
constexpr float CHOICE_GAP = 16;

void play_menu() {
    if (AudioManager* am = AudioManager::get()) am->play("menu");
}
} // namespace

DialogueSystem::DialogueSystem()
    : TypedBox(LAYER, "Dialogue", CHARS_PER_SECOND, {"action", "jump", "ui_skip"}) {
    choice_row = parts.vbox->add<HBoxContainer>();
    choice_row->add_constant_override("separation", CHOICE_GAP);
    choice_row->mouse_filter = Control::MouseFilter::Pass;
    choice_row->hide();
    parts.skip->pressed.connect(handle(), [this] { skip(); });
}

void DialogueSystem::start(std::vector<DlgLine> new_lines) {
    bool was_hidden = !visible;
    lines = std::move(new_lines);
    idx = 0;
    choice = -1;
    active = true;
    if (lines.empty()) {
        // Nothing to show still ends, so a caller waiting on it goes on.
        _end();
        return;
    }
    visible = true;
    _show();
    if (was_hidden) DlgLayout::fade_in(parts, *this);
}

void DialogueSystem::_show() {
    const DlgLine& line = lines[static_cast<size_t>(idx)];
    bool new_speaker = _show_line(line.who, line.text, "", true);
    Loc* loc = Loc::get();
    // audit implies a non-null loc, so the record calls below need no check of their own.
    bool audit = loc && !loc->audit_out.empty();
    if (audit) loc->record("dialog", Loc::t(line.text), Loc::t(line.who));
    // The choice buttons of this line.
    for (const auto& c : choice_row->children())
        c->queue_free();
    bool has_labels = !line.labels.empty();
    choice_row->set_visible(has_labels);
    parts.hint->set_visible(!has_labels);
    for (size_t i = 0; i < line.labels.size(); ++i) {
        auto* b = choice_row->add<TapButton>(line.labels[i]);
        b->custom_minimum_size = CHOICE_MIN;
        b->add_font_size_override("font_size", CHOICE_FS);
        b->focus_mode = Control::FocusMode::All;
        DlgLayout::style_choice(*b, line.who);
        int pick_i = static_cast<int>(i);
        // pick() can lead back into _show(), which queues this very button for freeing while its
        // press is still being handled.
        b->pressed.connect(handle(), [this, pick_i] { pick(pick_i); });
        if (audit) loc->record("choice", Loc::t(line.labels[i]), "");
    }
    _relayout();
    DlgLayout::animate(parts, new_speaker, *this);
}

float DialogueSystem::_extra_h() const {
    bool has_labels = active && !lines.empty() && !lines[static_cast<size_t>(idx)].labels.empty();
    return has_labels ? CHOICE_ROW_H : 0.0f;
}

void DialogueSystem::advance() {
    if (!active) return;
    // A line with labels gets its text completed here and nothing more, so it is left through
    // pick() or a new start().
    if (!lines[static_cast<size_t>(idx)].labels.empty() || !_fully_shown()) {
        _complete();
        return;
    }
    play_menu();
    _next();
}

void DialogueSystem::pick(int i) {
    if (!active) return;
    choice = i;
    play_menu();
    _next();
}

void DialogueSystem::_next() {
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
    _complete();
}

void DialogueSystem::_end() {
    // The state is cleared before finished goes out and nothing touches it afterwards, so a
    // listener may call start() from inside the signal.
    active = false;
    visible = false;
    _clear_speaker();
    finished.emit();
}

Json DialogueSystem::dump() const {
    // choice outlives the dialogue, so the closed form still reports the last pick until the next
    // start().
    if (!active)
        return {{"open", false},
                {"speaker", nullptr},
                {"text", nullptr},
                {"choices", nullptr},
                {"choice", choice}};
    const DlgLine& line = lines[static_cast<size_t>(idx)];
    Json choices = nullptr;
    if (!line.labels.empty()) {
        choices = Json::array();
        for (const std::string& l : line.labels)
            choices.push_back(Loc::t(l));
    }
    return {{"open", true},
            {"speaker", Loc::t(line.who)},
            {"text", shown_text()},
            {"choices", choices},
            {"choice", choice}};
}

} // namespace pexo
