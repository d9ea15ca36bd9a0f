#pragma once
// Something the player can use with the action button: machines, terminals, levers, doors and
// warps, shops, people, items, switches and more. It keeps its kind, id, label, data record and used
// state, picks its picture, size and reach by kind, and for a few kinds blocks the way until it is
// opened or used. It never acts itself: the interaction system picks it and the story decides.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_read.h"
#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

class Game;
class LookPainter;
class Particles;
class Texture;
namespace physics {
class World;
}

class Interactable : public Node {
public:
    // One row per kind. A picture of "" means the kind draws itself or its owner draws it; a picture
    // ending in "/" or "_" is completed from the id (see picture_for).
    struct KindRow {
        std::string_view kind;
        std::string_view picture;
        float scale;   // drawn scale of the picture
        float height;  // > 0: the picture is scaled to this drawn height instead
        float reach;   // px
        bool reusable; // still offered once used
        Vec2 blocker;  // w x h of a solid box until opened or used; zero for none
        bool sparks;   // the gold spark emitter runs from the start
    };
    static const KindRow* row(std::string_view kind);
    static const std::vector<KindRow>& kinds();
    static bool reusable(std::string_view kind);
    // The picture (below assets/, without ".png") and drawn scale of a kind with this id and record;
    // an empty path when it has none or the id cannot name a file.
    struct Picture {
        std::string path;
        float scale = 0.5f;
        float height = 0.0f;
    };
    static Picture picture_for(std::string_view kind, const std::string& id, const Json& record);
    // Every picture the kinds can name, for the content checks.
    static std::vector<std::string> all_pictures();

    // The registry key of a record: its id as text (a whole number without ".0"), the kind without
    // one, and for a warp "warp_" + to + "_" + spawn.
    static std::string key_of(const std::string& kind, const Json& record);

    Interactable() : Node("Interactable") {}

    std::string kind;
    std::string id;
    std::string label;
    Json data = Json::object();
    bool used = false;
    float reach = 110.0f;

    // ---- look ----
    std::shared_ptr<Texture> tex;
    float scale_f = 0.5f;
    Color tint{1, 1, 1, 1};
    float t = 0.0f;
    Particles* fx = nullptr;

    // Read for the looks that follow the story (flags, step, quest stages) and for the blocker's world.
    Handle<Game> game;

    // Once, before the creator places it. The game gives the world its blocker stands in.
    void setup(const std::string& kind, const Json& record = Json::object(), Game* game = nullptr);
    void set_used(bool v = true);
    // A lab door or the palace gate opens, one way.
    void open_door();
    bool has_blocker() const;
    // Drawn size of the picture; zero without one.
    Vec2 drawn_size() const;

    // What the looks read from the game, so a look can be drawn without one.
    struct LookState {
        bool scooter = false;
        int step = 0;
        int post_stage = 0;
        int festival_stage = 0;
    };
    LookState look_state() const;
    void draw_look(LookPainter& p, const LookState& s) const;

    void physics_process(float dt) override;
    void process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    void _set_picture(const std::string& path, float scale, float height = 0.0f);
    void _drop_blocker();
    void _make_sparks(bool on);

    physics::World* space_ = nullptr;
    physics::BodyId blocker_;
    Vec2 blocker_size_;
    Vec2 blocker_at_;
};

} // namespace pexo
