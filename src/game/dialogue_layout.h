#pragma once
// The one look of the dialogue box and the cut-scene box: their parts, the speaker colours and
// portraits, where everything goes inside the screen's safe area, and the per-line animation. The
// tutorial card shares the colours and the insets.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/signal.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"

namespace pexo {

class Button;
class Control;
class Label;
class Node;
class Texture;
class TextureRect;
class VBoxContainer;

// A speaker's display name and what it maps to.
struct SpeakerColor {
    std::string_view who;
    Color color;
};
struct SpeakerKey {
    std::string_view who;
    std::string_view key;
};

// The text box: a real tap on it (never a mouse press made from a touch) is its own.
class DlgBox : public PanelContainer {
public:
    Signal<> tapped;
    void gui_input(UiEvent& e) override;
};

// The parts both boxes keep; they are children of the box that built them and live as long as it.
struct DlgParts {
    DlgBox* panel = nullptr;
    StyleBoxRef sb;
    VBoxContainer* vbox = nullptr;
    Label* text_l = nullptr;
    Label* hint = nullptr;
    PanelContainer* tag = nullptr;
    StyleBoxRef tsb;
    Label* name_l = nullptr;
    Panel* frame = nullptr;
    StyleBoxRef fsb;
    TextureRect* pic = nullptr;
    Panel* ring = nullptr;
    StyleBoxRef rsb;
    Button* skip = nullptr;
};

// Where layout put things, in viewport units.
struct DlgPlacement {
    float portrait = 0; // the portrait's side length
    Rect2 box, frame, tag, skip, hint;
    int text_lines = 0; // wrapped lines of the shown text
    float line_h = 0;
};

class DlgLayout {
public:
    static constexpr Color DEFAULT_COLOR{0.36f, 0.86f, 0.95f};
    static constexpr std::array<SpeakerColor, 10> COLORS{{
        {"Pexo", {1.0f, 0.45f, 0.72f}},
        {"Technik-Pexo", {1.0f, 0.76f, 0.18f}},
        {"Sport-Pexo", {0.95f, 0.3f, 0.34f}},
        {"Power-Pexo", {1.0f, 0.56f, 0.16f}},
        {"Mini-Pexo", {0.42f, 0.82f, 0.34f}},
        {"Chaos-Pexo", {0.66f, 0.42f, 0.98f}},
        {"Schatten-Pexo", {0.78f, 0.16f, 0.26f}},
        {"???", {0.78f, 0.16f, 0.26f}},
        {"SYSTEM", {1.0f, 0.35f, 0.3f}},
        {"Erzählerin", {0.62f, 0.74f, 1.0f}},
    }};
    // The party stands left of the box; everyone else right, mirrored.
    static constexpr std::array<std::string_view, 6> LEFT{"Pexo",       "Technik-Pexo", "Sport-Pexo",
                                                          "Power-Pexo", "Mini-Pexo",    "Chaos-Pexo"};
    // Who is highlighted on the puppet stage while speaking.
    static constexpr std::array<SpeakerKey, 8> ACTOR{{
        {"Pexo", "orig"},
        {"Technik-Pexo", "tech"},
        {"Sport-Pexo", "sport"},
        {"Power-Pexo", "power"},
        {"Mini-Pexo", "mini"},
        {"Chaos-Pexo", "chaos"},
        {"Schatten-Pexo", "shadow"},
        {"Bürgermeister Albrecht", "mayor"},
    }};
    static constexpr std::array<SpeakerKey, 5> P116{{
        {"Technik-Pexo", "tech"},
        {"Sport-Pexo", "sport"},
        {"Power-Pexo", "power"},
        {"Mini-Pexo", "mini"},
        {"Chaos-Pexo", "chaos"},
    }};
    static constexpr std::array<SpeakerKey, 6> RESIDENT_PIC{{
        {"Bäcker Bruno", "baker"},
        {"Mechaniker Max", "mechanic"},
        {"Finn", "kid"},
        {"Oma Hilde", "granny"},
        {"Greta", "shop"},
        {"Bürgermeister Albrecht", "mayor"},
    }};
    // The harbour people and the factory boss: assets/ui/p116_<key>.png, and when that picture is
    // missing the older assets/ui/portrait_<key>.png.
    static constexpr std::array<SpeakerKey, 8> NPC116{{
        {"Bäckerin Berta", "baker"},
        {"Bea", "baker"},
        {"Fischer Fiete", "fisher"},
        {"Hafenmeister Hannes", "fisher"},
        {"Opa Kalle", "fisher"},
        {"Timo", "kid"},
        {"Keks", "corgi"},
        {"Schrottbrummer", "boss"},
    }};
    static constexpr int TEXT_FS = 30;
    static constexpr int NAME_FS = 25;
    static constexpr int SKIP_FS = 22;
    static constexpr const char* SKIP_TEXT = "Überspringen »";
    static constexpr float FADE_IN = 0.25f;

    static Color color_for(std::string_view who);
    // The actor id on the puppet stage, empty for none.
    static std::string_view actor_for(std::string_view who);
    static bool is_party(std::string_view who);
    // The picture path for a speaker and an emotion, or "" for none.
    static std::string portrait_for(std::string_view who, std::string_view emo = "");
    // The picture to show, falling back to the older harbour pictures; null for none.
    static std::shared_ptr<Texture> load_portrait(std::string_view who, std::string_view emo = "");
    // 0 without a picture, -1 for the party (left), else 1.
    static int side_for(std::string_view who, bool has_picture);
    // The safe-area margins in viewport units, at least 16 left and right and 10 top and bottom.
    static Sides insets(Vec2 viewport);

    // Builds the parts under a full-screen control that ignores the mouse.
    static DlgParts build(Control& root);
    static void paint(DlgParts& parts, std::string_view who);
    static void style_choice(Button& button, std::string_view who);
    // Places the parts; side 0 (no portrait), -1 (left) or 1 (right); extra_h adds to the box.
    static DlgPlacement layout(DlgParts& parts, Vec2 viewport, int side, float extra_h = 0);
    // The same numbers for a text without parts (the all-lines test).
    static DlgPlacement place(const std::string& shown_text, Vec2 viewport, int side, float extra_h = 0,
                              Vec2 tag_size = {}, float skip_w = 200);
    static void fade_in(DlgParts& parts, Node& host);
    static void animate(DlgParts& parts, bool new_speaker, Node& host);
};

} // namespace pexo
