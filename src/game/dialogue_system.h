#pragma once
// The in-game dialogue box: shows lines one after another at the bottom of the screen, types each
// text out, offers choice buttons on a line that has labels and reports the end once. It keeps
// running while the game is paused. It does not hold the world by itself: a caller that must hold
// it sets cutscene of Game around the dialogue.

#include <string>
#include <vector>

#include "core/json_read.h"
#include "engine/signal.h"
#include "game/typed_box.h"

namespace pexo {

class HBoxContainer;

// [speaker, text] or [speaker, text, labels]: German source texts, shown translated. Shipped lines
// are written as DlgLine{...} so the layout test finds them.
struct DlgLine {
    std::string who;
    std::string text;
    std::vector<std::string> labels = {};
};

class DialogueSystem : public TypedBox {
public:
    static constexpr int LAYER = 20;
    static constexpr float CHARS_PER_SECOND = 55.0f;
    static constexpr float CHOICE_ROW_H = 66.0f;
    static constexpr const auto& PORTRAITS = DlgLayout::NPC116;

    DialogueSystem();

    std::vector<DlgLine> lines;
    // The label picked on the last choice line; -1 until a pick.
    int choice = -1;
    HBoxContainer* choice_row = nullptr;

    // Once when the last line is passed (after choice is stored); never when the box is freed.
    Signal<> finished;

    // Shows the lines from the first; a dialogue still showing is replaced without a fade.
    void start(std::vector<DlgLine> new_lines);
    // Completes the text, or moves on when it is complete (never past a line with labels).
    void advance() override;
    // Passes every line without labels from the current one on; stops at a line with labels.
    void skip();
    void pick(int i);
    // open, speaker, text, choices (the translated labels, or null), choice.
    Json dump() const;

protected:
    float _extra_h() const override;

private:
    void _show();
    void _next();
    void _end();
};

} // namespace pexo
