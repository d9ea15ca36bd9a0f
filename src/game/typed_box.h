#pragma once
// What the dialogue box and the cut-scene box share: a screen layer that keeps running while the
// game is paused, with the parts of DlgLayout, a text typed out at a rate counted on its German
// source, the pulsing hint once it is complete, a new layout when the viewport changes, and the
// input that moves it on (its action presses, used up so nobody else acts on them, real taps on
// the box and screen touches no control took).

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/gfx/screen_layer.h"
#include "game/dialogue_layout.h"

namespace pexo {

class Control;
struct TouchEvent;

class TypedBox : public ScreenLayer {
public:
    TypedBox(int layer, std::string name, float chars_per_second, std::initializer_list<const char*> actions);

    bool active = false;
    int idx = 0;
    // The revealed fraction of the current text; values above 1 count as 1.
    float reveal = 0.0f;
    // Where the portrait stands: 0 none, -1 left, 1 right.
    int side = 0;
    float clock = 0.0f;
    DlgParts parts;

    // Completes the text, or moves on when it is complete.
    virtual void advance() = 0;
    // Advances on a fresh press of one of the box's actions and uses the press up; true when it
    // did. The game calls it before it reads its buttons, so the press never also jumps.
    bool take_input();
    // The text as shown so far, translated.
    std::string shown_text() const;

    void ready() override;
    void process(float dt) override;
    void exit_tree() override;

protected:
    // Shows a line: name, text, portrait, colours. True when the speaker is new.
    bool _show_line(const std::string& who, const std::string& text, const std::string& emo, bool portrait);
    void _complete();
    bool _fully_shown() const { return reveal >= 1.0f; }
    void _relayout();
    // Box height added for the current line (a row of choices).
    virtual float _extra_h() const { return 0.0f; }
    // Empties the name shown, so the next line counts as a new speaker.
    void _clear_speaker();

    Control* root_ = nullptr;
    std::string source_text_;

private:
    void _on_touch(const TouchEvent& t);

    float cps_;
    std::vector<const char*> actions_;
    std::string shown_who_;
    Vec2 laid_out_for_;
};

} // namespace pexo
