#pragma once
// The story step counter over the step and mission tables.

#include <string>

#include "engine/node.h"
#include "engine/signal.h"

namespace pexo {

class QuestManager : public Node {
public:
    QuestManager() : Node("Quest") {}

    int step = 0;
    // (old step, new step) after every change.
    Signal<int, int> changed;

    // Sets the step from the state without announcing it.
    void force(int s);
    void set_step(int s);
    // The German objective text of the current step, "" outside the table.
    std::string objective() const;
};

} // namespace pexo
