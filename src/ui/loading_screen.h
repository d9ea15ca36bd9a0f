#pragma once
// The loading scene: loads the target scene in the background behind a full-screen picture with a
// progress bar, and switches once the load is done, the bar is full and at least MIN_SECONDS have
// passed. A load that cannot be had falls back to a plain change to the same path.

#include "engine/ui/control.h"

#include <string>

namespace pexo {

class Font;
class Texture;

class LoadingScreen : public Control {
public:
    static constexpr float MIN_SECONDS = 0.5f;
    // The shown progress moves toward the real one by at most this much per second.
    static constexpr float FILL_RATE = 1.6f;
    static constexpr Vec2 DESIGN{1672, 941};
    static constexpr Rect2 BAR{474, 750, 718, 86};

    LoadingScreen();

    std::string target;
    float real = 0.0f;
    float shown = 0.0f;
    float t = 0.0f;
    bool done = false;
    bool loaded = false;

    // The percentage shown: the shown progress in whole percent.
    int percent() const;
    // The text left of the fill: "Wird geladen" with one to three dots, or empty while the badge says it.
    std::string bar_text() const;

    void ready() override;
    void process(float dt) override;

protected:
    void _draw(Canvas& canvas) override;

private:
    void _switch(bool to_loaded);
    static std::string _target_from_args();

    bool requested_ = false;
    std::shared_ptr<Texture> bg_, icon_;
};

} // namespace pexo
