/*
 * Runs a menu of two pages that share one panel: the start choices and the question before a save
 * is overwritten. Each page is built from scratch after the old one is cleared, then given focus
 * and laid out. Buttons either swap the page or pass the request to the game manager or the
 * system.
 */
#include "scenes/menu_stand_in.h"

#include "core/load_indicator.h"
#include "core/services.h"
#include "engine/os.h"
#include "engine/ui/box_container.h"
#include "engine/gfx/canvas.h"
#include "engine/ui/center_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {
constexpr int TITLE_SIZE = 72;
constexpr int QUESTION_SIZE = 28;
constexpr int SEPARATION = 18;
constexpr const char* OVERWRITE_QUESTION =
    "Neues Spiel starten? Dein bisheriger Spielstand wird überschrieben.";
} // namespace

MenuStandIn::MenuStandIn() : Control("Menu") {
    set_anchors_preset(LayoutPreset::FullRect);
    theme = UITheme::make();
}

void MenuStandIn::ready() {
    auto* center = add<CenterContainer>();
    center->set_anchors_preset(LayoutPreset::FullRect);
    // Must be set before the first page is built, since _clear reads its children.
    page_ = center->add<PanelContainer>();
    _show_choices();
    if (tree()) LoadIndicator::attach(*tree());
    LoadIndicator::get().finish();
    if (Services* sv = Services::get()) sv->audio.play_music();
}

// The old page goes at the end of the frame: a button's own press handler swaps the page.
void MenuStandIn::_clear() {
    // The old controls remain children until they are freed, so they are hidden now to keep them
    // from showing beside the new page.
    for (const auto& c : page_->children()) {
        if (auto* ctl = dynamic_cast<Control*>(c.get())) ctl->hide();
        c->queue_free();
    }
}

void MenuStandIn::_show_choices() {
    _clear();
    auto* col = page_->add<VBoxContainer>();
    col->add_constant_override("separation", SEPARATION);
    auto title = UITheme::label("Pexo", TITLE_SIZE, UITheme::CYAN);
    title->auto_translate = false;
    title->horizontal_alignment = HAlign::Center;
    col->add_child(std::move(title));

    Services* sv = Services::get();
    // Checked once per page build. The answer decides whether "Fortsetzen" exists and is copied
    // into the handler of "Neues Spiel", which asks first if there is a save and starts directly
    // if not.
    bool has_save = sv && sv->saves.has_save();
    TapButton* first = nullptr;
    if (has_save) {
        first = col->add<TapButton>("Fortsetzen");
        first->pressed.connect(handle(), [] {
            if (Services* s = Services::get()) s->game.continue_game();
        });
    }
    auto* fresh = col->add<TapButton>("Neues Spiel");
    fresh->pressed.connect(handle(), [this, has_save] {
        if (has_save) {
            _ask_overwrite();
        } else if (Services* s = Services::get()) {
            s->game.start_new();
        }
    });
    auto* quit = col->add<TapButton>("Beenden");
    quit->pressed.connect(handle(), [] { Os::request_quit(); });
    (first ? first : fresh)->grab_focus();
    update_layout({{}, viewport_size()});
}

void MenuStandIn::_ask_overwrite() {
    _clear();
    auto* col = page_->add<VBoxContainer>();
    col->add_constant_override("separation", SEPARATION);
    auto q = UITheme::label(OVERWRITE_QUESTION, QUESTION_SIZE);
    q->horizontal_alignment = HAlign::Center;
    col->add_child(std::move(q));
    auto* row = col->add<HBoxContainer>();
    row->add_constant_override("separation", 20);
    row->alignment = BoxContainer::Align::Center;
    auto* yes = row->add<TapButton>("Ja, neu starten");
    yes->pressed.connect(handle(), [] {
        if (Services* s = Services::get()) s->game.start_new();
    });
    auto* no = row->add<TapButton>("Abbrechen");
    // Builds the choices anew, so the check for a save is repeated as well.
    no->pressed.connect(handle(), [this] { _show_choices(); });
    // Focus starts on the refusal, so pressing accept twice in a row does not overwrite the save.
    no->grab_focus();
    update_layout({{}, viewport_size()});
}

void MenuStandIn::_draw(Canvas& canvas) {
    canvas.draw_rect({{}, get_size()}, UITheme::NIGHT);
}

} // namespace pexo
