#include "game/minigame_panel.h"

#include "core/input_manager.h"
#include "game/game.h"
#include "game/game_hud.h"

namespace pexo {

MinigamePanel::MinigamePanel(std::string id) : Control("Minigame"), id_(std::move(id)) {
    // Laid out over the whole screen as it enters the tree, so a round started at once knows its size.
    set_anchors_preset(LayoutPreset::FullRect);
}

const char* MinigamePanel::state_name() const {
    if (running_) return "running";
    return ended_ ? "over" : "idle";
}

void MinigamePanel::ready() {
    // Nothing of the HUD or the world under it can be touched.
    mouse_filter = MouseFilter::Stop;
    process_mode = ProcessMode::Always;
    // A finger held when the app goes to the background never reports its lift.
    if (InputManager* in = InputManager::get())
        suspend_conn_ = in->input().suspended.connect(handle(), [this] { _drop_pointer(); });
}

void MinigamePanel::exit_tree() {
    suspend_conn_.disconnect();
    _drop_pointer();
    // Freed mid-round: the round is over without a result.
    running_ = false;
    Control::exit_tree();
    closed.emit();
}

void MinigamePanel::_begin_round() {
    running_ = true;
    ended_ = false;
    result_ = Json();
}

void MinigamePanel::_end_round(Json result) {
    if (!running_) return;
    running_ = false;
    ended_ = true;
    result_ = std::move(result);
    _drop_pointer();
    finished.emit(result_);
}

MinigameKinds& minigame_kinds() {
    static MinigameKinds kinds;
    return kinds;
}

bool open_minigame(Game& game, std::unique_ptr<MinigamePanel> panel,
                   const std::function<void(MinigamePanel&)>& start, std::function<void(const Json&)> book) {
    // The HUD is a screen layer that implements GameHud; the panel goes over everything in it.
    auto* hud = dynamic_cast<Node*>(game.hud);
    if (game.minigame || !hud || !panel) return false;
    MinigamePanel* p = panel.get();
    p->game_state = game.state();
    Handle<Game> g = game.handle_as<Game>();
    game.cutscene = true;
    game.minigame = p->handle();
    // The caller resumes at once: the fields are clear before the frame ends.
    auto release = [g, p] {
        Game* gm = g.get();
        if (!gm || gm->minigame.get() != static_cast<Node*>(p)) return;
        gm->minigame = {};
        gm->cutscene = false;
    };
    p->finished.connect(
        game.handle(),
        [release, p, book = std::move(book)](const Json& result) {
            p->queue_free();
            release();
            if (book) book(result);
        },
        ConnectFlags::OneShot);
    p->closed.connect(game.handle(), release, ConnectFlags::OneShot);
    hud->add_child(std::move(panel));
    if (start) start(*p);
    return true;
}

} // namespace pexo
