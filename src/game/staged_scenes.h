#pragma once
// Every staged scene the game has, by id, so a headless run can play each one on a fresh stage
// (`--scene demo/stage -- --staged ID`) and the smoke test can walk them all. Chapter code that
// adds a staged scene adds its row here.

#include <functional>
#include <span>
#include <string_view>

#include "engine/task.h"

namespace pexo {

class CutscenePlayer;
class StoryStage;

struct StagedScene {
    const char* id;
    // Its lines, for runs that tap through them.
    int lines;
    // Plays the scene's lines through the player on the stage and closes the stage at the end,
    // reached or skipped.
    Task (*play)(StoryStage& stage, CutscenePlayer& cs);
};

std::span<const StagedScene> staged_scenes();
// A line's action on the stage, skipped when the stage is gone by the time the line shows.
std::function<void()> on_stage(StoryStage& s, std::function<void(StoryStage&)> fn);
const StagedScene* find_staged_scene(std::string_view id);

} // namespace pexo
