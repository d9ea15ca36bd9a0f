#pragma once
// Which party member the player steers: the members in their order, the controlled one, and the
// switch to the next.

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/signal.h"

namespace pexo {

class Pexo;

class CharacterSwitcher : public Node {
public:
    CharacterSwitcher() : Node("Switcher") {}

    std::vector<Handle<Pexo>> order;
    int index = -1;
    int prev_index = -1;
    // The newly controlled member.
    Signal<Pexo*> switched;

    void add(Pexo* p);
    Pexo* active() const;
    Pexo* previous() const;
    // Controls the member of that kind, or the first member when none has it.
    void set_active_kind(const std::string& kind);
    void switch_next();
    // Makes the current member controlled again (after a member joined).
    void apply();

private:
    void _control(int i);
};

} // namespace pexo
