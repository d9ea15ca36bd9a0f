#pragma once
// What the sled race and the raft ride share: a run along a track built from a seed, stepped in
// fixed ticks so one input script plays the same at any frame rate; the info pill, the give-up
// button, the flash message, the far background and the blink of a rider who was hit.

#include <memory>
#include <string>

#include "game/minigame_panel.h"

namespace pexo {

class Canvas;
class Label;
class TapButton;
class Texture;

class TrackGame : public MinigamePanel {
public:
    // One logic tick; frames of 1/30, 1/60 and 1/120 s all cut it evenly.
    static constexpr float TICK = 1.0f / 120.0f;
    // A frame longer than this (a stall) counts as this long, so the run never jumps ahead.
    static constexpr float MAX_FRAME = 0.25f;
    static constexpr float FLASH_TIME = 1.0f;
    static constexpr const char* GIVE_UP = "Aufgeben";

    explicit TrackGame(std::string id);
    ~TrackGame() override;

    // The round ends as lost at once.
    void abort() override;

    // The flash message and the time it still shows.
    std::string flash;
    float flash_t = 0;

    // Runs the frame's ticks and the looks; public so tests can drive a panel at any frame rate.
    void advance(float dt);

    void ready() override;
    void process(float dt) override;

protected:
    // One logic tick of a running round.
    virtual void _tick(float dt) = 0;
    // The actions the game reads, once a frame while the round runs.
    virtual void _keys() = 0;
    // The info pill's text, already translated and filled.
    virtual std::string _info() const = 0;
    // The lost record for give-up and abort.
    virtual Json _lost() const = 0;

    // Starts the round with the tick clock at zero.
    void _begin_track();
    void _flash(const std::string& shown);
    static void _sound(const char* name, float variation = 0.05f);
    // The picture scaled to the view's height, three copies side by side, scrolled left by scroll.
    static void _draw_far(Canvas& canvas, const std::shared_ptr<Texture>& tex, Vec2 view, float scroll);
    // The whole field, when those copies of an opaque picture leave no gap at any scroll.
    bool _far_covers(const std::shared_ptr<Texture>& tex, Rect2& local) const;
    void _draw_flash(Canvas& canvas, Vec2 at) const;
    // The tint of a rider: pink for the "on" half of each blink while blinking.
    static Color _blink(bool blinking, float t);

    Label* info_ = nullptr;
    TapButton* give_up_ = nullptr;

private:
    float acc_ = 0;
};

} // namespace pexo
