#pragma once
// The puppet stage of the staged scenes: a full-screen layer with a background picture, character
// pictures standing on a floor line and a virtual camera that pans and zooms over them. Scenes call
// its operations from their lines; the cut-scene player finds it through the group "story_stage"
// and highlights whoever speaks. Positions are x offsets from the stage's centre, heights dy are
// measured up from the floor line. It keeps running while the game is paused.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/gfx/screen_layer.h"
#include "engine/gfx/sprite.h"

namespace pexo {

class Particles;
class Texture;
class Tween;

// A picture on the stage (character, prop, shadow or glow) with the marks the stage keeps on it.
class StageActor : public Sprite {
public:
    explicit StageActor(std::string name = "StageActor") : Sprite(nullptr, std::move(name)) {}

    // Shows the picture anchored at its bottom centre.
    void show(std::shared_ptr<Texture> tex);
    void draw(Canvas& canvas) override;

    bool additive = false;
    bool is_char = false;
    float floor_y = 0.0f;
    bool hl_saved = false;
    Color hl_mod;
    Vec2 hl_scale{1, 1};
    // An automatic shadow follows this actor and remembers its full width.
    bool auto_shadow = false;
    std::string follows;
    float full_w = 0.0f;
};

class StoryStage : public ScreenLayer {
public:
    class Van;

    static constexpr int LAYER = 21;
    static constexpr const char* GROUP = "story_stage";
    static constexpr float HEIGHT = 720.0f;
    static constexpr float FLOOR = 418.0f;
    static constexpr std::array<std::string_view, 2> CHAR_DIRS{"assets/chars/", "assets/npc7/"};
    // At most this many confetti emitters live at once; a new one frees the oldest.
    static constexpr int MAX_CONFETTI = 4;
    static constexpr int MAX_CONFETTI_AMOUNT = 600;

    StoryStage();

    // ---- stage space ----
    // Stage width in stage units (720 high), from the viewport.
    float dw = 1280.0f;
    // clamp(dw / 1280 x 1.3, 1.0, 1.42)
    float base_zoom() const;

    Node* world = nullptr;
    Sprite* bg = nullptr;
    std::map<std::string, Handle<Node>, std::less<>> actors;
    struct Anim {
        std::vector<std::shared_ptr<Texture>> frames;
        float fps = 12.0f;
        float elapsed = 0.0f;
    };
    std::map<std::string, Anim, std::less<>> anims;
    Vec2 cam_pos;
    float cam_zoom = 1.0f;
    std::string speaker;

    // ---- operations ----
    // Clears the stage, sets the background (floor_f: where its floor lies, as a fraction of its
    // height from the top), resets the camera to the base zoom and fades in from black.
    void shot(const std::string& bg_path, float floor_f, Color tint = {});
    // Eases the camera to centre offset dx at zoom x base zoom.
    void cam(float dx, float zoom = 1.0f, float dur = 3.0f);
    StageActor* actor(const std::string& id, const std::string& tex_path, float x, float sc = 1.1f,
                      float face = 1.0f, float dy = 0.0f);
    // Stops the actor's animation and shows one picture.
    void frame(std::string_view id, const std::string& tex_path);
    // Loops the actor through the pictures from the first.
    void anim(std::string_view id, const std::vector<std::string>& paths, float fps = 12.0f);
    // A straight move to x (and height dy); the tween is returned for a callback, null without actor.
    Tween* move(std::string_view id, float x, float dur, float dy = 0.0f);
    // Runs to x in dur seconds in `hops` arcs of height h, landing on the floor after each.
    Tween* hop_run(std::string_view id, float x, float dur, int hops = 4, float h = 120.0f);
    // Lights actor id (dims the other characters) and keeps it in view; an unknown id clears it.
    void highlight(std::string_view id);
    // Fades to black, then hides and empties the stage.
    void close();

    // ---- effects and props ----
    Particles* confetti(Vec2 at, int amount = 220, bool burst = false, float spread = 700.0f);
    void shake(float amp = 14.0f);
    // A chapter title card at the top of the screen for `hold` seconds between its fades.
    void card(const std::string& title, const std::string& sub, float hold = 2.6f);
    StageActor* campfire(float x);
    StageActor* shadow(const std::string& id, float x, float w, float dy = 0.0f);
    StageActor* floor_glow(float x, float w, float dy = 0.0f);
    // Continues the background's bottom rows below the picture, sinking into darkness.
    void extend_floor(int rows = 50);
    Van* van(float x, bool drive = true);

    // ---- reading ----
    Node* find_actor(std::string_view id) const;
    bool active() const { return visible; }
    // The dump's record: active, and each actor's id, stage position and visibility.
    nlohmann::json dump() const;
    // The card showing now, or null.
    Node* card_node() const { return card_.get(); }
    Node* view() const { return view_; }

    void ready() override;
    void process(float dt) override;

private:
    Vec2 _clamp_cam(Vec2 p, float z) const;
    void _cam_to(Vec2 pos, float zoom, float dur);
    void _apply_highlight(float dur);
    void _keep_in_view();
    void _follow_shadows();
    void _clear();
    void _fit_view();
    // Adds a node to the world right above the background and the floor extension.
    void _insert_low(Node* n);

    Node* view_ = nullptr;
    Node* backdrop_ = nullptr;
    Node* fade_ = nullptr;
    Handle<Node> card_;
    Handle<Tween> cam_tween_;
    Handle<Tween> fade_tween_;
    std::vector<Handle<Node>> confetti_;
    Color bg_tint_;
    Vec2 view_size_{0, 0};
};

} // namespace pexo
