#pragma once
// Steps 18 to 38: the warehouses at the harbour, the park and the roofs. It recruits the power, mini
// and chaos clones, runs the quests of Hannes, Bea and Opa Kalle, opens the basketball and café
// rounds and books their results, ends the roof chase and finishes the chapter at the crane.
// Everything that lasts is in the game state; its own fields hold the scene's connections only.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_read.h"
#include "engine/math.h"
#include "engine/signal.h"
#include "engine/task.h"
#include "game/chapter_base.h"

namespace pexo {

class Interactable;
class Pexo;
struct DlgLine;

class Story2 : public ChapterBase {
public:
    struct Recruit {
        std::string_view kind;
        std::string_view name; // shown translated
        int min_step;
        int join_from; // the step a join moves on
    };
    static constexpr std::array<Recruit, 3> RECRUITS{{
        {"power", "Power-Pexo", 19, 19},
        {"mini", "Mini-Pexo", 23, 23},
        {"chaos", "Chaos-Pexo", 27, 28},
    }};
    struct Person {
        std::string_view id;
        std::string_view quest;
        std::string_view speaker;
        std::string_view outfit;
    };
    static constexpr std::array<Person, 3> PEOPLE{{
        {"hannes", "seagull", "Hafenmeister Hannes", "hafenmuetze"},
        {"bea", "cafe", "Bea", "barista"},
        {"opa", "korb", "Opa Kalle", "korbjaegerin"},
    }};
    static constexpr int BET_GOAL = 20;
    static constexpr int KORB_GOAL = 30;
    static constexpr int CAFE_GOAL = 8;
    static constexpr int CAFE_WIN_TIP = 5;
    static constexpr int CAFE_TIP = 15;

    Story2() : ChapterBase("Story2") {}

    // Restores the freshly built area from the game state; never plays a dialogue.
    void apply_state();
    // The arrival triggers of the area.
    void on_area_enter();
    // Checks of the physics step; called during sequences too.
    void progress(float dt);
    // True when this chapter owns the interactable (also when it refuses).
    bool interact(Pexo& member, Interactable& it);
    // The world point of the current objective; the zero point for none.
    Vec2 objective_pos();
    // A heavy plate was pressed for the first time; the flag is its id.
    void on_flag(const std::string& flag);
    // The last barrel of a toppled chain reached its target.
    void chain_target(const std::string& id);
    // The roof lever while the armoured robot guards it.
    bool lever_blocked(const Interactable& it);
    // A lever the hub handled that is not one of the factory's; true when it was one of the roof's.
    bool on_lever(const std::string& id);
    // Adds coins to the bonus with a toast; the caller saves.
    void add_bonus(int n);
    // The harbour crane: a remark, the drone scene or the end of the chapter, by step.
    void _crane();
    // Opens the basketball ("basket") or café round (any other id); nothing while one is open.
    void _minigame(const std::string& id, bool bet);
    // Books a finished round (public for the developer menu and the tests).
    void book_basket(const Json& result, bool bet);
    void book_cafe(const Json& result);

    // The people's quest marks: "!" at stage 0, "?" at stage 2.
    void update_marks();

    // The chapter's dialogues.
    static std::vector<DlgLine> power_lines();
    static std::vector<DlgLine> chaos_lines();
    static std::vector<DlgLine> park_lines();
    static std::vector<DlgLine> cornered_lines();
    static std::vector<DlgLine> crane_end_lines();
    // The one line of a person at a quest stage.
    static DlgLine person_line(std::string_view person, int stage);

private:
    const Recruit* _recruit_row(std::string_view kind) const;
    void _recruit(Interactable& it);
    void _join(std::string_view kind, Interactable* it);
    void _break_wall(Pexo& member, Interactable& it);
    void _smash_turret(Pexo& member, Interactable& it);
    void _small_switch(Pexo& member, Interactable& it);
    void _npc(const Person& person);
    void _found_cap(Interactable& it);
    void _restore_harbor();
    void _restore_roof();
    Vec2 _inter_pos(std::string_view id) const;
    Vec2 _area_objective(int s) const;
    // A dialogue that holds the world: the choice picked, or -1.
    TaskOf<int> _talk(std::vector<DlgLine> lines);
    Task _recruit_talk(Handle<Interactable> it, std::string kind);
    Task _chaos_joins(int score);
    Task _npc_talk(std::string person);
    Task _park_arrival();
    Task _cornered();
    Task _chapter_end();

    Connection chain_conn_, cornered_conn_;
};

} // namespace pexo
