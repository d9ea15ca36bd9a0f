#pragma once
// A party member: a kinematic character body that runs, jumps, wall-jumps and dashes by the input
// actions while it is controlled and by its companion inputs otherwise; its abilities, its picture
// recoloured by the outfit with the accessory on its head, and the animation that follows its state.
// Walking, riding the scooter and developer flight are modes of one physics step.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/party_kinds.h"
#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

class AbilitySystem;
class AnimatedSprite;
class CompanionAI;
class Canvas;
class Game;
class Material;
class Scooter;
class Texture;
struct SpriteFrames;
namespace physics {
class World;
}

// A kind's frame sets, with the frame names (the anchor table's keys) beside the pictures.
struct PexoFrames {
    std::shared_ptr<SpriteFrames> frames;
    std::map<std::string, std::vector<std::string>> names;
};

// Where one accessory layer lands: the rectangle in idle0 picture pixels, drawn through `xf`; on a
// covered frame's front layer also the cover picture, drawn through `cover_xf` at its own size.
struct AccPlacement {
    Rect2 rect;
    Transform2D xf;
    std::optional<std::string> cover;
    Transform2D cover_xf;
};

class Pexo : public Node {
public:
    static constexpr float SCALE = PartyKinds::SCALE;
    // Shared with riding: the scooter keeps the member's jump windows and gravity.
    static constexpr float COYOTE = 0.12f;
    static constexpr float BUFFER = 0.15f;
    static constexpr float GRAV_UP = 2000.0f;
    static constexpr float GRAV_DOWN = 2700.0f;
    static constexpr float MAX_FALL = 1100.0f;
    // One rule for every countdown of a member: falls by dt and is 0 once at or below 1e-6.
    static float countdown(float t, float dt);
    static constexpr std::string_view HATS[] = {"chef", "sailor", "beanie"};

    Pexo();
    ~Pexo() override;

    // Takes the kind's numbers and builds the body and the look; call before entering the tree.
    void setup(const std::string& kind, Game& game);
    // Dresses the member; an unknown id dresses it as "klassisch".
    void apply_outfit(const std::string& id);
    // Moves the member and its body at once, with no sweep, and stops it.
    void teleport(Vec2 p);

    // ---- operations of the world and the story ----
    bool try_dash();
    bool is_dashing() const;
    bool is_attacking() const;
    void bounce();
    void take_hit(float from_x);
    // Thrown away from a hit on side `dir` (1 right, -1 left); a running dash ends.
    void knock_back(int dir);
    // Sent upward at `vy`; for `spring` s a released jump does not cut the rise short.
    void launch(float vy, float spring = 0.0f);
    // A squash of the picture, relaxing back by itself.
    void squish(Vec2 s);
    // Damage is ignored for this long.
    void protect(float seconds);
    // Moved there, stopped, and the spot becomes its safe ground.
    void place_safe(Vec2 at);
    // Back on its feet there after the party lost: safe ground, protected, no longer hurt.
    void respawn_at(Vec2 at, float invuln);
    // Raises or lowers the shield; true when it is up now.
    bool toggle_shield();
    void play_lock(const std::string& anim, float seconds);
    int on_wall_dir() const;
    bool has(std::string_view ability) const;

    // ---- identity ----
    std::string kind;
    std::string display_name;
    Handle<Game> game;
    bool controlled = false;
    AbilitySystem* abilities = nullptr;
    // Steers the member while another one is controlled; holds its "follow" or "wait" mode.
    CompanionAI* ai = nullptr;

    // ---- movement ----
    float run_speed = 310.0f;
    float jump_mul = 1.0f;
    int facing = 1;
    Vec2 velocity;
    bool on_floor = false;
    float coyote_t = 0.0f;
    float buffer_t = 0.0f;
    float invuln = 0.0f;
    float hurt_t = 0.0f;
    float dash_t = 0.0f;
    float dash_cd = 0.0f;
    float dash_speed = 680.0f;
    bool air_dash_used = false;
    int air_jumps = 0;
    float wall_lock = 0.0f;
    int wall_dir = 1;
    float anim_lock = 0.0f;
    std::string anim_lock_name;
    Vec2 last_safe;
    bool was_on_floor = true;
    float fall_speed = 0.0f;
    float apex_y = 0.0f;
    float step_t = 0.0f;
    Vec2 squash{1.0f, 1.0f};
    float spring_t = 0.0f;
    bool shield = false;
    // The crate held; a weak handle, so a crate freed under the member is simply gone.
    Handle<Node> carrying;
    float bomb_cd = 0.0f;
    // The body box, width and height.
    Vec2 body_size{38, 96};

    // ---- scooter ----
    bool riding = false;
    Scooter* ride_spr = nullptr; // made on the first mount; holds the riding state
    // Mounts or dismounts; nothing when the member already is in that state.
    void set_riding(bool v);

    // ---- companion inputs ----
    float ai_move = 0.0f;
    bool ai_jump = false;
    bool ai_jump_held = false;

    physics::BodyId body;

    // ---- look ----
    AnimatedSprite* sprite = nullptr;
    std::shared_ptr<Material> mat;
    Node* acc_back = nullptr;
    Node* acc_front = nullptr;
    Node* acc_node = nullptr; // the shield arc
    std::string outfit = "klassisch";
    std::string acc;
    Color acc_tint;
    std::string frames_dir;
    float kscale = 1.0f;
    std::string prev_anim;
    int last_step = -1;
    float bob_t = 0.0f;
    std::string _acc_key;

    // ---- static look operations ----
    static PexoFrames _frames(const std::string& kind, const std::string& dir = "");
    // The pictures of a kind's own frame set (no outfit folder), so they can be read in advance.
    static std::vector<std::string> frame_pictures(const std::string& kind);
    static std::string char_dir(const std::string& kind, std::string_view acc);
    static std::shared_ptr<Texture> accessory_texture(const std::string& kind, std::string_view acc,
                                                      bool back = false);
    static Transform2D head_xform(std::string_view kind, std::string_view frame);
    // Where the layer goes; none when there is nothing to draw.
    static std::optional<AccPlacement>
    accessory_placement(const std::string& kind, std::string_view frame, std::string_view acc, bool mirrored,
                        float offset_y, bool back, const std::optional<Transform2D>& pic_to_local = {});
    static void draw_accessory_layer(Canvas& canvas, const std::string& kind, std::string_view frame,
                                     std::string_view acc, Color tint, bool mirrored, float offset_y,
                                     bool back, const std::optional<Transform2D>& pic_to_local = {});
    static void _draw_placed(Canvas& canvas, const std::shared_ptr<Texture>& tex, const AccPlacement& at,
                             Color tint, const std::shared_ptr<Texture>& cover);
    // Pixel size of the kind's idle0 picture, read from its file header once.
    static Vec2 _sprite_size(const std::string& kind);
    // "jump" when the kind has no such animation.
    std::string _frame_name() const;
    bool has_animation(const std::string& anim) const;
    // The animation the look shows for the member's state now.
    std::string choose_animation() const;

    void physics_process(float dt) override;
    void exit_tree() override;

    // The ways of moving; one is chosen afresh at every step.
    enum class Mode { WALK, RIDE, FLIGHT };
    // What steers the member this step, read once: the player, the companion brain, or nothing
    // during a cut-scene.
    struct Intent {
        Vec2 axis; // x -1..1; y only for flight
        bool jump_pressed = false;
        bool jump_held = false;
    };

private:
    Mode _mode(const Game& g) const;
    Intent _read_intent(const Game& g, Mode m, float dt);
    void _fly(physics::World& w, const Intent& in, float dt);
    void _walk(Game& g, const Intent& in, float dt);
    // Shared by walking and riding: move the body, landing, safe ground, fall-out, the look.
    void _tail(Game& g, Mode m, const Intent& in, float dt);
    // Hands the move's side contacts with heavy blocks to the blocks.
    void _push_blocks(physics::World& w, const Intent& in);
    void _land(Game& g);
    void _footsteps(Game& g, float dt);
    void _jump(float v);
    void _animate(float dt);
    void _crossfade();
    void _build_look();
    void _redraw_accessories();
    void _draw_arc(Canvas& canvas);

    PexoFrames frameset_;
    const PartyKind* row_ = &PartyKinds::OTHER;
    friend class PexoArcLayer;
};

} // namespace pexo
