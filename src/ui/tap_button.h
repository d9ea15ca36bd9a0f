#pragma once
// The push button lives with the engine's controls, so the game's own boxes can use it too.

#include "engine/ui/tap_button.h"
