#pragma once
// Which party member the player steers: the members in the order they were made, the controlled
// one, and every change of it, announced through `switched`.

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/signal.h"

namespace pexo {

class Pexo;

class CharacterSwitcher : public Node {
public:
    static constexpr int Z_CONTROLLED = 5;
    static constexpr int Z_OTHERS = 4;

    CharacterSwitcher() : Node("Switcher") {}

    // In the order they were added; members are only ever added.
    std::vector<Handle<Pexo>> pexos;
    int index = 0;
    int prev_index = 0;
    // The newly controlled member.
    Signal<Pexo*> switched;

    // Appends a member without making it controlled.
    void add(Pexo* p);
    Pexo* active() const;
    Pexo* previous() const;
    // The next member in order, wrapping; false with fewer than two members.
    bool switch_next();
    // A portrait tap: controls the member of that kind unless it is the controlled one already.
    void set_kind_switch(const std::string& kind);
    // Controls the member of that kind (the current index stays when none has it), silently.
    void set_active_kind(const std::string& kind);
    // Writes `controlled` and draw order into every member and announces the active one; the story
    // calls it after making a member, to re-announce.
    void _apply();
    // `_apply` for a member made in the scene: nobody was switched away from, so nobody is left
    // waiting.
    void reannounce();

private:
    int _find(const std::string& kind) const;
    int _count() const { return static_cast<int>(pexos.size()); }
};

} // namespace pexo
