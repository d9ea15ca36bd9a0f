#pragma once
// Developer mode's work on a running game scene: the cheats of the developer menu and what the
// scene asks of developer mode after its start-up. The switches themselves live in Dev (core).

#include <string_view>

#include "engine/math.h"

namespace pexo {

class Dev;
class Game;

namespace dev {

constexpr int UNLOCK_COINS = 999;
// Where unlock_all puts the members it creates, from the controlled one.
constexpr Vec2 JOIN_OFFSET{-50.0f, 0.0f};

// Every party kind, every outfit and exactly UNLOCK_COINS coins for the running game; then the HUD
// refreshes and the game persists.
void unlock_all(Game& game);
// Sets the switch and shows and runs every enemy of the running area, or hides and stops them; the
// turret stays in sight.
void set_enemies(Dev& dev, Game& game, bool on);
// The game scene calls this at the end of its start-up; it acts only in developer mode.
void after_load(Dev& dev, Game& game);
// Plays the chapter end a story jump asked for (Dev::CH2_END or Dev::CH3_END).
void replay_chapter_end(Game& game, std::string_view which);

} // namespace dev

} // namespace pexo
