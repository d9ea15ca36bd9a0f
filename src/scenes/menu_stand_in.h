#pragma once
// Stands in for the main menu until its screens come: the title and the three choices every start
// needs ("Fortsetzen" with a save, "Neues Spiel" with the overwrite question, "Beenden"), all
// reachable by keyboard, pad, mouse and touch.

#include "engine/ui/control.h"

namespace pexo {

class MenuStandIn : public Control {
public:
    MenuStandIn();

    void ready() override;

protected:
    void _draw(Canvas& canvas) override;

private:
    void _show_choices();
    void _ask_overwrite();
    void _clear();
    Control* page_ = nullptr;
};

} // namespace pexo
