/*
 * Builds the settings form in code and writes each change to the save store as it is made, so
 * there is no apply step. ready() finds the store, the game state and the scene, then _build()
 * stacks the rows, each with its starting value set without a signal. Switches and option buttons
 * store at once. Sliders go through pending_ while dragged, and flush() writes the result when the
 * drag ends, from process() or on leaving the tree. The tutorial picker is filled anew each time
 * it opens and takes the place of the help row and the note.
 */
#include "ui/settings_panel.h"

#include <cmath>

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/loc.h"
#include "core/party_kinds.h"
#include "core/save_manager.h"
#include "core/services.h"
#include "engine/app.h"
#include "engine/gfx/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "ui/discord_button.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {

constexpr const char* TITLE = "Einstellungen";
constexpr Color TITLE_COLOR{1, 0.82f, 0.4f};
constexpr const char* NOTE = "Grafikqualität wirkt ab dem nächsten Level-Start.";
constexpr float COLUMN_GAP = 6, ROW_GAP = 10, SWITCH_GAP = 40;
constexpr float LABEL_W = 240;
constexpr int LABEL_PX = 28, TITLE_PX = 36, NOTE_PX = 16;
constexpr Vec2 LANG_BUTTON{200, 50};
constexpr Vec2 OPTION_BUTTON{130, 50};
constexpr Vec2 SLIDER_MIN{320, 40};
constexpr int BUTTON_PX = 22, SWITCH_PX = 26, TUTORIAL_PX = 20;
constexpr float HELP_H = 54, TUTORIAL_H = 52, BACK_H = 60;
constexpr Vec2 TUT_CLOSE{64, 52};
constexpr Vec2 DISCORD_SIZE{360, 60};
constexpr int DISCORD_PX = 22;
constexpr int PICKER_COLUMNS = 4;
constexpr float SLIDER_STEP = 0.05f;
// Stored values come back from JSON as doubles, so an option counts as the stored one within this
// tolerance rather than on exact equality.
constexpr double SAME_VALUE = 1e-6;

struct Language {
    const char* code;
    const char* name; // never translated
};
constexpr Language LANGUAGE_NAMES[] = {{"de", "Deutsch"}, {"en", "English"}};

void play(const char* id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}

// Paints the icon into a 40 by 40 RGBA buffer that starts fully transparent. The outer 2 pixels
// stay clear, the next 4 are the white edge and the rest is fill.
std::shared_ptr<Texture> check_icon(bool on) {
    // A rounded box, ticked when on.
    constexpr int S = 40;
    std::vector<uint8_t> px(S * S * 4, 0);
    auto put = [&](int x, int y, Color c) {
        // Keeps every write inside the buffer, so a brush near the rim is clipped. Pixel (3, 2)
        // starts at byte (2 * 40 + 3) * 4 = 332.
        if (x < 0 || y < 0 || x >= S || y >= S) return;
        uint8_t* p = &px[static_cast<size_t>((y * S + x) * 4)];
        p[0] = static_cast<uint8_t>(c.r * 255), p[1] = static_cast<uint8_t>(c.g * 255);
        p[2] = static_cast<uint8_t>(c.b * 255), p[3] = static_cast<uint8_t>(c.a * 255);
    };
    const Color edge{1, 1, 1, 1}, fill = on ? UITheme::CYAN : Color{0.1f, 0.05f, 0.18f, 1};
    for (int y = 2; y < S - 2; ++y)
        for (int x = 2; x < S - 2; ++x) {
            bool border = x < 6 || y < 6 || x >= S - 6 || y >= S - 6;
            put(x, y, border ? edge : fill);
        }
    if (on) {
        // Two thick strokes of the tick.
        auto stroke = [&](Vec2 a, Vec2 b) {
            // 41 samples along the line, each stamped as a 7 by 7 square. The longer stroke moves
            // 13 by 16 pixels, so the steps stay under half a pixel per axis and the line has no
            // gaps.
            for (int i = 0; i <= 40; ++i) {
                Vec2 p = a + (b - a) * (static_cast<float>(i) / 40.0f);
                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -3; dx <= 3; ++dx)
                        put(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy, UITheme::NIGHT);
            }
        };
        stroke({11, 20}, {17, 28});
        stroke({17, 28}, {30, 12});
    }
    return Texture::from_pixels(S, S, px.data());
}

// The fixed label width makes the controls of all labelled rows start at the same x.
Label* row_label(Control* row, const char* text) {
    auto* l = static_cast<Label*>(row->add_child(UITheme::label(text, LABEL_PX, {1, 1, 1, 1}, 0)));
    l->custom_minimum_size = {LABEL_W, 0};
    l->vertical_alignment = VAlign::Center;
    return l;
}

// A width of 0 in size leaves the width to the text and to the size flags the caller sets
// afterwards.
TapButton* sized_button(Control* parent, const std::string& text, Vec2 size, int px) {
    auto* b = parent->add<TapButton>(text);
    b->custom_minimum_size = size;
    b->add_font_size_override("font_size", px);
    return b;
}

} // namespace

// Empty until something assigns it. _add_help() tests it while the panel is built, so it must be
// set before the panel becomes ready, or the tutorials button is missing.
std::function<void(SettingsPanel&, const std::string&)>& SettingsPanel::tutorial_opener() {
    static std::function<void(SettingsPanel&, const std::string&)> opener;
    return opener;
}

SettingsPanel::SettingsPanel() : ScreenPanel("SettingsPanel") {
    custom_minimum_size = SIZE;
}

// Fills in only what the owner has not set, so a panel can be given its own store, state or scene
// path before it enters the tree. This has to come before _build(), which reads all starting
// values from them.
void SettingsPanel::ready() {
    ScreenPanel::ready();
    if (!saves)
        if (Services* sv = Services::get()) saves = &sv->saves;
    if (!state)
        if (Services* sv = Services::get()) state = &sv->game.state;
    if (scene_path.empty())
        if (App* app = App::current()) scene_path = app->scenes().current_scene_path();
    _build();
}

void SettingsPanel::_build() {
    auto* column = add<VBoxContainer>();
    column->alignment = BoxContainer::Align::Center;
    column->add_constant_override("separation", COLUMN_GAP);
    auto* title = static_cast<Label*>(column->add_child(UITheme::label(TITLE, TITLE_PX, TITLE_COLOR)));
    title->horizontal_alignment = HAlign::Center;
    _add_language_row(column);
    music = _add_slider_row(column, "Musik", "music");
    sfx = _add_slider_row(column, "Soundeffekte", "sfx");
    _add_switches(column);
    _add_options(column, "Grafikqualität", "quality", QUALITY.data(), QUALITY.size());
    _add_options(column, "Steuerungsgröße", "control_size", CONTROL_SIZE.data(), CONTROL_SIZE.size());
    _add_options(column, "Joystick", "joystick", JOYSTICK.data(), JOYSTICK.size());
    note = static_cast<Label*>(column->add_child(UITheme::label(NOTE, NOTE_PX, {1, 1, 1, 0.6f}, 0)));
    _add_help(column);
    tutorial_pick = column->add<GridContainer>(PICKER_COLUMNS);
    tutorial_pick->set_name("tutorial_pick");
    tutorial_pick->add_constant_override("h_separation", ROW_GAP);
    tutorial_pick->add_constant_override("v_separation", 8);
    // Hidden until the tutorials button calls _show_picker(true); it sits in the column below the
    // help row it replaces.
    tutorial_pick->hide();
    _add_bottom(column);
}

void SettingsPanel::_add_language_row(Control* column) {
    auto* row = column->add<HBoxContainer>();
    row->set_name("language");
    row->add_constant_override("separation", ROW_GAP);
    row_label(row, "Sprache");
    auto group = std::make_shared<ButtonGroup>();
    // Without a Loc service German counts as current, and pressing a language button then only
    // plays the sound.
    std::string now = Loc::get() ? Loc::get()->current() : "de";
    for (std::string_view code : Loc::LANGS) {
        // The code itself is the label for a language that has no row in LANGUAGE_NAMES.
        const char* name = code.data();
        for (const Language& l : LANGUAGE_NAMES)
            if (code == l.code) name = l.name;
        TapButton* b = sized_button(row, name, LANG_BUTTON, BUTTON_PX);
        // A language's own name must read the same in every language, or players could not find
        // theirs again.
        b->auto_translate = false;
        b->toggle_mode = true;
        b->set_button_group(group);
        std::string c(code);
        b->icon = Texture::load("assets/ui/flag_" + c + ".png");
        b->set_pressed_no_signal(c == now);
        // Captures its own copy of the code, since the loop variable is gone by the time the
        // button is pressed.
        b->pressed.connect(b->handle(), [c] {
            play("menu");
            if (Loc* loc = Loc::get()) loc->set_language(c);
        });
        language_buttons[c] = b;
    }
}

// The key names the row, the stored setting and the entry in pending_. The value runs from 0 to 1,
// and 1 is shown when nothing is stored.
HSlider* SettingsPanel::_add_slider_row(Control* column, const char* label, const char* key) {
    auto* row = column->add<HBoxContainer>();
    row->set_name(key);
    row->add_constant_override("separation", ROW_GAP);
    row_label(row, label);
    auto* s = row->add<HSlider>();
    s->min_value = 0, s->max_value = 1, s->step = SLIDER_STEP;
    s->custom_minimum_size = SLIDER_MIN;
    s->size_flags_horizontal = Control::SIZE_EXPAND_FILL;
    s->size_flags_vertical = Control::SIZE_SHRINK_CENTER;
    // Set without a signal, so building the panel doesn't write the value straight back to the
    // store.
    s->set_value_no_signal(saves ? static_cast<float>(json_real(saves->settings, key, 1.0)) : 1.0f);
    // The key is captured as a bare pointer, so it must outlive the slider; the callers pass
    // string literals.
    s->value_changed.connect(s->handle(), [this, s, key](float v) { _on_slider(s, key, v); });
    s->drag_ended.connect(s->handle(), [this](bool) {
        flush();
        play("coin");
    });
    // process() walks this list to see whether a drag is still going on.
    sliders_.push_back({s, key});
    return s;
}

void SettingsPanel::_on_slider(HSlider* s, const char* key, float v) {
    if (!saves) return;
    // A change without a drag is a single step, so it can go to the store directly.
    if (!s->dragging()) {
        saves->set_setting(key, Json(static_cast<double>(v)));
        return;
    }
    // While dragging, the record and the buses follow at once; the file waits for the drag's end, so
    // a drag never stalls a frame on disk writes.
    saves->settings[key] = static_cast<double>(v);
    // Each move overwrites the entry for its key: a drag through 0.5, 0.45 and 0.4 leaves just 0.4
    // to write.
    pending_[key] = v;
    saves->settings_changed.emit();
}

void SettingsPanel::flush() {
    if (!saves) return;
    // The held values are moved out before the first set_setting call, so if a listener causes
    // another flush() it finds nothing left to write. The clear() is needed because a moved-from
    // container may still hold something.
    auto held = std::move(pending_);
    pending_.clear();
    for (auto& [key, v] : held)
        saves->set_setting(key, Json(static_cast<double>(v)));
}

void SettingsPanel::process(float dt) {
    ScreenPanel::process(dt);
    // A drag that ended without its release (the panel hidden under the finger) still gets stored.
    if (pending_.empty()) return;
    // One slider still in motion holds back the write for all of them; the next frame checks
    // again.
    for (auto& [s, key] : sliders_)
        if (s->dragging()) return;
    flush();
}

void SettingsPanel::exit_tree() {
    // Values still held from a drag would be lost with the panel, so they are stored while it is
    // still in the tree.
    flush();
    ScreenPanel::exit_tree();
}

void SettingsPanel::_add_switches(Control* column) {
    auto* row = column->add<HBoxContainer>();
    row->set_name("switches");
    row->add_constant_override("separation", SWITCH_GAP);
    // The audio manager's live value comes first, then the stored setting, then on as the default.
    bool vib = AudioManager::get() ? AudioManager::get()->vibration_enabled()
                                   : (saves ? json_bool(saves->settings, "vibration", true) : true);
    bool shake = saves ? saves->shake_enabled() : true;
    // One row of the table below; out points to the member that receives the finished button.
    struct Switch {
        const char* text;
        const char* key;
        bool on;
        TapButton** out;
    };
    for (const Switch& sw : {Switch{"Vibration bei Treffern", "vibration", vib, &vibration},
                             Switch{"Bildschirmwackeln", "screenshake", shake, &screenshake}}) {
        auto* b = row->add<TapButton>(sw.text);
        b->add_font_size_override("font_size", SWITCH_PX);
        b->toggle_mode = true;
        b->set_pressed_no_signal(sw.on);
        // The icon is a picture of the state, not something the button derives, so it is made here
        // and again on every toggle.
        b->icon = check_icon(sw.on);
        b->set_name(sw.key);
        // A copy of the pointer for the lambda, which outlives the table row; the literal it
        // points to stays valid.
        const char* key = sw.key;
        b->toggled.connect(b->handle(), [this, b, key](bool on) {
            b->icon = check_icon(on);
            if (saves) saves->set_setting(key, on);
            play("menu");
        });
        *sw.out = b;
    }
}

// Makes one row of buttons that exclude each other through a shared group, one for each of the n
// entries from first. The buttons are also listed in options under the key, in the same order.
void SettingsPanel::_add_options(Control* column, const char* label, const char* key, const Option* first,
                                 size_t n) {
    auto* row = column->add<HBoxContainer>();
    row->set_name(key);
    row->add_constant_override("separation", ROW_GAP);
    row_label(row, label);
    auto group = std::make_shared<ButtonGroup>();
    // A missing setting reads as -1, so no button starts pressed unless an option has that very
    // value.
    double stored = saves ? json_real(saves->settings, key, -1.0) : -1.0;
    std::vector<TapButton*>& list = options[key];
    for (size_t i = 0; i < n; ++i) {
        const Option& o = first[i];
        TapButton* b = sized_button(row, o.text, OPTION_BUTTON, BUTTON_PX);
        b->toggle_mode = true;
        b->set_button_group(group);
        b->set_pressed_no_signal(std::abs(stored - o.value) < SAME_VALUE);
        double value = o.value;
        b->pressed.connect(b->handle(), [this, key, value] {
            if (saves) {
                // Whole-number settings stay whole numbers in the file.
                Json v = std::floor(value) == value && std::string_view(key) != "control_size"
                             ? Json(static_cast<int>(value))
                             : Json(value);
                saves->set_setting(key, v);
            }
            play("menu");
        });
        list.push_back(b);
    }
}

void SettingsPanel::_add_help(Control* column) {
    help_row = column->add<HBoxContainer>();
    help_row->set_name("help");
    help_row->add_constant_override("separation", ROW_GAP);
    // The intro can be replayed only from the menu scene, so the button is left out when the panel
    // is opened elsewhere.
    if (scene_path == MENU_SCENE) {
        replay_intro = sized_button(help_row, "Intro-Film ansehen", {0, HELP_H}, BUTTON_PX);
        replay_intro->set_name("replay_intro");
        replay_intro->size_flags_horizontal = Control::SIZE_EXPAND_FILL;
        replay_intro->pressed.connect(replay_intro->handle(), [] {
            play("menu");
            if (Services* sv = Services::get()) sv->game.replay_intro();
        });
    }
    if (tutorial_opener()) {
        tutorials = sized_button(help_row, "Pexo-Tutorials", {0, HELP_H}, BUTTON_PX);
        tutorials->set_name("tutorials");
        tutorials->size_flags_horizontal = Control::SIZE_EXPAND_FILL;
        tutorials->pressed.connect(tutorials->handle(), [this] {
            play("menu");
            _fill_tutorials();
            _show_picker(true);
        });
    }
    // In a scene other than the menu, with no opener set, the row has no buttons, and hiding it
    // saves its gap in the column. _show_picker() repeats the test so that closing the picker
    // doesn't bring an empty row back.
    if (help_row->child_count() == 0) help_row->hide();
}

// The picker and the pair of help row and note are never visible together, which keeps the column
// from growing when the picker opens.
void SettingsPanel::_show_picker(bool on) {
    tutorial_pick->set_visible(on);
    help_row->set_visible(!on && help_row->child_count() > 0);
    note->set_visible(!on);
}

void SettingsPanel::_fill_tutorials() {
    for (const auto& c : tutorial_pick->children()) {
        // queue_free() removes the old buttons later, so they are hidden now; otherwise they would
        // take up grid cells beside the new ones until then.
        c->visible = false;
        c->queue_free();
    }
    const Json* unlocked = state ? json_find(*state, "unlocked") : nullptr;
    // Used when the state is missing or has no "unlocked" array. It is a local that unlocked may
    // point to, so it has to live until the loop is done. An array that is present but empty is
    // respected and leaves just the close button.
    Json fallback = Json::array({"orig", "tech"});
    if (!unlocked || !unlocked->is_array()) unlocked = &fallback;
    // Walks the fixed list rather than the unlocked one, so the buttons keep the same order
    // however the kinds were won, and a duplicate in the state adds no second button.
    for (std::string_view kind : TUTORIAL_KINDS) {
        if (!json_list_has(*unlocked, kind)) continue;
        TapButton* b = sized_button(tutorial_pick, std::string(PartyKinds::display_name(kind)),
                                    {0, TUTORIAL_H}, TUTORIAL_PX);
        std::string k(kind);
        b->set_name("tut_" + k);
        b->pressed.connect(b->handle(), [this, k] {
            play("menu");
            // The opener is looked up at the press, so a replacement set after the panel was built
            // takes effect and an emptied one does nothing.
            if (auto& open = tutorial_opener()) open(*this, k);
        });
    }
    TapButton* close = sized_button(tutorial_pick, "✕", TUT_CLOSE, BUTTON_PX);
    close->set_name("tut_close");
    close->auto_translate = false;
    close->pressed.connect(close->handle(), [this] {
        play("menu");
        _show_picker(false);
    });
}

void SettingsPanel::_add_bottom(Control* column) {
    auto* row = column->add<HBoxContainer>();
    row->set_name("bottom");
    row->add_constant_override("separation", ROW_GAP);
    back = sized_button(row, "Zurück", {0, BACK_H}, BUTTON_PX);
    back->set_name("back");
    back->size_flags_horizontal = Control::SIZE_EXPAND_FILL;
    // Leaves the hiding or freeing to the host that listens to closed. Slider values still pending
    // are not written here; process() or exit_tree() sees to them.
    back->pressed.connect(back->handle(), [this] {
        play("menu");
        closed.emit();
    });
    discord = static_cast<DiscordButton*>(row->add_child(DiscordButton::make(DISCORD_SIZE, DISCORD_PX)));
}

} // namespace pexo
