#include "game/character_switcher.h"

#include "game/pexo.h"

namespace pexo {

void CharacterSwitcher::add(Pexo* p) {
    if (!p) return;
    order.push_back(p->handle_as<Pexo>());
    // The first member is the current one until the state names another.
    if (index < 0) index = 0;
}

Pexo* CharacterSwitcher::active() const {
    return index >= 0 && index < static_cast<int>(order.size()) ? order[index].get() : nullptr;
}

Pexo* CharacterSwitcher::previous() const {
    return prev_index >= 0 && prev_index < static_cast<int>(order.size()) ? order[prev_index].get() : nullptr;
}

void CharacterSwitcher::set_active_kind(const std::string& kind) {
    int found = order.empty() ? -1 : 0;
    for (size_t i = 0; i < order.size(); ++i)
        if (Pexo* p = order[i].get(); p && p->kind == kind) found = static_cast<int>(i);
    if (found >= 0) _control(found);
}

void CharacterSwitcher::switch_next() {
    if (order.size() < 2) return;
    _control((index + 1) % static_cast<int>(order.size()));
}

void CharacterSwitcher::apply() {
    for (size_t i = 0; i < order.size(); ++i)
        if (Pexo* p = order[i].get()) p->controlled = static_cast<int>(i) == index;
}

void CharacterSwitcher::_control(int i) {
    prev_index = index;
    index = i;
    apply();
    if (Pexo* p = active()) switched.emit(p);
}

} // namespace pexo
