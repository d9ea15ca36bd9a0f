#pragma once
// The story step over the fixed tables of the story and its quests. The step only grows once forced
// from the save; every applied change is announced with the new step's objective text.

#include <string>
#include <string_view>

#include "core/json_read.h"
#include "core/quest_data.h"
#include "engine/node.h"
#include "engine/signal.h"

namespace pexo {

class QuestManager : public Node {
public:
    static constexpr const auto& MISSIONS = QuestData::MISSIONS;
    static constexpr const auto& STEPS = QuestData::STEPS;
    static constexpr const auto& CH3_TEXT = QuestData::CH3_TEXT;
    static constexpr const auto& SIDE = QuestData::SIDE;
    static constexpr const auto& CITY = QuestData::CITY;
    static constexpr int LAST_STEP = static_cast<int>(QuestData::STEPS.size()) - 1;

    QuestManager() : Node("Quest") {}

    int step = 0;
    // The game state whose flags text() reads; the game that owns this object outlives it.
    const Json* state = nullptr;
    // (new step, its objective text) after every applied set_step and every force.
    Signal<int, std::string> changed;

    // Moves the story forward; a step not above the current one changes nothing.
    void set_step(int s);
    // Sets the step whatever it was and announces it, also when it stays the same.
    void force(int s);
    int mission() const;
    // The German objective text of the current step.
    std::string text() const;
    // "M<n> · <title>" with the translated mission title.
    std::string header() const;

    // The same rules for any step and state, for readers without an instance.
    static int mission_at(int step);
    static std::string text_at(int step, const Json& state);
    static std::string header_at(int step);
    // A side quest's text for a stage (clamped to 0..3); empty for an unknown id.
    static std::string side_text(std::string_view id, int stage);
};

} // namespace pexo
