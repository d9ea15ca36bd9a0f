#pragma once
// The runner's dump key "bosses": one object per boss or shadow actor of the area.

#include <nlohmann/json.hpp>

namespace pexo {

class Game;

nlohmann::json bosses_dump(const Game& g);

} // namespace pexo
