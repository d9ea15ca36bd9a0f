#pragma once
// The morning after the cloning accident: the montage of the escaped clones around the city, the oil
// trail at the workshop's back door that opens the way to the factory, and the lines of two factory
// moments the hub plays (the sport clone's arrival and the boss's defeat).

#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/task.h"
#include "game/chapter_base.h"
#include "game/cutscene_player.h"
#include "game/dialogue_system.h"

namespace pexo {

class Interactable;
class Pexo;
class StoryStage;

// Oil drops and scratches of two small metal legs on the workshop floor, and a glint where they end.
class TrailMarks : public Node {
public:
    TrailMarks() : Node("TrailMarks") { z_index = -1; }
    void draw(Canvas& canvas) override;
};

class StoryCh2 : public ChapterBase {
public:
    static constexpr float TRAIL_X = 2050.0f;
    static constexpr Vec2 TRAIL_POS{TRAIL_X, 640.0f};
    static constexpr Vec2 MARKS_POS{1890.0f, 640.0f};
    // The height the camera looks at in the workshop: ten tiles down, less 140.
    static constexpr float CAM_Y = 10 * 64.0f - 140.0f;
    static constexpr int STEP = 1;
    static constexpr const char* AREA = "workshop";
    static constexpr const char* MONTAGE_FLAG = "ch2_montage";
    static constexpr const char* TRAIL_FLAG = "ch2_trail";

    StoryCh2() : ChapterBase("StoryCh2") {}

    // Every game has the story revision this chapter needs.
    bool active();
    // Restores the freshly built area from the game state; never plays a dialogue.
    void apply_state();
    // The arrival triggers of the area.
    void on_area_enter();
    // True when this chapter owns the interactable (also when it refuses).
    bool interact(Pexo& member, Interactable& it);

    // The montage on the given stage; with a game three more lines lead back into the workshop.
    static std::vector<CsLine> montage_lines(StoryStage& stage, Game* game = nullptr);
    // What the montage shows, for an area build that is going to play it (none otherwise): its shots
    // would stall each line that opens one.
    static std::vector<std::string> pictures_due(const Json& state);
    static std::vector<std::string> montage_pictures();
    // The sport clone's arrival at the clone machine.
    static std::vector<DlgLine> sport_lines();
    // After the factory boss falls at p; the first line points the game camera at it.
    static std::vector<CsLine> boss_lines(Vec2 p);

    // Plays staged lines on the game's cut-scene player until they end, reached or skipped.
    Task cut(std::vector<CsLine> lines);

    // This chapter's puppet stage, made under the game on first use.
    Handle<StoryStage> stage;

private:
    StoryStage* _stage();
    Task _montage();
    Task _trail();
    // A montage or the trail scene is playing.
    bool busy_ = false;
};

} // namespace pexo
