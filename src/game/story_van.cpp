/*
 * Builds the van from a body, a sign and two wheels and animates them from nothing but the change
 * of its position between frames. Whatever moves the van, the drive_in() tween or other code,
 * process() derives speed and acceleration from it and turns them into wheel spin, tilt, idle bob
 * and hanging wheels. ready() has to see the final resting position, since it sets the floor
 * height that decides whether the van counts as lifted. The sign refits its text whenever the
 * translation changes.
 */
#include "game/story_van.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"
#include "engine/gfx/texture.h"
#include "engine/tween.h"
#include "engine/ui/translation.h"

namespace pexo {

namespace {

constexpr const char* SIGN_FONT = "assets/fonts/LilitaOne-Regular.ttf";
constexpr Color SIGN_COL{0.93f, 0.18f, 0.55f}, SIGN_OUTLINE_COL{1.0f, 0.86f, 0.95f};
constexpr int SIGN_OUTLINE = 4;
// Negative, so the lines sit closer together than the font's own height.
constexpr float SIGN_LINE_GAP = -6.0f;
// The sign's label inside the panel: inset at the sides, below its top, narrower and lower.
constexpr float SIGN_INSET_X = 4.0f, SIGN_INSET_Y = 2.0f, SIGN_SHRINK_W = 8.0f, SIGN_SHRINK_H = 4.0f;

constexpr float LIFTED_ABOVE = 12.0f;
constexpr float SPIN_SETTLE = 1.5f;
constexpr float TILT_PER_ACC = 0.000045f, TILT_MAX = 0.05f;
// These values leave the spring underdamped, at about 0.42 of critical damping, so the body swings
// past its target a little before it settles.
constexpr float SPRING_K = 170.0f, SPRING_DAMP = 11.0f;
constexpr float IDLE_BELOW = 5.0f, IDLE_RATE = 31.0f, IDLE_AMP = 0.6f;
constexpr float HANG_DOWN = 4.0f, HANG_RATE = 10.0f;

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The sign text fitted into its label: the largest size from SIGN_MAX down whose words all fit
// the width and whose greedy lines fit the height; SIGN_MIN when none does.
class VanSign : public Node {
public:
    VanSign() : Node("Sign") {}
    Rect2 box;
    int size = StoryStage::Van::SIGN_MAX;
    std::vector<std::string> lines;
    std::string fitted;

    void refit() {
        const std::string text = Translation::tr(StoryStage::Van::SIGN);
        // process() calls this every frame, so unchanged text has to return early. Empty lines let
        // it try again.
        if (text == fitted && !lines.empty()) return;
        fitted = text;
        const std::vector<std::string> words = words_of(text);
        // The break at SIGN_MIN matters: without it the loop would end with size one below the
        // minimum.
        for (size = StoryStage::Van::SIGN_MAX; size >= StoryStage::Van::SIGN_MIN; --size) {
            if (_wrap(words) || size == StoryStage::Van::SIGN_MIN) break;
        }
    }

    void process(float) override { refit(); }

    void draw(Canvas& canvas) override {
        auto fill = Font::get(SIGN_FONT, size);
        auto outline = Font::get(SIGN_FONT, size, SIGN_OUTLINE);
        if (!fill || !outline) return;
        const float lh = fill->height() + SIGN_LINE_GAP;
        // The last line adds its full height without the gap. The max keeps the unsigned
        // subtraction from wrapping round when there are no lines.
        const float total = fill->height() + lh * float(std::max<size_t>(lines.size(), 1) - 1);
        canvas.push_clip_rect(box);
        float y = box.pos.y + (box.size.y - total) * 0.5f;
        for (const std::string& l : lines) {
            const float w = fill->line_width(l);
            canvas.draw_string_outlined(*fill, *outline, {box.pos.x + (box.size.x - w) * 0.5f, y}, l,
                                        SIGN_COL, SIGN_OUTLINE_COL);
            y += lh;
        }
        canvas.pop_clip_rect();
    }

private:
    // Greedy lines at this size; false when a word is too wide or the lines too tall.
    bool _wrap(const std::vector<std::string>& words) {
        lines.clear();
        auto font = Font::get(SIGN_FONT, size);
        // A missing font counts as a fit, which ends the search at once with no lines; draw() then
        // returns early as well.
        if (!font) return true;
        for (const std::string& w : words) {
            if (font->line_width(w) > box.size.x) return false;
            if (!lines.empty() && font->line_width(lines.back() + " " + w) <= box.size.x)
                lines.back() += " " + w;
            else
                lines.push_back(w);
        }
        const float n = float(lines.size());
        // Two lines of a font 20 high take 40 - 6 = 34, within the box's 47.7.
        return n * font->height() + SIGN_LINE_GAP * (n - 1) <= box.size.y;
    }
};

} // namespace

StoryStage::Van::Van() : Node("Van") {
    auto tex = Texture::load(PICTURE);
    body_ = add<Node>("Body");
    auto* pic = body_->add<Sprite>(tex, "Picture");
    pic->centered = false;
    // Puts the van's origin at the middle of its bottom edge, with the picture reaching SINK below
    // it.
    pic->offset = {-SIZE.x * 0.5f, -SIZE.y + SINK};
    auto* sign = body_->add<VanSign>();
    sign->box = {{PANEL.pos.x + SIGN_INSET_X, PANEL.pos.y + SIGN_INSET_Y + SINK},
                 {PANEL.size.x - SIGN_SHRINK_W, PANEL.size.y - SIGN_SHRINK_H}};
    sign_ = sign;
    for (int i = 0; i < 2; ++i) {
        // The wheels hang on the van itself, not on the body, so tilt and bob leave them on the
        // ground.
        wheels_[i] = add<Sprite>(Texture::load(WHEEL_PICTURE), "Wheel");
        wheels_[i]->position = WHEELS[i] + Vec2{0, SINK};
    }
    scale = {SCALE, SCALE};
}

void StoryStage::Van::ready() {
    floor_y = position.y;
    // Without this the first frame would read the placing of the van as a huge speed.
    last_pos_ = position;
    static_cast<VanSign*>(sign_)->refit();
}

int StoryStage::Van::sign_size() const {
    return static_cast<const VanSign*>(sign_)->size;
}

const std::string& StoryStage::Van::sign_text() const {
    return static_cast<const VanSign*>(sign_)->fitted;
}

void StoryStage::Van::drive_in(float x0, float dur) {
    // Ends a drive still running first; two tweens would fight over position.x.
    park();
    const float to = position.x;
    position.x = x0;
    // The jump itself is no movement: the springs and wheels start from rest.
    last_pos_ = position;
    last_vel_ = 0.0f;
    Tween& tw = create_tween();
    tw.tween_method<float>(
        [this, x0, to](float t) {
            // Quartic ease-out: at half the time u is 0.5 and the van has covered 1 - 0.0625,
            // about 94 % of the way.
            const float u = 1.0f - t;
            position.x = x0 + (to - x0) * (1.0f - u * u * u * u);
        },
        0.0f, 1.0f, dur);
    drive_ = tw.handle();
}

void StoryStage::Van::park() {
    if (Tween* t = drive_.get()) t->kill();
}

void StoryStage::Van::process(float dt) {
    // The springs divide by dt: a frame without time (paused clock) changes nothing.
    if (dt <= 0.0f) return;
    clock_ += dt;
    const Vec2 d = position - last_pos_;
    last_pos_ = position;
    // y grows downwards, so a lifted van has the smaller y.
    const bool lifted = floor_y - position.y > LIFTED_ABOVE;
    const float vel = d.x / dt;
    const float acc = (vel - last_vel_) / dt;
    last_vel_ = vel;

    // wheels roll with the van, or spin down in the air
    if (lifted)
        spin_ *= std::exp(-SPIN_SETTLE * dt);
    else
        spin_ = d.x / (WHEEL_R * SCALE) / dt;
    // spin_ is in radians per second: 198 units a second over a drawn radius of 22 * 0.9 = 19.8
    // gives 10.
    for (Sprite* w : wheels_)
        w->rotation += spin_ * dt;

    // springs
    const float target = lifted ? 0.0f : std::clamp(-acc * TILT_PER_ACC, -TILT_MAX, TILT_MAX);
    // The speed is updated before the tilt that uses it, which keeps this spring steadier than the
    // reverse order would.
    tilt_vel_ += (-(tilt_ - target) * SPRING_K - tilt_vel_ * SPRING_DAMP) * dt;
    tilt_ += tilt_vel_ * dt;
    body_->rotation = tilt_;

    // idling engine
    body_->position.y =
        !lifted && std::abs(vel) < IDLE_BELOW ? std::sin(IDLE_RATE * clock_) * IDLE_AMP : 0.0f;

    // hanging wheels
    hang_ += ((lifted ? HANG_DOWN : 0.0f) - hang_) * (1.0f - std::exp(-HANG_RATE * dt));
    // Set from the resting height each frame, not added up, so the wheels return exactly.
    for (int i = 0; i < 2; ++i)
        wheels_[i]->position.y = WHEELS[i].y + SINK + hang_;
}

} // namespace pexo
