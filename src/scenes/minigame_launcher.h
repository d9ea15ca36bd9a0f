#pragma once
// The runner's "--minigame ID": opens that minigame over the game scene once it is built, and the
// dump key "minigame" that reports it.

#include <string>

#include "engine/node.h"

namespace pexo {

class MinigameLauncher : public Node {
public:
    static constexpr const char* ARG = "--minigame";

    explicit MinigameLauncher(std::string id);
    void process(float dt) override;

    // The id after "--minigame" among the user arguments, or "" without one.
    static std::string requested();
    // Registers the dump key.
    static void add_dump();

private:
    std::string id_;
    bool opened_ = false;
};

} // namespace pexo
