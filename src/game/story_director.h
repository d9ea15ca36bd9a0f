#pragma once
// The story hub: the game and the interaction system call it, and it passes each call on to the
// chapter controllers in a fixed order. It runs the missions of steps 0 to 17 itself and serves all
// chapters with the lever and warp handlers, the objective chain and its shared helpers.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/task.h"
#include "game/chapter_base.h"

namespace pexo {

class Interactable;
class Pexo;

class StoryDirector : public ChapterBase {
public:
    // The harbour people the hub gives quests for, with the quest each one gives.
    struct Giver {
        std::string_view person;
        std::string_view quest;
    };
    static constexpr std::array<Giver, 3> HARBOUR{
        {{"baker", "bread"}, {"fisher", "tackle"}, {"kid", "corgi"}}};
    static constexpr float REPAIR_TIME = 1.0f;
    // The clone each chapter-1 machine makes, by the machine's entity kind.
    struct Maker {
        std::string_view machine;
        std::string_view member;
    };
    static constexpr std::array<Maker, 2> MAKERS{{{"machine", "tech"}, {"clone_machine", "sport"}}};
    // The member the entity kind makes, or empty.
    static constexpr std::string_view made_by(std::string_view machine) {
        for (const Maker& m : MAKERS)
            if (m.machine == machine) return m.member;
        return {};
    }

    // One chapter of the interaction chain: true when it claims the interactable.
    struct Link {
        std::string_view owner;
        std::function<bool(Pexo&, Interactable&)> claim;
    };

    StoryDirector() : ChapterBase("Story") {}

    // Asked before the chapters: a fixture arena's stand-in for the chapter that owns it.
    std::function<bool(Pexo&, Interactable&)> first;
    // The chapters the interaction chain asks, in order; wire() fills it from the game.
    std::vector<Link> links;
    void wire();

    // Run-time values of the factory boss area.
    Handle<Interactable> hatch;
    float coolant_t = 0.0f;

    // ---- hooks ----
    // The chapter controllers first, in their order, then the hub's own areas and the harbour marks.
    void apply_state();
    void on_area_enter();
    // The hub's own checks only; the game steps the chapters itself.
    void progress(float dt);
    // The head of the interaction chain: the first chapter that claims it ends it, else the hub.
    void interact(Pexo& member, Interactable& it);
    // The head of the objective chain.
    Vec2 objective_pos();

    // ---- shared helpers ----
    // The action button near the resting harbour dog.
    void corgi_found();
    // Adds an outfit not yet owned, with a toast and a cheer; the caller saves.
    void unlock_outfit(const std::string& id);
    // Where the first warp to an area stands; the zero point without one.
    Vec2 _warp_pos(std::string_view to) const;
    // Holds the world for a repair of the tech member, then cheers and calls back.
    void _repair_then(std::function<void()> callback);
    // Puts a person's id into the list of people spoken to, once.
    void _talked(const std::string& id);
    // "!" at quest stage 0, "?" at stage 2, else empty; people not in this area are skipped.
    void mark_quest(std::string_view person, int stage);
    // The marks of the harbour people.
    void renew_harbour_marks();

    // The handlers every lever and warp that reaches the hub goes through.
    void on_lever(Pexo& member, Interactable& it);
    void on_warp(Interactable& it);

    // ---- the harbour town ----
    bool city_here() const;
    // Hidden items, the opened shed and the dog where its quest left it.
    void city_apply_state();
    // The arrival scene on the first visit.
    void city_enter();
    // The greeting step and the dog that follows.
    void city_progress();
    // The people, the found items, the shed lock, the shops and the signpost; false for other kinds.
    bool city_interact(Pexo& member, Interactable& it);
    Vec2 city_objective();

private:
    Task _repair(std::function<void()> callback);
    Task _talk(std::string id);
    Task _bakery();
    Task _chapter_end();
    void _found(Interactable& it);
    void _shed_lock(Pexo& member, Interactable& it);
    void _signpost();
    void _place_dog();

    // ---- chapter 1: the workshop, the factory and the boss area (story_director_ch1.cpp) ----
    void _ch1_apply_state();
    void _ch1_area_enter();
    void _ch1_progress(float dt);
    bool _ch1_interact(Pexo& member, Interactable& it);
    // True when the area answers; out is its point (the zero point for none).
    bool _ch1_objective(Vec2& out);
    // The effect of a factory lever after the common lever steps.
    void _factory_lever(const std::string& id);
    void _use_machine(Interactable& it);
    Task _machine(Vec2 at);
    void _use_clone_machine(Interactable& it);
    Task _clone_machine();
    void _factory_chain();
    void _factory_restore();
    void _show_factory_bridge();
    bool _boss_area() const;
    void _boss_restore();
    void _place_hatch(bool shown);
    Task _boss_intro();
    void _cut_coupling(Pexo& member, Interactable& it);
    void _begin_phase2();
    void _open_hatch();
    void _sabotage(Pexo& member, Interactable& it);
    void _boss_tick(float dt);
    Task _victory();
    // The prize, step 16 and the save; also finishes a win saved before it.
    void _boss_outcome();
};

} // namespace pexo
