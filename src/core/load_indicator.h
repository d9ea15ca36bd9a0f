#pragma once
// The loading badge: a small running figure with "Wird geladen..." in the bottom-right corner,
// over everything (screen layer 90). It lives for the whole run: scene changes carry it from the
// old root to the new one. Shows at least MIN_MS of real time, also while the game is paused.

#include "engine/gfx/screen_layer.h"
#include "engine/handle.h"
#include "engine/task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pexo {

class AnimatedSprite;
class Control;
class Label;
class PanelContainer;
class Tree;
class Tween;

class LoadIndicator : public ScreenLayer {
public:
    static constexpr int LAYER = 90;
    static constexpr int MIN_MS = 600;
    static constexpr float FADE_IN = 0.18f;
    static constexpr float FADE_OUT = 0.25f;

    enum class Phase { Hidden, Showing, Finishing };

    // The one badge, made on first use.
    static LoadIndicator& get();
    // The badge if it was made, without making it.
    static LoadIndicator* peek();
    // The milliseconds clock the minimum time is measured on (tests give a fake one; null: the
    // platform's tick).
    static void set_clock(std::function<int64_t()> ms);
    static int64_t now_ms();

    LoadIndicator();
    ~LoadIndicator() override;

    // Shows the badge: the title (German, shown translated) above the text, the figure of a party
    // kind (empty: the game state's active kind, else orig).
    void begin(const std::string& title = {}, const std::string& kind = {});
    // Hides the badge once it has shown for MIN_MS; callers do not wait for it.
    void finish();
    bool is_showing() const { return visible; }
    Phase phase() const;

    // Between begin and finish.
    bool active = false;
    // Seconds since begin.
    float t = 0.0f;
    int64_t begin_ms = 0;

    const std::string& shown_kind() const { return kind_; }
    const std::string& text() const;
    const std::string& title() const;

    // Puts the badge under the tree's root when it is not in a tree; takes it out of its parent
    // (kept alive here) before a scene change frees the old root.
    static void attach(Tree& tree);
    static void detach();
    // Takes the badge out now and puts it under the new root as soon as the scene change is in.
    static void carry_over(Tree& tree);
    // Frees the badge and its state (before the platform shuts down); the next get() makes a new one.
    static void destroy();

    void process(float dt) override;

private:
    Task _finish_sequence(uint64_t generation);
    void _build();
    void _place();
    void _set_text();
    void _fade(float to, float seconds, bool from_clear);

    Handle<PanelContainer> panel_;
    Handle<Control> area_;
    Handle<AnimatedSprite> figure_;
    Handle<Label> title_;
    Handle<Label> text_;
    Handle<Tween> fade_;
    std::string kind_;
    uint64_t generation_ = 0;
    bool finishing_ = false;
};

} // namespace pexo
