#pragma once
// Picks, every physics step, what the controlled member could use right now: the nearest usable
// interactable strictly inside its reach or, with none, the harbour dog nearby. It gives the HUD the
// prompt and where to show it, and on the action button hands the target to the story; it never
// acts itself.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/node.h"

namespace pexo {

class Game;
class Interactable;
class Pexo;

class InteractionSystem : public Node {
public:
    static constexpr float CORGI_NEAR = 110.0f;
    static constexpr Vec2 PROMPT_ABOVE{0, -150};
    static constexpr Vec2 CORGI_PROMPT_ABOVE{0, -90};
    static constexpr std::string_view CORGI_PROMPT = "Keks rufen";
    static constexpr std::string_view SHOP_PROMPT = "%s betreten";

    InteractionSystem() : Node("Interaction") {}

    Handle<Game> game;
    Handle<Interactable> current;
    bool corgi_near = false;

    // member null: nothing is offered (a scripted sequence runs).
    void update(Pexo* member);
    // Whether an interactable may be offered now.
    bool usable(const Interactable& it, const Pexo* member) const;
    // The German prompt of the current target, "" without one.
    std::string prompt() const;
    // Where the prompt bubble goes in the world; the zero point without a target.
    Vec2 prompt_world_pos() const;
    // The German prompt for this member at this interactable (member null: no abilities). Shops fill
    // the translated format with their translated label.
    std::string prompt_for(const Pexo* member, const Interactable& it) const;
    // True whenever a target was in reach, whatever the story then did with it.
    bool act(Pexo* member);

    // The runner's "interaction" dump: current (kind, id and its plate's label as shown) and the
    // prompt as shown, each null without one.
    nlohmann::json dump() const;

    // Every fixed prompt text, for the translation checks.
    static std::vector<std::string_view> prompt_texts();
};

} // namespace pexo
