#pragma once
// Every staged scene the game has, by id, so a headless run can play each one on a fresh stage
// (`--scene demo/stage -- --staged ID`) and the smoke test can walk them all. Chapter code that
// adds a staged scene adds its row here.

#include <span>
#include <string_view>

#include "engine/task.h"

namespace pexo {

class Node;
class StoryStage;

struct StagedScene {
    const char* id;
    // About how long it plays, for runs that want to see it through.
    float seconds;
    // Plays the scene on the stage; root is the scene it runs in (for a player of its lines).
    Task (*play)(Node& root, StoryStage& stage);
};

std::span<const StagedScene> staged_scenes();
const StagedScene* find_staged_scene(std::string_view id);

} // namespace pexo
