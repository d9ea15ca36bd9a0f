/*
 * Turns the bosses and shadow actors found in the game's object groups into one JSON array, group
 * after group in a fixed order. An entry has kind, phase, hp and position whatever its type; the
 * other keys depend on kind, so a reader should look at that first. Waves, orbs and echoes are
 * given as counts, not as lists. The dump only reads the game's objects.
 */
#include "game/boss_roster.h"

#include "game/boss_factory.h"
#include "game/boss_lab.h"
#include "game/game.h"
#include "game/shadow_actors.h"
#include "game/shadow_boss.h"

namespace pexo {

namespace {
// Shared by all the entries, so a position has one form: a pair of x and y.
nlohmann::json at(Vec2 p) {
    return nlohmann::json::array({p.x, p.y});
}
} // namespace

nlohmann::json bosses_dump(const Game& g) {
    // Made an array explicitly, since a default json value is null and an area without bosses
    // would then dump null instead of an empty list.
    nlohmann::json out = nlohmann::json::array();
    for (Boss* b : g.objects.group<Boss>("boss"))
        out.push_back({{"kind", "boss"},
                       {"phase", b->phase},
                       {"state", b->state},
                       {"hp", b->hp},
                       {"active", b->active},
                       {"core_open", b->core_open},
                       {"waves", b->waves.size()},
                       {"position", at(b->position)}});
    // The state is an enum here, so its name goes out under phase, and no number that depends on
    // the enum's order.
    for (LabBoss* b : g.objects.group<LabBoss>("labboss"))
        out.push_back({{"kind", "labboss"},
                       {"phase", LabBoss::state_name(b->state)},
                       {"hp", b->hp},
                       {"waves", b->waves.size()},
                       {"position", at(b->position)}});
    for (ShadowBoss* b : g.objects.group<ShadowBoss>("shadowboss"))
        out.push_back({{"kind", "shadowboss"},
                       {"phase", ShadowBoss::state_name(b->state)},
                       {"hp", b->hp},
                       {"pose", b->pose},
                       {"orbs", b->orbs.size()},
                       {"echoes", b->echoes.size()},
                       {"position", at(b->position)}});
    // The actors have no hit points: the runner reports its waypoint, the thrower its pose.
    for (ShadowPexo* s : g.objects.group<ShadowPexo>("shadow"))
        out.push_back({{"kind", "shadow"},
                       {"phase", s->moving ? "running" : (s->active ? "waiting" : "idle")},
                       {"hp", nullptr},
                       {"waypoint", s->idx},
                       {"visible", s->visible},
                       {"position", at(s->position)}});
    for (ShadowPexo4* s : g.objects.group<ShadowPexo4>("shadow4"))
        out.push_back({{"kind", "shadow4"},
                       {"phase", s->pose},
                       {"hp", nullptr},
                       {"throwing", s->throwing},
                       {"orbs", s->orbs.size()},
                       {"visible", s->visible},
                       {"position", at(s->position)}});
    return out;
}

} // namespace pexo
