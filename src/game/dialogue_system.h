#pragma once
// The in-game dialogue box: shows lines one after another at the bottom of the screen, types each
// text out, offers choice buttons on a line that has labels and reports the end once. It keeps
// running while the game is paused. It does not hold the world by itself: a caller that must hold
// it sets cutscene of Game around the dialogue.

#include <string>
#include <vector>

#include "core/json_read.h"
#include "engine/gfx/screen_layer.h"
#include "engine/signal.h"
#include "game/dialogue_layout.h"

namespace pexo {

class Button;
class Control;
class HBoxContainer;
struct TouchEvent;

// [speaker, text] or [speaker, text, labels]: German source texts, shown translated.
struct DlgLine {
    std::string who;
    std::string text;
    std::vector<std::string> labels;
};

class DialogueSystem : public ScreenLayer {
public:
    static constexpr int LAYER = 20;
    static constexpr float CHARS_PER_SECOND = 55.0f;
    static constexpr float CHOICE_ROW_H = 66.0f;
    static constexpr const auto& PORTRAITS = DlgLayout::NPC116;

    DialogueSystem();

    std::vector<DlgLine> lines;
    int idx = 0;
    bool active = false;
    // The label picked on the last choice line; -1 until a pick.
    int choice = -1;
    float reveal = 0.0f;
    int side = 0;
    float clock = 0.0f;
    DlgParts parts;
    HBoxContainer* choice_row = nullptr;

    // Once when the last line is passed (after choice is stored); never when the box is freed.
    Signal<> finished;

    // Shows the lines from the first; a dialogue still showing is replaced without a fade.
    void start(std::vector<DlgLine> new_lines);
    // Completes the text, or moves on when it is complete (never past a line with labels).
    void advance();
    // Passes every line without labels from the current one on; stops at a line with labels.
    void skip();
    void pick(int i);
    // Advances on a fresh "action", "jump" or "ui_skip" press and uses it up; true when it did. The
    // game calls it before it reads its buttons, so closing a remark never also jumps.
    bool take_input();
    // The text as shown so far, translated.
    std::string shown_text() const;
    // open, speaker, text, choices (the translated labels, or null).
    Json dump() const;

    void ready() override;
    void process(float dt) override;
    void exit_tree() override;

private:
    void _show();
    void _end();
    void _relayout();
    void _on_touch(const TouchEvent& t);
    bool _fully_shown() const { return reveal >= 1.0f; }

    Control* root_ = nullptr;
    std::string shown_who_;
    Vec2 laid_out_for_;
};

} // namespace pexo
