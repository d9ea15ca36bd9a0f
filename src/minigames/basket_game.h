#pragma once
// Basketball in the park: Pexo throws at a hoop on the right for 60 seconds by swiping (or by
// keys). A swish scores 3, any other basket 2, a run of baskets adds a bonus; from the second half
// the hoop swings sideways. The chaos clone comments every throw, the crowd cheers.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/minigame_panel.h"
#include "minigames/mg_kit.h"

namespace pexo {

class Label;
class TapButton;
class Texture;

class BasketGame : public MinigamePanel {
public:
    static constexpr const char* ID = "basket";
    static constexpr int DEFAULT_GOAL = 20;
    static constexpr float G = 1500;
    static constexpr float TIME = 60;
    static constexpr float R = 22;
    static constexpr float RIM_HALF = 46;
    static constexpr float RIM_R = 5;
    static constexpr float K = 4;
    static constexpr float VMAX = 1500;
    static constexpr float COOLDOWN = 0.35f;
    static constexpr float MIN_SPEED = 250;
    static constexpr float HALF_TIME = 30;
    static constexpr int STRANDS = 5, KNOTS = 5;
    static constexpr float KNOT_GAP = 17;

    // The chaos clone's lines, by use.
    static constexpr const char* CHAOS_START = "Wetten, du triffst keinen einzigen? Hihi!";
    static constexpr const char* CHAOS_HALF = "Halbzeit! Jetzt wackelt der Korb – viel Glück!";
    static constexpr std::array<const char*, 4> CHAOS_MISS{
        "Daneben! Hihi!",
        "Der Korb ist da drüben!",
        "Knapp vorbei ist auch vorbei!",
        "Soll ich dir eine Leiter holen?",
    };
    static constexpr std::array<const char*, 3> CHAOS_HIT{
        "Pff. Glückstreffer.",
        "Na gut, der war okay.",
        "Das zählt nur halb! ...Na gut, ganz.",
    };
    static constexpr std::array<const char*, 3> CHAOS_SWISH{
        "Waaas? Nicht mal den Ring berührt!",
        "Wow... das Netz hat nur geflüstert!",
        "Okay, das war echt stark.",
    };
    static constexpr std::array<const char*, 2> CHAOS_COMBO{
        "Hey! Schon wieder? Das ist unfair!",
        "Hör auf, dauernd zu treffen!",
    };
    // Every other text the panel shows (formats before they are filled).
    static constexpr std::array<const char*, 10> TEXTS{
        "Zeit %d s",
        "★ %d / %d",
        "Combo x%d",
        "Combo –",
        "SWISH! +%d",
        "Korb! +%d",
        "Serie vorbei",
        "Wischen zum Werfen ➚",
        "2. Halbzeit – der Korb bewegt sich!",
        MgKit::QUIT_TEXT,
    };

    struct Ball {
        Vec2 p, v;
        bool touched = false;
        bool scored = false;
        float age = 0;
        float rest = 0;
    };
    struct Pop {
        Vec2 p;
        std::string text; // shown as it stands
        Color c;
        float life = 1.1f;
    };
    struct Knot {
        Vec2 p, prev;
    };

    BasketGame();
    ~BasketGame() override;
    // Every picture a round draws, so the area that opens it can read them ahead.
    static std::vector<std::string> pictures();

    // Resets every count and effect and runs a round to the goal.
    void start(int goal = DEFAULT_GOAL);
    void abort() override;
    int score() const override { return score_; }

    // The throw of a velocity (px/s): refused unless the round runs, the cooldown is over, the speed
    // is at least 250 px/s and it points right and up. True when a ball left the hand.
    bool throw_ball(Vec2 v);
    // What a released swipe from a to b throws: (b - a) x 4, shortened to the top speed.
    Vec2 swipe_velocity(Vec2 a, Vec2 b) const;
    // What the key aim throws now.
    Vec2 key_velocity() const;

    // ---- the round, for the dump and tests ----
    int goal = 20;
    int throws = 0, baskets = 0, swishes = 0, combo = 0, best_combo = 0;
    float time_left = TIME;
    float t = 0;
    float cool = 0;
    float key_angle = 55;
    float key_power = 0.62f;
    float half_mark = -1;
    float hoop_dx = 0;
    std::vector<Ball> balls;
    std::vector<MgKit::Confetti> confetti;
    std::vector<Pop> pops;
    std::string remark;
    std::string remark_pose = "idle";
    float remark_t = 0;
    std::array<std::array<Knot, KNOTS>, STRANDS> net{};

    // Court geometry from the panel's size.
    float sc() const;
    float floor_y() const;
    Vec2 hand() const;
    Vec2 rim() const;
    float board_x() const;
    float board_top() const;
    float board_bottom() const;
    float pole_x() const;
    // Where a net knot hangs at rest.
    Vec2 knot_rest(int strand, int knot) const;

    // One frame step (dt is limited here).
    void step(float dt);
    Json result_record() const;

    void ready() override;
    void process(float dt) override;
    void gui_input(UiEvent& e) override;

protected:
    void _draw(Canvas& canvas) override;
    // The park picture under the court fills the field.
    bool opaque_rect(Rect2& local) const override;
    void _drop_pointer() override;

private:
    struct Drag {
        int finger = -99;
        Vec2 start, cur;
    };

    void _keys();
    void _substep(Ball& b, float h);
    void _contact(Ball& b, Vec2 c, float r, float e);
    void _segment(Ball& b, Vec2 a, Vec2 z, float r, float e);
    void _scored(Ball& b);
    void _missed();
    void _say(const char* line, const char* pose);
    void _net_step(float dt);
    void _pills();
    bool _near_quit(Vec2 p) const;
    void _draw_court(Canvas& canvas);
    void _draw_people(Canvas& canvas);
    void _draw_aim(Canvas& canvas);
    void _draw_hoop_front(Canvas& canvas);
    Vec2 _size() const;

    int score_ = 0;
    Drag drag_;
    float throw_pose_ = 0, cheer_ = 0, jump_ = 0;
    std::array<float, 8> crowd_phase_{};
    std::vector<Label*> pills_;
    TapButton* quit_ = nullptr;
    bool net_laid_ = false;

    std::shared_ptr<Texture> bg_, ball_, hoop_;
    std::array<std::shared_ptr<Texture>, 8> crowd_;
    std::shared_ptr<Texture> pexo_idle_[2], pexo_jump_, pexo_cheer_;
    std::shared_ptr<Texture> chaos_idle_[2], chaos_special_, chaos_run_[2];
};

} // namespace pexo
