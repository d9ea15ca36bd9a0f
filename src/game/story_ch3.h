#pragma once
// The staged scenes of chapter 3, played one at a time after whatever dialogue, cut-scene or
// minigame runs, and Sport-Pexo's timed harbour race with its countdown, clock, stars and best time.

#include <functional>
#include <string>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/task.h"
#include "game/chapter_base.h"

namespace pexo {

class Interactable;
class Label;
class Pexo;
class ScreenLayer;
class StoryStage;

class StoryCh3 : public ChapterBase {
public:
    static constexpr float RACE_START_X = 3840.0f;
    static constexpr float RACE_START_Y = 704.0f;
    static constexpr float RACE_TOLERANCE = 140.0f;
    static constexpr float RACE_COUNTDOWN = 3.0f;
    static constexpr float RACE_FINISH_BEFORE_SIGN = 40.0f;
    static constexpr float RACE_FINISH_DEFAULT = 5632.0f;
    static constexpr float RACE_GIVE_UP = 60.0f;
    static constexpr float RACE_STAR3 = 5.0f;
    static constexpr float RACE_STAR2 = 6.5f;
    static constexpr int RACE_LAYER = 15;

    StoryCh3() : ChapterBase("StoryCh3") {}

    bool active() const;

    // Restores the freshly built area from the game state; never plays a dialogue.
    void apply_state();
    // The arrival triggers of the area.
    void on_area_enter();
    // The race's countdown and clock; called during sequences too.
    void progress(float dt);
    // True when this chapter owns the interactable (also when it refuses).
    bool interact(Pexo& member, Interactable& it);

    // Queues one staged scene; its unlock flag is set at once, so a skipped scene counts as seen.
    void scene(const std::string& name, const std::string& flag, std::function<void()> then = {});
    // The first arrival in the harbour town.
    void intro();
    // The harbour crane used at the warehouses: the drone takes the chip and the story moves on to
    // the park.
    void crane();

    static int stars_for(float time);
    // The finish line of this area: before the signpost, or the default without one.
    float finish_x() const;

    // ---- run-time state ----
    Handle<StoryStage> stage;
    bool busy = false;
    int prev_step = -1;
    bool race_on = false;
    float race_t = 0.0f;
    float race_cd = 0.0f;
    Handle<ScreenLayer> race_layer;
    Handle<Label> race_label;
    // The member the run was started with.
    Handle<Pexo> racer;

private:
    Task _play(std::string name, std::string flag, std::function<void()> then);
    Task _evening();
    void _on_step(int s);
    void _spawn_race();
    void _race_start(Pexo& member);
    void _race_finish(float t);
    void _race_stop(const char* toast);
    void _race_text(const std::string& text);
    Task _race_result(float t, int stars, bool record, bool first);
};

} // namespace pexo
