#pragma once
// Stands in for the opening film until it is made: a card with the scene's name that ends after a
// moment (or on a press) and leads where the film would, to the game or back to the menu.

#include "engine/ui/control.h"

namespace pexo {

class IntroStandIn : public Control {
public:
    static constexpr float LENGTH = 2.0f;
    static constexpr float SKIP_AFTER = 0.3f;

    IntroStandIn();

    float clock = 0.0f;
    bool finished = false;

    void ready() override;
    void process(float dt) override;
    // Ends at once, unless already ended or just begun.
    void skip_film();

protected:
    void _draw(Canvas& canvas) override;

private:
    void _end();
};

} // namespace pexo
