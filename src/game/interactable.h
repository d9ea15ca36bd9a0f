#pragma once
// Something the player can use with the action button. It keeps its kind, id, label and record; the
// interaction system picks it and the story decides what using it does.

#include <memory>
#include <string>

#include "core/json_read.h"
#include "engine/node.h"

namespace pexo {

class Font;

class Interactable : public Node {
public:
    Interactable() : Node("Interactable") {}

    std::string kind;
    std::string id;
    std::string label;
    Json data = Json::object();
    bool used = false;
    float reach = 110.0f;

    void setup(const std::string& kind, const Json& record);
    // Reusable kinds stay usable after use.
    bool usable() const;
    void set_used(bool v = true) { used = v; }

    // The registry key of a record: its id as text, the kind without one, and for a warp
    // "warp_" + to + "_" + spawn.
    static std::string key_of(const std::string& kind, const Json& record);

    void draw(Canvas& canvas) override;

private:
    bool reusable_ = false;
    std::shared_ptr<Font> font_;
};

} // namespace pexo
