/*
 * Opens the minigame named on the command line over its parent Game and reports on it to the dump.
 * While the panel is open the dump reads it live; its finish callback stores a last record, which
 * the dump falls back to afterwards.
 */
#include "scenes/minigame_launcher.h"

#include <nlohmann/json.hpp>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/os.h"
#include "engine/runner.h"
#include "game/game.h"
#include "game/minigame_records.h"
#include "minigames/minigames.h"

namespace pexo {

namespace {

// What the dump reports once the panel is gone.
nlohmann::json& last_record() {
    static nlohmann::json record = nullptr;
    return record;
}

// The result is null in the record until the panel has one.
nlohmann::json record_of(const MinigamePanel& p) {
    const Json* r = p.result();
    return {{"id", p.id()}, {"state", p.state_name()}, {"score", p.score()}, {"result", r ? *r : Json()}};
}

} // namespace

MinigameLauncher::MinigameLauncher(std::string id) : Node("MinigameLauncher"), id_(std::move(id)) {}

std::string MinigameLauncher::requested() {
    const auto& args = Os::user_args();
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == ARG) return args[i + 1];
    return {};
}

void MinigameLauncher::process(float) {
    // The first frame step: the scene around it is built by now.
    if (opened_) return;
    opened_ = true;
    auto* game = dynamic_cast<Game*>(parent());
    auto panel = Minigames::make(id_);
    if (!panel) {
        log_error("minigame: unknown id %s", id_.c_str());
        return;
    }
    if (!game) return;
    // Taken before the panel is moved away. The finish callback reads id and score through this
    // pointer, so the panel must still exist when the result arrives.
    MinigamePanel* p = panel.get();
    Handle<Game> g = game->handle_as<Game>();
    open_minigame(
        *game, std::move(panel), [](MinigamePanel& m) { Minigames::start_default(m); },
        [g, p](const Json& result) {
            last_record() = record_of(*p);
            // Best times and fewest hits are kept as the story keeps them.
            Game* gm = g.get();
            // The save is written only if the result changed a record.
            if (gm && book_minigame_records(gm->state(), p->id(), result)) gm->persist();
        });
    // Drops the record of an earlier minigame, so the dump cannot show it as this one's.
    last_record() = nullptr;
}

void MinigameLauncher::add_dump() {
    add_dump_provider("minigame", [] {
        if (App* app = App::current())
            if (auto* g = dynamic_cast<Game*>(app->tree().root()))
                if (auto* p = dynamic_cast<MinigamePanel*>(g->minigame.get())) return record_of(*p);
        return last_record();
    });
}

} // namespace pexo
