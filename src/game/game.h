#pragma once
// The game scene's root: owns one area visit. It builds the level and every world object from the
// level file, creates the party from the game state, runs the shared rules of play in its physics
// and frame steps, and answers the terrain questions of the party.

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/json_read.h"
#include "core/party_kinds.h"
#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"
#include "engine/signal.h"
#include "engine/task.h"
#include "game/level_builder.h"
#include "game/world_objects.h"

namespace pexo {

class Atmosphere;
class Camera2D;
class CharacterSwitcher;
class Checkpoint;
class Collectible;
class CutscenePlayer;
class Decor;
class DialogueSystem;
class GameHud;
class HeavyPlate;
class InteractionSystem;
class Interactable;
class MovingPlatform;
class Pexo;
class PressurePlate;
class QuestManager;
class Shutter;
class Story2;
class Story3;
class Story4;
class Story5;
class Story6;
class StoryCh2;
class StoryCh3;
class StoryDirector;
namespace physics {
class World;
}

// Collision layers shared by every world object.
constexpr uint32_t LAYER_WORLD = 1;
constexpr uint32_t LAYER_PARTY = 2;
constexpr uint32_t LAYER_GATES = 4;
constexpr uint32_t LAYER_ROBOTS = 8;
constexpr uint32_t LAYER_HEAVY = 16;

class Game : public Node {
public:
    static constexpr int MAX_HEARTS = 3;
    static constexpr float SHAKE_SCALE = 0.75f;
    static constexpr const auto& ALL_KINDS = PartyKinds::KINDS;

    struct Gate {
        float x = 0.0f;
        std::string flag;
    };
    // Registries keep level-file order; a later entry with the same key replaces the earlier one.
    template <class T> struct Registry {
        std::vector<std::pair<std::string, Handle<T>>> items;
        void put(const std::string& key, T* obj);
        T* find(const std::string& key) const;
        size_t size() const { return items.size(); }
    };

    Game();
    ~Game() override;

    // ---- the area ----
    // Makes the HUD and adds it under the scene at its place in the start-up; the scene's maker sets
    // it (the game knows only GameHud). Left empty, the scene runs without a HUD.
    std::function<GameHud*(Game&)> make_hud;
    // The pictures an area's build spends most of its time reading: the party's frame sets and the level's
    // layers. Reads the level file for its theme and nothing else, so a loading worker may call it.
    static std::vector<std::string> pictures_for(const Json& state, int quality);
    // Level text used instead of the area's file (fixtures).
    std::string level_override;
    std::string area;
    LevelBuilder builder;
    Node* world = nullptr; // the world layer "World"
    Node* tiles = nullptr;
    std::unique_ptr<physics::World> space;
    float level_w = 0.0f;
    float kill_y = 0.0f;

    // ---- registries ----
    std::vector<std::pair<std::string, Vec2>> spawns;
    Registry<Interactable> inters;
    std::map<int, Handle<Checkpoint>> checkpoints;
    std::vector<Handle<Collectible>> collectibles;
    Registry<MovingPlatform> lifts;
    Registry<PressurePlate> plates;
    Registry<HeavyPlate> heavy_plates;
    Registry<Shutter> shutters;
    std::vector<std::pair<std::string, physics::BodyId>> bridges;
    std::map<std::string, Handle<Decor>> bridge_looks;
    // Every object the catalogue built, by level kind and id: the one door is objects.find("door"),
    // the robots objects.group("robot"), the factory bridge's look and body find("bridge") and
    // body("bridge").
    WorldObjects objects;
    Vec2 gap_goal;
    std::vector<Rect2> pit_rects;
    std::vector<Gate> gates;
    std::vector<Rect2> nowall_rects;

    // ---- logic objects ----
    CharacterSwitcher* switcher = nullptr;
    QuestManager* quest = nullptr;
    InteractionSystem* interaction = nullptr;
    // The story hub and the chapter controllers.
    StoryDirector* story = nullptr;
    Story2* story2 = nullptr;
    Story3* story3 = nullptr;
    Story4* story4 = nullptr;
    Story5* story5 = nullptr;
    Story6* story6 = nullptr;
    StoryCh2* ch2 = nullptr;
    StoryCh3* ch3 = nullptr;
    DialogueSystem* dialogue = nullptr;
    CutscenePlayer* cs = nullptr;
    GameHud* hud = nullptr;
    Atmosphere* atmosphere = nullptr;
    Camera2D* camera = nullptr;

    // ---- the party ----
    std::vector<std::pair<std::string, Handle<Pexo>>> pexos;
    int hearts = MAX_HEARTS;

    // ---- play ----
    bool cutscene = false;
    // The open minigame panel (a MinigamePanel under the HUD), set by its caller around a round
    // (open_minigame).
    Handle<Node> minigame;
    Vec2 cam_override{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    float shake_amt = 0.0f;
    bool leaving = false;
    bool hitstop_running = false;
    // Opens a kind's tutorial card over the scene and returns it; bound from above like make_hud.
    // Left empty, no card opens by itself.
    std::function<Node*(Game&, const std::string& kind)> open_tutorial;
    // The card this scene opened, while it is open.
    Handle<Node> tutorial;
    // Seconds of free play toward the next card.
    float tutorial_wait = 0.0f;
    Vec2 cam_pos;

    // ---- assembly ----
    Pexo* make_pexo(const std::string& kind, Vec2 point);
    void apply_outfit(const std::string& id);
    void show_bridge(const std::string& id);
    // MAX_HEARTS, one more with the upgrade "heart4".
    int max_hearts() const;

    // ---- damage, falls and respawn ----
    // One hit on a member from the x it came from; pit tells a fall into a pit.
    void damage(Pexo& member, float from_x, bool pit);
    void on_fell(Pexo& member);
    void splash(Pexo& member);
    void respawn_all();
    void restart_from_checkpoint();
    void on_crates_broken();

    // ---- checkpoints, pickups and wallets ----
    void reach_checkpoint(Checkpoint& c);
    void collect(Collectible& p);
    int wallet() const;
    // The coins a game state holds: collected plus bonus less spent.
    static int coin_wallet(const Json& s);
    int gears_wallet() const;

    // ---- effects in the world layer ----
    void spawn_poof(Vec2 at);
    void spawn_sparkle(Vec2 at, Color color, int count);
    void spawn_dust(Vec2 at, int count);
    void spawn_afterimage(Pexo& member);
    // The confetti shower of a popping bomb.
    void spawn_confetti(Vec2 at);

    // ---- confetti and chain reactions ----
    // The chaos member's bomb, unless its cooldown still runs.
    void throw_bomb(Pexo& member);
    // A bomb popped there: near robots are distracted, near barrels topple.
    void on_confetti(Vec2 p);
    // A chain reaction reached its story target (the roof's barrels report "br2").
    void chain_target(const std::string& id);
    // The story answers chain targets and defeated crabs (by id) through these.
    Signal<std::string> chain_reached;
    Signal<std::string> crab_defeated;

    // ---- state, persistence, area change ----
    bool flag(const std::string& name) const;
    void set_flag(const std::string& name, bool value = true);
    void persist();
    void go_area(const std::string& to, const std::string& spawn_id);
    Vec2 entry_pos() const;
    Vec2 checkpoint_pos(int id) const;
    Pexo* active_pexo() const;
    std::string mission_title() const;

    // ---- frame loop ----
    void do_action();
    void do_switch();
    std::string do_command();
    void shake(float amount);
    void hitstop(float seconds = 0.06f);
    void _snap_camera();
    void toast(const std::string& text, bool warn = false);
    bool has_cam_override() const;
    // The objective point the minimap shows; the zero point for none.
    Vec2 objective_pos();
    // A dialogue box is showing (the world may still run: a remark does not hold it).
    bool dialogue_open() const;

    // ---- terrain queries ----
    bool is_hazard_ground(Vec2 p) const;
    bool ground_at(float x, float y, float depth, float up = 12.0f) const;
    bool ground_ahead(Vec2 p, int dir) const;
    bool gap_landing(Vec2 p, int dir, int reach_tiles) const;
    int wall_height(Vec2 p, int dir) const;
    bool can_teleport(const Pexo& a, const Pexo& b) const;
    // Where a party of count stands at a point: the point itself (kept inside the level), then spots
    // a member's step apart behind it (ahead of it once the level's edge is reached), each on
    // ground with room above; a line that finds too few repeats the point.
    std::vector<Vec2> party_line(Vec2 point, size_t count) const;
    // Where member a lands when put back behind leader b.
    Vec2 teleport_target(const Pexo& a, const Pexo& b) const;
    bool no_wall_jump(Vec2 p) const;
    bool near_active(Vec2 p, float distance) const;

    // The game state record this scene plays (the GameManager's, or a private one in tests).
    Json& state();
    const Json& state() const;

    void ready() override;
    void exit_tree() override;
    void physics_process(float dt) override;
    void process(float dt) override;

    // Builds the scene from the state (start-up); ready() calls it.
    void build();

private:
    friend class PhysicsFlush;

    // Not even the fallback level loads: says so on screen and ends a headless run with exit 1.
    void _show_broken();
    void _load_state();
    void _on_switched(Pexo* m);
    void _on_achievements(const std::vector<std::string>& ids);
    void _physics_flush();
    Task _hitstop(float seconds);
    Task _leave();
    void _camera_step(float dt);
    void _tutorial_tick(float dt);

    Json own_state_ = Json::object();
    float restore_scale_ = 1.0f;
};

} // namespace pexo
