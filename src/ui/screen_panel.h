#pragma once
// The base of the panels a screen hosts (settings, outfits, quest log, world map, ...): a panel never
// hides itself; its back or close button emits `closed` and the host hides or frees it and shows
// its previous view. A panel whose content depends on the game state refreshes before it shows.

#include "engine/signal.h"
#include "engine/ui/panel_container.h"

#include <string>
#include <string_view>

namespace pexo {

class ScreenPanel : public PanelContainer {
public:
    explicit ScreenPanel(std::string name = "ScreenPanel") { set_name(std::move(name)); }

    Signal<> closed;

    // Re-reads what the panel shows from the game state; the host calls it before showing it.
    virtual void refresh() {}
    // Called by the host each time it shows the panel for a purpose ("log", "board", "shop", ...).
    virtual void open(std::string_view mode) { (void)mode; }
};

} // namespace pexo
