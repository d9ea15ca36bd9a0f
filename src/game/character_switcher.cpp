/*
 * Tracks the steered party member as an index into the member list. Every change sets `prev_index`
 * and `index` first and then runs `_apply`, which updates all members and emits `switched`. Only
 * the switches made through `switch_next` and `set_kind_switch` play a sound.
 */
#include "game/character_switcher.h"

#include "core/audio_manager.h"
#include "game/pexo.h"

namespace pexo {

namespace {
void play_switch() {
    if (AudioManager* am = AudioManager::get()) am->play("switch");
}
} // namespace

void CharacterSwitcher::add(Pexo* p) {
    if (p) pexos.push_back(p->handle_as<Pexo>());
}

Pexo* CharacterSwitcher::active() const {
    return index >= 0 && index < _count() ? pexos[index].get() : nullptr;
}

Pexo* CharacterSwitcher::previous() const {
    return prev_index >= 0 && prev_index < _count() ? pexos[prev_index].get() : nullptr;
}

int CharacterSwitcher::_find(const std::string& kind) const {
    for (int i = 0; i < _count(); ++i)
        if (Pexo* p = pexos[i].get(); p && p->kind == kind) return i;
    return -1;
}

bool CharacterSwitcher::switch_next() {
    if (_count() < 2) return false;
    prev_index = index;
    index = (index + 1) % _count();
    _apply();
    play_switch();
    return true;
}

void CharacterSwitcher::set_kind_switch(const std::string& kind) {
    int i = _find(kind);
    if (i < 0 || i == index) return;
    prev_index = index;
    index = i;
    _apply();
    play_switch();
}

void CharacterSwitcher::set_active_kind(const std::string& kind) {
    // Set before the lookup, so with an unknown kind `previous` and `active` name the same member.
    prev_index = index;
    if (int i = _find(kind); i >= 0) index = i;
    _apply();
}

void CharacterSwitcher::reannounce() {
    prev_index = index;
    _apply();
}

void CharacterSwitcher::_apply() {
    for (int i = 0; i < _count(); ++i)
        if (Pexo* p = pexos[i].get()) {
            p->controlled = i == index;
            p->z_index = p->controlled ? Z_CONTROLLED : Z_OTHERS;
        }
    // Emitted after the loop, so listeners already find exactly the new member marked as
    // controlled.
    if (Pexo* p = active()) switched.emit(p);
}

} // namespace pexo
