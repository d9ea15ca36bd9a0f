#include "game/quest_manager.h"

#include "core/quest_data.h"

namespace pexo {

void QuestManager::force(int s) {
    step = s;
}

void QuestManager::set_step(int s) {
    if (s == step) return;
    int old = step;
    step = s;
    changed.emit(old, s);
}

std::string QuestManager::objective() const {
    if (step < 0 || step >= static_cast<int>(QuestData::STEPS.size())) return "";
    return std::string(QuestData::STEPS[step].text);
}

} // namespace pexo
