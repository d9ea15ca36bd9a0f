/*
 * Plays a list of lines one at a time, each able to move the camera, shake, sound and run an
 * action before its speaker is highlighted. Starting a scene raises the game's cutscene flag and
 * hides the controls. Running out of lines or skipping both go through _end(), which undoes this
 * and then signals the finish.
 */
#include "game/cutscene_player.h"

#include <limits>

#include "core/audio_manager.h"
#include "core/loc.h"
#include "engine/tree.h"
#include "engine/ui/button.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/story_stage.h"

namespace pexo {

CutscenePlayer::CutscenePlayer() : TypedBox(LAYER, "Cutscene", CHARS_PER_SECOND, {"action", "jump"}) {
    parts.skip->pressed.connect(handle(), [this] { skip(); });
}

void CutscenePlayer::play(std::vector<CsLine> new_lines) {
    lines = std::move(new_lines);
    idx = 0;
    active = true;
    visible = true;
    if (Game* g = game.get()) {
        g->cutscene = true;
        if (g->hud) g->hud->set_controls_visible(false);
    }
    // An empty scene still ends properly, so whoever waits for the finished signal is not left
    // hanging.
    if (lines.empty()) {
        _end();
        return;
    }
    _show();
    DlgLayout::fade_in(parts, *this);
}

void CutscenePlayer::_show() {
    CsLine& line = lines[static_cast<size_t>(idx)];
    bool narrator = line.who == NARRATOR;
    bool new_speaker = _show_line(line.who, line.text, line.emo, !narrator);
    if (Loc* loc = Loc::get(); loc && !loc->audit_out.empty())
        loc->record("cutscene", Loc::t(line.text), Loc::t(line.who));
    Game* g = game.get();
    // A line without its own camera point leaves the previous shot in force until another line or
    // the end changes it.
    if (g && line.cam) g->cam_override = *line.cam;
    if (g && line.shake > 0.0f) g->shake(line.shake);
    if (!line.sfx.empty())
        if (AudioManager* am = AudioManager::get()) am->play(line.sfx);
    // The action first, so a line that opens a new shot already gets its highlight.
    if (line.act) {
        // Calling the copy keeps the function alive while it runs, even if the list that held it
        // is replaced.
        auto act = line.act; // it may replace the lines
        act();
        if (!active || idx >= static_cast<int>(lines.size())) return;
    }
    _highlight(narrator ? std::string_view{} : DlgLayout::actor_for(line.who));
    _relayout();
    DlgLayout::animate(parts, new_speaker, *this);
}

// The first press completes text still being typed, and only the next one moves on. With three
// lines, a press on the fully shown last one raises idx to 3 and ends the scene.
void CutscenePlayer::advance() {
    if (!active) return;
    if (!_fully_shown()) {
        _complete();
        return;
    }
    if (AudioManager* am = AudioManager::get()) am->play("menu");
    if (++idx >= static_cast<int>(lines.size())) {
        _end();
    } else {
        _show();
    }
}

void CutscenePlayer::skip() {
    // The check keeps a late press from signalling the finish a second time.
    if (active) _end();
}

void CutscenePlayer::_end() {
    active = false;
    _clear_speaker();
    _highlight({});
    visible = false;
    if (Game* g = game.get()) {
        g->cam_override = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
        g->cutscene = false;
        if (g->hud) g->hud->set_controls_visible(true);
    }
    // Emitted last, once the flag, camera and controls are restored, so a listener may start the
    // next scene without this cleanup undoing it.
    finished.emit();
}

Node* CutscenePlayer::visible_stage() const {
    Tree* t = tree();
    if (!t) return nullptr;
    for (Node* n : t->nodes_in_group(STAGE_GROUP))
        return n && n->is_visible_in_tree() ? n : nullptr;
    return nullptr;
}

void CutscenePlayer::_highlight(std::string_view actor) {
    // The cast gives null both for no stage and for a node of another type, and the highlight is
    // then skipped.
    if (auto* stage = dynamic_cast<StoryStage*>(visible_stage())) stage->highlight(actor);
}

} // namespace pexo
