// The UI demo scene ("demo/ui"): the UI kit's themed buttons, panels, labels in German beside the
// same labels in the active language, a slider, a toggle group, the HUD button look and the
// generated round buttons, all reachable by keyboard and gamepad focus. Also registers the game's
// scene paths, since this file is linked into the executable.

#include "core/load_indicator.h"
#include "core/loc.h"
#include "engine/gfx/canvas.h"
#include "engine/scenes.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/slider.h"
#include "engine/ui/texture_rect.h"
#include "scenes/scene_registry.h"
#include "ui/fx.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

#include <cstdio>

namespace pexo {
namespace {

constexpr const char* SCENE_PATH = "demo/ui";
// Texts the translation table knows, so the second column shows them in English.
constexpr const char* TEXTS[] = {"Outfits", "Minispiele", "Sammeln", "Kapitel"};
constexpr const char* GROUP[] = {"Team", "Bosse", "Outfits"};
constexpr int HEADER_SIZE = 34, TEXT_SIZE = 26;
constexpr int ROUND_SIZE = 96;

class UiDemo : public Control {
public:
    UiDemo() : Control("UiDemo") {
        set_anchors_preset(LayoutPreset::FullRect);
        // The theme is set on the root control before ready() adds any children, so the kit's look
        // comes from this one place.
        theme = UITheme::make();
    }

    void ready() override {
        auto* margin = add<MarginContainer>();
        margin->set_anchors_preset(LayoutPreset::FullRect);
        margin->set_margins(40, 40, 28, 28);
        auto* page = margin->add<VBoxContainer>();
        page->add_constant_override("separation", 18);
        auto title = UITheme::label("Pexo UI", 48, UITheme::CYAN);
        // Flags and alignment are set before the label is moved into the page, because `title` is
        // empty afterwards.
        title->auto_translate = false;
        title->horizontal_alignment = HAlign::Center;
        page->add_child(std::move(title));

        auto* columns = page->add<HBoxContainer>();
        columns->add_constant_override("separation", 28);
        columns->size_flags_vertical = SIZE_EXPAND_FILL;
        Node* german = _column(columns, "Deutsch", false);
        Node* shown = _column(columns, "Aktive Sprache", true);
        _controls(columns);

        auto* bar = page->add<HBoxContainer>();
        bar->add_constant_override("separation", 16);
        bar->alignment = BoxContainer::Align::Center;
        auto* lang = bar->add<TapButton>("Deutsch / English");
        // The caption names both languages, so it has to read the same in either one.
        lang->auto_translate = false;
        lang->pressed.connect(handle(), [] {
            // Switches from English to German and from anything else to English. Without a Loc the
            // button does nothing.
            if (Loc* l = Loc::get()) l->set_language(l->is_en() ? "de" : "en");
        });
        auto* badge = bar->add<TapButton>("Neuer Look");
        badge->pressed.connect(handle(), [] {
            // One button serves both directions: the indicator's own `active` flag decides whether
            // a press starts or ends it, so the scene keeps no state that could drift from it.
            LoadIndicator& b = LoadIndicator::get();
            if (b.active)
                b.finish();
            else
                b.begin("Sammeln");
        });
        auto* off = bar->add<TapButton>("Team");
        off->disabled = true;
        // Keyboard and gamepad need a focused control to start moving from.
        lang->grab_focus();
        // Lays out the finished tree at once over the whole viewport, so both columns have their
        // size and place before their entrance animation begins. It has to come after the last
        // child is added.
        update_layout({{}, viewport_size()});
        Fx::pop_in(german);
        Fx::pop_in(shown);
    }

protected:
    void _draw(Canvas& canvas) override { canvas.draw_rect({{}, get_size()}, UITheme::NIGHT); }

private:
    // Builds one column from the shared TEXTS, so both hold the same labels in the same order and
    // differ only in `translated`. The header is never translated, since it names the column. The
    // panel is returned so that ready() can animate it.
    Node* _column(Node* parent, const char* header, bool translated) {
        auto* panel = parent->add<PanelContainer>();
        panel->size_flags_horizontal = SIZE_EXPAND_FILL;
        auto* col = panel->add<VBoxContainer>();
        col->add_constant_override("separation", 10);
        auto h = UITheme::label(header, HEADER_SIZE, UITheme::LAVENDER);
        h->auto_translate = false;
        col->add_child(std::move(h));
        for (const char* t : TEXTS) {
            auto l = UITheme::label(t, TEXT_SIZE);
            l->auto_translate = translated;
            col->add_child(std::move(l));
        }
        // A whole sentence with wrapping on shows how a long text breaks within the column's
        // width, in German and in translation.
        auto wrap = UITheme::label("Schließe Kapitel 1 ab.", 22, {1, 0.82f, 0.4f}, 4);
        wrap->auto_translate = translated;
        wrap->autowrap = true;
        col->add_child(std::move(wrap));
        return panel;
    }

    void _controls(Node* parent) {
        auto* panel = parent->add<PanelContainer>();
        panel->size_flags_horizontal = SIZE_EXPAND_FILL;
        auto* col = panel->add<VBoxContainer>();
        col->add_constant_override("separation", 12);
        // The starting text repeats the slider's value by hand. The slider is set to 60 without a
        // signal, so the handler does not run at the start, and the two numbers must be changed
        // together.
        auto* value = col->add<Label>("Lautstärke: 60");
        value->auto_translate = false;
        auto* slider = col->add<HSlider>();
        slider->set_value_no_signal(60);
        slider->value_changed.connect(handle(), [value](float v) {
            char buf[32];
            // The cast drops the fraction, so 59.9 shows as 59. The text takes 13 bytes in UTF-8,
            // and with the longest 32-bit number and the final zero it comes to 25, which fits the
            // 32 byte buffer.
            std::snprintf(buf, sizeof buf, "Lautstärke: %d", static_cast<int>(v));
            value->set_text(buf);
        });
        auto group = std::make_shared<ButtonGroup>();
        auto* row = col->add<HBoxContainer>();
        row->add_constant_override("separation", 8);
        for (const char* g : GROUP) {
            auto* b = row->add<TapButton>(g);
            b->add_font_size_override("font_size", 22);
            b->set_button_group(group);
            // Compares pointers, not text. That works because `g` is copied straight from GROUP,
            // so the first button starts pressed and, with no signal sent, no handler runs.
            if (g == GROUP[0]) b->set_pressed_no_signal(true);
        }
        auto* hud_row = col->add<HBoxContainer>();
        hud_row->add_constant_override("separation", 12);
        auto* hud = hud_row->add<TapButton>("Kapitel");
        UITheme::style_hud_button(*hud);
        auto* hud_fill = hud_row->add<TapButton>("Outfits");
        UITheme::style_hud_button(*hud_fill, true);
        auto* rounds = col->add<HBoxContainer>();
        rounds->add_constant_override("separation", 12);
        // Two colours in the normal state, then the second colour again as pressed, so both states
        // stand side by side.
        for (auto [c, pressed] : {std::pair{UITheme::PINK, false}, std::pair{UITheme::CYAN, false},
                                  std::pair{UITheme::CYAN, true}}) {
            auto* pic = rounds->add<TextureRect>();
            pic->texture = UITheme::round_button_tex(ROUND_SIZE, c, pressed);
        }
    }
};

// Runs during static initialization. The stage and story demos also call register_scenes() this
// way, and C++ does not fix the order between source files, so this code must not rely on being
// the first or the only caller.
const bool registered = [] {
    register_scenes();
    Scenes::register_scene(SCENE_PATH, [] { return std::make_unique<UiDemo>(); });
    return true;
}();

} // namespace
} // namespace pexo
