#pragma once
// What the game scene and its HUD need of an open minigame panel (the panels live in
// src/minigames): the back key, "pause" and "ui_cancel" end a running round at once.

namespace pexo {

class MinigamePanel {
public:
    virtual ~MinigamePanel() = default;
    // Ends a running round at once and reports it; nothing when no round runs.
    virtual void abort() = 0;
};

} // namespace pexo
