#pragma once
// What every minigame shares with the game: a full-screen control laid over the game scene that
// draws its own field, takes all pointer input, keeps running while the game is paused, plays one
// round and reports its result once. It writes nothing into the game state; its caller books the
// result. open_minigame() is the caller's side of that contract.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_read.h"
#include "engine/signal.h"
#include "engine/ui/control.h"

namespace pexo {

class Game;

class MinigamePanel : public Control {
public:
    // Basketball and café never step further than this in one frame.
    static constexpr float MAX_STEP = 1.0f / 30.0f;

    explicit MinigamePanel(std::string id);

    // "basket", "cafe", ...
    const std::string& id() const { return id_; }

    // Once per round, however it ended (its rules, the give-up button or abort).
    Signal<const Json&> finished;
    // When the panel leaves the tree: after finished, or without a result when it was freed
    // mid-round (the game scene went away).
    Signal<> closed;

    // Ends a running round at once and emits finished; nothing when no round runs.
    virtual void abort() = 0;
    // The main count of the round so far, for the runner's dump.
    virtual int score() const = 0;

    // A copy of the game state taken when the panel was opened, for looks that depend on it (the
    // café's outfit); the panel never writes the real one.
    Json game_state = Json::object();

    bool running() const { return running_; }
    // "idle" before start, "running", then "over".
    const char* state_name() const;
    // The result of the ended round, or null.
    const Json* result() const { return ended_ ? &result_ : nullptr; }

    void ready() override;
    void exit_tree() override;

protected:
    // The round starts; every count must be reset by the caller first.
    void _begin_round();
    // Ends a running round: running is false before finished is emitted; a second call is ignored.
    void _end_round(Json result);
    // Lets go of a finger or mouse held in a drag (round end, app suspend, leaving the tree).
    virtual void _drop_pointer() {}

private:
    std::string id_;
    bool running_ = false;
    bool ended_ = false;
    Json result_;
    Connection suspend_conn_;
};

// Opens a panel over the game scene as its callers do: nothing while another panel is open (false);
// else cutscene on, the panel as the HUD's topmost child, start(panel); when the round ends the panel
// is freed at the end of the frame, minigame and cutscene are cleared, then book(result) runs.
// A panel freed without a result (an area change) only clears the two fields.
// Which panel an id makes and how its round starts with a goal and a seed. Bound from above by the
// minigames (Minigames::install), so the story opens rounds without knowing the panels; empty where
// none are linked.
struct MinigameKinds {
    std::function<std::unique_ptr<MinigamePanel>(std::string_view id)> make;
    std::function<void(MinigamePanel&, int goal, int seed)> start;
    // The pictures the id's panel draws (none for an unknown id).
    std::function<std::vector<std::string>(std::string_view id)> pictures;
};
MinigameKinds& minigame_kinds();

bool open_minigame(Game& game, std::unique_ptr<MinigamePanel> panel,
                   const std::function<void(MinigamePanel&)>& start, std::function<void(const Json&)> book);

} // namespace pexo
