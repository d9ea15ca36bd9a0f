#pragma once
// Registers the game's five scene paths (stand-ins where the real scene has not registered itself)
// and adds the "ui" key of the exit dump.

#include <memory>

namespace pexo {

class SceneSource;

void register_scenes();
// What "scenes/game" prepares and builds: the area's pictures read on the loading worker, then the game.
std::unique_ptr<SceneSource> make_game_source();

} // namespace pexo
