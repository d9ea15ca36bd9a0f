#pragma once
// Plays staged lines in the dialogue box's look: each line can move the game camera, shake the
// screen, play a sound and run an action (mostly one of the puppet stage), and the speaker on a
// visible stage is highlighted. It keeps running while the game is paused, holds the world
// (cutscene of Game) from play to its end and reports the end once, reached or skipped. Without a
// game (the scene gallery) camera and shake do nothing.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/signal.h"
#include "game/typed_box.h"

namespace pexo {

class Game;

// One staged line; German source texts. Shipped lines are written as CsLine{.who = ..., .text = ...}
// so the layout test finds them. Nothing lasting belongs in act: a skip drops the actions of the
// lines not yet shown.
struct CsLine {
    std::string who; // "Erzählerin" narrates: no portrait, no highlight
    std::string text;
    std::string emo = {};
    std::optional<Vec2> cam = {}; // the camera eases there and stays until another line moves it
    float shake = 0.0f;
    std::string sfx = {};
    std::function<void()> act = {};
};

class CutscenePlayer : public TypedBox {
public:
    static constexpr int LAYER = 22;
    static constexpr float CHARS_PER_SECOND = 50.0f;
    static constexpr const char* NARRATOR = "Erzählerin";
    static constexpr const char* STAGE_GROUP = "story_stage";
    static constexpr const auto& RESIDENT_PIC = DlgLayout::RESIDENT_PIC;

    CutscenePlayer();

    Handle<Game> game;
    std::vector<CsLine> lines;

    // Once at the end, reached or skipped, after cutscene of Game has been cleared.
    Signal<> finished;

    // Shows the lines from the first and fades the box in; lines still playing are replaced.
    void play(std::vector<CsLine> new_lines);
    // Ends at once; the actions of the lines not yet shown never run.
    void skip();
    void advance() override;

    // The puppet stage while it is visible: the first node of the group "story_stage", or null.
    Node* visible_stage() const;

private:
    void _show();
    void _highlight(std::string_view actor);
    void _end();
};

} // namespace pexo
