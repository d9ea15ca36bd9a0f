#pragma once
// Registers the game's five scene paths (stand-ins where the real scene has not registered itself)
// and adds the "ui" key of the exit dump.

namespace pexo {

void register_scenes();

} // namespace pexo
