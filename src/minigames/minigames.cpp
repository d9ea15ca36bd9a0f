/*
 * Maps each minigame id to a table row that can make the panel, start it with default values and
 * list its pictures. make() and start_default() look the row up by id, while start() goes by the
 * panel's actual class. install() hands the same functions to the game's hook table.
 */
#include "minigames/minigames.h"

#include <functional>

#include "minigames/basket_game.h"
#include "minigames/cafe_game.h"
#include "minigames/raft_game.h"
#include "minigames/sled_game.h"

namespace pexo {

namespace {

struct Row {
    std::string_view id;
    std::function<std::unique_ptr<MinigamePanel>()> make;
    std::function<void(MinigamePanel&)> start;
    std::vector<std::string> (*pictures)();
};

// The table is static, so the returned pointer stays valid. The start entries cast without a
// check: a panel's id() must name the row of its own class.
const Row* row(std::string_view id) {
    static const Row ROWS[] = {
        {BasketGame::ID, [] { return std::make_unique<BasketGame>(); },
         [](MinigamePanel& p) { static_cast<BasketGame&>(p).start(BasketGame::DEFAULT_GOAL); }, BasketGame::pictures},
        {CafeGame::ID, [] { return std::make_unique<CafeGame>(); },
         [](MinigamePanel& p) {
             static_cast<CafeGame&>(p).start(CafeGame::DEFAULT_GOAL, CafeGame::DEFAULT_SEED);
         },
         CafeGame::pictures},
        {SledGame::ID, [] { return std::make_unique<SledGame>(); },
         [](MinigamePanel& p) { static_cast<SledGame&>(p).start(SledGame::DEFAULT_SEED); }, SledGame::pictures},
        {RaftGame::ID, [] { return std::make_unique<RaftGame>(); },
         [](MinigamePanel& p) { static_cast<RaftGame&>(p).start(RaftGame::DEFAULT_SEED); }, RaftGame::pictures},
    };
    for (const Row& r : ROWS)
        if (r.id == id) return &r;
    return nullptr;
}

} // namespace

std::unique_ptr<MinigamePanel> Minigames::make(std::string_view id) {
    const Row* r = row(id);
    return r ? r->make() : nullptr;
}

// A panel whose id has no row is left unstarted.
void Minigames::start_default(MinigamePanel& panel) {
    if (const Row* r = row(panel.id())) r->start(panel);
}

} // namespace pexo

namespace pexo {

// The raft takes an unsigned 64-bit seed, so a negative one wraps to a large value but still gives
// the same river each time.
void Minigames::start(MinigamePanel& panel, int goal, int seed) {
    if (auto* b = dynamic_cast<BasketGame*>(&panel)) {
        b->start(goal);
    } else if (auto* c = dynamic_cast<CafeGame*>(&panel)) {
        c->start(goal, seed);
    } else if (auto* s = dynamic_cast<SledGame*>(&panel)) {
        s->start(seed);
    } else if (auto* r = dynamic_cast<RaftGame*>(&panel)) {
        r->start(seed);
    }
}

void Minigames::install() {
    MinigameKinds& k = minigame_kinds();
    k.make = [](std::string_view id) { return make(id); };
    k.start = [](MinigamePanel& p, int goal, int seed) { start(p, goal, seed); };
    // An unknown id yields an empty list, so there is nothing to read ahead.
    k.pictures = [](std::string_view id) {
        const Row* r = row(id);
        return r ? r->pictures() : std::vector<std::string>{};
    };
}

} // namespace pexo
