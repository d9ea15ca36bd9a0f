/*
 * Runs a timed basketball round: a swipe or the keys give a velocity, throw_ball turns it into a
 * Ball, and step flies the balls, judges them and ends the round. Collisions, net and drawing all
 * take the hoop's place from rim() and the floor from floor_y(), so what is seen and what is hit
 * move together when the hoop swings. _scored and _missed keep the combo and, through timers that
 * step counts down, drive the poses and remarks of the draw methods.
 */
#include "minigames/basket_game.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/input_manager.h"
#include "core/loc.h"
#include "core/text_format.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/random.h"
#include "engine/ui/label.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {

constexpr float DEG = PI / 180.0f;

// Court and people.
constexpr float FLOOR = 0.9f, HAND_X = 0.17f, HAND_DX = 30, HAND_UP = 150;
constexpr float RIM_X = 0.72f, RIM_Y = 0.44f;
constexpr Vec2 IDLE_RIM{1150, 290};
// How far from the rim's middle the ball's centre may cross and still score: 4 px short of the
// inner edge of the rim's end on either side.
constexpr float SCORE_REACH = BasketGame::RIM_HALF - BasketGame::RIM_R - 4;
constexpr float HOOP_PIC_H = 1440;
// The HOOP_ARM, HOOP_BOARD and HOOP_POLE values are points in the hoop picture, counted at a
// picture height of HOOP_PIC_H; hoop_place gives the scale and origin that bring them onto the
// court. A new picture needs new values here, or the ball bounces off empty air.
constexpr Vec2 HOOP_ARM{1, 572};
constexpr float HOOP_BOARD_X = 215, HOOP_BOARD_Y0 = 22, HOOP_BOARD_Y1 = 462, HOOP_POLE_X = 331;
constexpr float HOOP_FOOT_BELOW = 8;
constexpr float HOOP_SWING = 150, HOOP_RATE = 1.15f;

// Collisions: radius of the obstacle and its bounce factor.
struct Obstacle {
    float r, e;
};
constexpr Obstacle RIM_END{BasketGame::RIM_R, 0.55f};
constexpr Obstacle BOARD{6, 0.6f};
constexpr Obstacle ARM{8, 0.4f};
constexpr Obstacle POLE{4, 0.4f};
constexpr float ARM_FROM = 51;
// LOUD_CONTACT is negative because it is compared with the speed along the contact normal, which
// is below zero while the ball moves towards the obstacle.
constexpr float CONTACT_DAMP = 0.92f, LOUD_CONTACT = -60;
constexpr float FLOOR_BOUNCE = 0.55f, FLOOR_FRICTION = 0.8f, FLOOR_STILL = 90, FLOOR_LOUD = 120;
constexpr float NET_PUSH = 25;
constexpr float GONE_OUTSIDE = 60, GONE_REST = 0.7f, GONE_AGE = 6;
constexpr int SUBSTEPS = 3;

// Scoring and effects.
constexpr int SWISH_POINTS = 3, BASKET_POINTS = 2, MAX_BONUS = 3, RUN_REMARKS_FROM = 3;
constexpr float POP_LIFE = 1.1f, POP_RISE = 50, REMARK_TIME = 2.0f;
constexpr float THROW_POSE = 0.35f, CHEER_TIME = 0.8f, CROWD_FALL = 2.5f;
constexpr float NET_DROP = 10;
constexpr int SWISH_CONFETTI = 80;
constexpr float SWISH_CONFETTI_SPEED = 760, SWISH_CONFETTI_BELOW = 30;
constexpr float POP_ABOVE = 70, COMBO_POP_ABOVE = 120;
constexpr Vec2 RUN_OVER_AT{60, -150};
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color RUN_OVER{0.8f, 0.8f, 0.9f};
constexpr Color RED{1, 0.35f, 0.3f};
constexpr Color GREEN{0.4f, 1, 0.5f};
constexpr float RED_BELOW = 10;

// Keys.
constexpr float ANGLE_STEP = 2, ANGLE_MAX = 80, ANGLE_MIN = 25;
constexpr float POWER_STEP = 0.02f, POWER_MAX = 1.0f, POWER_MIN = 0.3f;

// Swipes.
constexpr float DRAG_TAKEN = 20, QUIT_SLOP = 10, PILL_BAR_H = 90;

// Net.
constexpr float NET_PULL = 36, NET_GRAVITY = 1800, NET_KEEP = 0.9f;
constexpr int NET_PASSES = 3;
constexpr float NET_BOTTOM_NARROW = 0.55f;

// Drawing.
constexpr float BG_CUT_W = 900;
constexpr Color BG_TINT{0.9f, 0.88f, 0.95f};
// Where the court's back line lies in the park picture, and the drawn court under it.
constexpr float BACK_ROW = 430;
constexpr Color COURT{0.78f, 0.47f, 0.33f};
constexpr Color COURT_DARK{0.62f, 0.34f, 0.24f};
constexpr Color COURT_LINE{1, 0.96f, 0.9f, 0.85f};
constexpr const char* CROWD[8] = {
    "assets/props/npc_kid.png",    "assets/npc/dj.png",          "assets/props/npc_baker.png",
    "assets/npc/kiteboy.png",      "assets/props/npc_corgi.png", "assets/npc/sandgirl.png",
    "assets/props/npc_fisher.png", "assets/npc/gardener.png",
};
// Index of the small animal in CROWD, which is drawn at its own height; it has to follow when the
// list is reordered.
constexpr int CORGI = 4;
constexpr const char *BG_PIC = "assets/bg/park.png", *BALL_PIC = "assets/props/basketball.png",
                     *HOOP_PIC = "assets/props/hoop_side.png";
constexpr const char* PEXO_PICS[4] = {"assets/chars/orig/idle0.png", "assets/chars/orig/idle1.png",
                                      "assets/chars/orig/jump.png", "assets/chars/orig/cheer.png"};
constexpr const char* CHAOS_PICS[5] = {"assets/chars/chaos/idle0.png", "assets/chars/chaos/idle1.png",
                                       "assets/chars/chaos/special.png", "assets/chars/chaos/run0.png",
                                       "assets/chars/chaos/run2.png"};
constexpr float CROWD_H = 120, CORGI_H = 62, CROWD_SHOWN = 0.9f, CROWD_SLOT0 = 0.04f, CROWD_SLOT = 0.075f;
constexpr float CROWD_X0 = 0.44f, CROWD_SPREAD = 0.75f, CROWD_BELOW = 4, CROWD_HOP = 26;
constexpr Color RIM_BACK{0.75f, 0.25f, 0.08f};
constexpr Color RIM_FRONT{1, 0.45f, 0.15f};
constexpr Color RIM_DOT{1, 0.5f, 0.2f};
// The rim is seen from a little above: its ring is flattened to this height.
constexpr float RIM_DEPTH = 0.26f;
constexpr float PEXO_UP = 40, PEXO_H = 190, PEXO_JUMP_UP = 14, PEXO_FPS = 2.5f;
constexpr float CHAOS_X = 0.4f, CHAOS_UP = 46, CHAOS_H = 165, CHAOS_FPS = 2, CHAOS_RUN_FPS = 10,
                CHAOS_BOB = 18;
constexpr Color BUBBLE_EDGE{0.7f, 0.4f, 1};
constexpr Color REMARK_INK{0.3f, 0.05f, 0.4f};
constexpr float BUBBLE_H = 52, BUBBLE_PAD = 36, BUBBLE_ABOVE = 78, BUBBLE_TIP_BELOW = 4;
constexpr float REMARK_X = 18, REMARK_Y = 34;
constexpr int REMARK_SIZE = 24;
constexpr int PATH_DOTS = 14;
constexpr float PATH_STEP = 0.04f;
constexpr Color DOT_OUT{0.25f, 0.02f, 0.3f};
constexpr Color DOT_IN{1, 0.95f, 0.5f};
constexpr Color DRAG_LINE{1, 0.45f, 0.85f, 0.6f};
constexpr float DRAG_LINE_W = 5, DRAG_KNOB = 14;
constexpr Vec2 POWER_AT{-70, 40};
constexpr Vec2 POWER_SIZE{140, 14};
constexpr const char* HINT = "Wischen zum Werfen ➚";
constexpr float HINT_BELOW = 34;
constexpr int HINT_SIZE = 22;
constexpr float BALL_SPIN = 9;
constexpr int POP_SIZE = 40;
constexpr const char* BANNER = "2. Halbzeit – der Korb bewegt sich!";
constexpr Vec2 BANNER_AT{0.36f, 0.58f};
constexpr int BANNER_SIZE = 36;
constexpr float BANNER_TIME = 2;

void play(const char* sound, float var = 0.05f) {
    if (AudioManager* am = AudioManager::get()) am->play(sound, var);
}

std::shared_ptr<Texture> pic(const std::string& path) {
    return Texture::load(path);
}

std::string fill(const char* format, std::initializer_list<FormatArg> args) {
    return TextFormat::fill(Loc::t(format), args);
}

// Half of the rim's ring from angle a to b (y down), flattened by the view from above.
std::vector<Vec2> rim_arc(Vec2 c, float a, float b) {
    constexpr int N = 20;
    std::vector<Vec2> pts;
    for (int i = 0; i <= N; ++i) {
        float k = a + (b - a) * static_cast<float>(i) / N;
        pts.push_back(
            c + Vec2{std::cos(k) * BasketGame::RIM_HALF, std::sin(k) * BasketGame::RIM_HALF * RIM_DEPTH});
    }
    return pts;
}

// The factor k is the place along the segment, held to 0..1 so that points beyond an end get that
// end. For a (0, 0), b (10, 0) and p (14, 3) it is 1.4, becomes 1, and the result is (10, 0). A
// segment without length gives a, which avoids dividing by zero.
Vec2 closest_on_segment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float l2 = ab.length_squared();
    if (l2 <= 0) return a;
    float k = std::clamp((p - a).dot(ab) / l2, 0.0f, 1.0f);
    return a + ab * k;
}

} // namespace

BasketGame::BasketGame() : MinigamePanel(ID) {
    Rng& rng = Rng::shared();
    // Each spectator gets a phase of its own, so the crowd does not hop in step; the phase also
    // decides which way the picture faces.
    for (float& ph : crowd_phase_)
        ph = rng.randf_range(0, 2 * PI);
}

BasketGame::~BasketGame() = default;

// Names the same picture lists that ready() loads from, so a picture added to one of these arrays
// appears here by itself, while a new single picture has to be added by hand.
std::vector<std::string> BasketGame::pictures() {
    std::vector<std::string> out{BG_PIC, BALL_PIC, HOOP_PIC};
    out.insert(out.end(), std::begin(CROWD), std::end(CROWD));
    out.insert(out.end(), std::begin(PEXO_PICS), std::end(PEXO_PICS));
    out.insert(out.end(), std::begin(CHAOS_PICS), std::end(CHAOS_PICS));
    return out;
}

void BasketGame::ready() {
    MinigamePanel::ready();
    theme = UITheme::make();
    pills_ = MgKit::top_bar(*this, 3);
    quit_ = MgKit::quit_button(*this, [this] { abort(); });
    bg_ = pic(BG_PIC);
    ball_ = pic(BALL_PIC);
    hoop_ = pic(HOOP_PIC);
    for (size_t i = 0; i < crowd_.size(); ++i)
        crowd_[i] = pic(CROWD[i]);
    // The indices follow the order of PEXO_PICS and CHAOS_PICS; reordering those arrays swaps
    // poses.
    pexo_idle_[0] = pic(PEXO_PICS[0]);
    pexo_idle_[1] = pic(PEXO_PICS[1]);
    pexo_jump_ = pic(PEXO_PICS[2]);
    pexo_cheer_ = pic(PEXO_PICS[3]);
    chaos_idle_[0] = pic(CHAOS_PICS[0]);
    chaos_idle_[1] = pic(CHAOS_PICS[1]);
    chaos_special_ = pic(CHAOS_PICS[2]);
    chaos_run_[0] = pic(CHAOS_PICS[3]);
    chaos_run_[1] = pic(CHAOS_PICS[4]);
    _pills();
}

// ---- geometry ----

Vec2 BasketGame::_size() const {
    return get_size();
}

// Scale of the court against a height of 720: 1080 gives 1.5, and anything below 432 stays at 0.6.
// Before the panel has a size it is 1, so speeds and gravity do not become zero.
float BasketGame::sc() const {
    float h = _size().y;
    return h > 0 ? std::max(0.6f, h / 720.0f) : 1.0f;
}

float BasketGame::floor_y() const {
    return FLOOR * _size().y;
}

Vec2 BasketGame::hand() const {
    return {HAND_X * _size().x + HAND_DX, floor_y() - HAND_UP * sc()};
}

Vec2 BasketGame::rim() const {
    Vec2 s = _size();
    // Without a height the fractions would put the rim in the corner, so a fixed place stands in
    // until the panel is laid out.
    if (s.y <= 0) return IDLE_RIM + Vec2{hoop_dx, 0};
    return {RIM_X * s.x + hoop_dx, RIM_Y * s.y};
}

namespace {
struct HoopPlace {
    Vec2 origin;
    float hs;
};
// Scales the hoop picture so that its arm row lies at the rim's height and its bottom edge 8 px
// below the floor, then places it with the arm point at the rim's right end. At a height of 720
// the rim is at 316.8 and the floor at 648, so the scale is 339.2 / 868, about 0.39. The rim has
// to lie above the floor, or the scale turns negative.
HoopPlace hoop_place(Vec2 rim, float floor) {
    float hs = (floor + HOOP_FOOT_BELOW - rim.y) / (HOOP_PIC_H - HOOP_ARM.y);
    Vec2 origin = rim + Vec2{BasketGame::RIM_HALF + BasketGame::RIM_R, 0} - HOOP_ARM * hs;
    return {origin, hs};
}
} // namespace

float BasketGame::board_x() const {
    HoopPlace h = hoop_place(rim(), floor_y());
    return h.origin.x + HOOP_BOARD_X * h.hs;
}
float BasketGame::board_top() const {
    HoopPlace h = hoop_place(rim(), floor_y());
    return h.origin.y + HOOP_BOARD_Y0 * h.hs;
}
float BasketGame::board_bottom() const {
    HoopPlace h = hoop_place(rim(), floor_y());
    return h.origin.y + HOOP_BOARD_Y1 * h.hs;
}
float BasketGame::pole_x() const {
    HoopPlace h = hoop_place(rim(), floor_y());
    return h.origin.x + HOOP_POLE_X * h.hs;
}

// Where a knot hangs when the net is still. The strands start evenly spread over the whole rim and
// run straight to a lower end 0.55 times as wide, so strand 0 goes from RIM_HALF left of the
// middle to 0.55 of that. Strands and knots must each number more than one, since both counts less
// one are divisors.
Vec2 BasketGame::knot_rest(int strand, int knot) const {
    Vec2 c = rim();
    float s = static_cast<float>(strand);
    float top = c.x - RIM_HALF + 2 * RIM_HALF / (STRANDS - 1) * s;
    float w = 2 * RIM_HALF * NET_BOTTOM_NARROW;
    float bottom = c.x - w / 2 + w / (STRANDS - 1) * s;
    return {lerpf(top, bottom, static_cast<float>(knot) / (KNOTS - 1)),
            c.y + KNOT_GAP * static_cast<float>(knot)};
}

// ---- the round ----

void BasketGame::start(int goal_v) {
    goal = goal_v;
    score_ = 0;
    time_left = TIME;
    t = 0;
    balls.clear();
    throws = baskets = swishes = combo = best_combo = 0;
    cool = 0;
    confetti.clear();
    pops.clear();
    // A negative mark means the first half; step stores the round time here when the hoop starts
    // to swing.
    half_mark = -1;
    hoop_dx = 0;
    drag_ = {};
    _begin_round();
    _say(CHAOS_START, "idle");
    _pills();
}

// Ends a running round with the points made so far, using the same record as a round that ran out
// of time; without a running round it does nothing.
void BasketGame::abort() {
    if (running()) _end_round(result_record());
}

Json BasketGame::result_record() const {
    Json r = Json::object();
    r["score"] = score_;
    r["won"] = score_ >= goal;
    r["throws"] = throws;
    r["baskets"] = baskets;
    r["swishes"] = swishes;
    r["best_combo"] = best_combo;
    return r;
}

// Scales the swipe to a speed and shortens one that is too fast without turning it: at twice the
// top speed both components are halved. The top speed and gravity both grow with sc(), so the
// reach of a full throw grows with the court as well.
Vec2 BasketGame::swipe_velocity(Vec2 a, Vec2 b) const {
    Vec2 v = (b - a) * K;
    float top = VMAX * sc();
    float l = v.length();
    return l > top ? v * (top / l) : v;
}

Vec2 BasketGame::key_velocity() const {
    float a = key_angle * DEG;
    // The sine is negated because y points down: 60 degrees at full power gives 0.5 to the right
    // and 0.87 up, times the top speed.
    return Vec2{std::cos(a), -std::sin(a)} * (VMAX * sc() * key_power);
}

// Accepts a throw that goes up and to the right, is fast enough and comes after the cooldown. A
// refused one changes nothing and is not counted in throws.
bool BasketGame::throw_ball(Vec2 v) {
    if (!running() || cool > 0 || v.length() < MIN_SPEED || v.x <= 0 || v.y >= 0) return false;
    Ball b;
    b.p = hand();
    b.v = v;
    balls.push_back(b);
    ++throws;
    cool = COOLDOWN;
    throw_pose_ = THROW_POSE;
    play("jump");
    return true;
}

void BasketGame::_say(const char* line, const char* pose) {
    remark = line;
    remark_pose = pose;
    remark_t = REMARK_TIME;
}

void BasketGame::process(float dt) {
    MinigamePanel::process(dt);
    _keys();
    step(dt);
}

void BasketGame::_keys() {
    InputManager* in = InputManager::get();
    if (!in || !running() || !is_visible_in_tree()) return;
    // Left steepens the throw and right flattens it, 2 degrees a press within 25 to 80.
    if (in->just("move_left")) key_angle = std::min(ANGLE_MAX, key_angle + ANGLE_STEP);
    if (in->just("move_right")) key_angle = std::max(ANGLE_MIN, key_angle - ANGLE_STEP);
    bool up = in->just("ui_up");
    if (up) key_power = std::min(POWER_MAX, key_power + POWER_STEP);
    if (in->just("ui_down")) key_power = std::max(POWER_MIN, key_power - POWER_STEP);
    // The up arrow is a jump key too: raising the power must not throw.
    bool fire = in->just("action") || (in->just("jump") && !up);
    if (!fire) return;
    // A finger of -99 means that no drag is going on; during a drag the key throws along the swipe
    // as it stands instead of the key aim.
    throw_ball(drag_.finger != -99 ? swipe_velocity(drag_.start, drag_.cur) : key_velocity());
}

void BasketGame::step(float dt_in) {
    // A long frame is cut short, so a ball cannot leap through the rim or the board. The round
    // clock uses the cut step too, so a stall does not eat playing time.
    float dt = std::min(dt_in, MAX_STEP);
    // Effects and the net run on after the round, until the panel is freed.
    for (Pop& p : pops) {
        p.life -= dt;
        p.p.y -= POP_RISE * dt;
    }
    std::erase_if(pops, [](const Pop& p) { return p.life <= 0; });
    MgKit::confetti_step(confetti, dt);
    _net_step(dt);
    if (!running()) return;

    t += dt;
    cool = std::max(0.0f, cool - dt);
    remark_t = std::max(0.0f, remark_t - dt);
    throw_pose_ = std::max(0.0f, throw_pose_ - dt);
    cheer_ = std::max(0.0f, cheer_ - dt);
    jump_ = std::max(0.0f, jump_ - CROWD_FALL * dt);
    time_left -= dt;

    // second half: the hoop swings
    if (half_mark < 0 && time_left <= HALF_TIME) {
        half_mark = t;
        _say(CHAOS_HALF, "special");
        play("robot");
    }
    // The sine counts from the mark, so the hoop leaves its place without a jump and moves left
    // first: after about 1.37 s it is the full 150 px over. It is set before the balls move, so
    // they meet the hoop where it will be drawn.
    if (half_mark >= 0) hoop_dx = -HOOP_SWING * std::sin(HOOP_RATE * (t - half_mark));

    float w = _size().x;
    for (Ball& b : balls) {
        for (int i = 0; i < SUBSTEPS; ++i)
            _substep(b, dt / SUBSTEPS);
        b.age += dt;
    }
    int misses = 0;
    // A ball is gone once it is past a side, has rested for 0.7 s or is older than 6 s; the top
    // edge does not count, since a high ball comes down again. Only balls that never scored are
    // misses, and they are counted here and handled after the list has been cleaned up.
    std::erase_if(balls, [&](const Ball& b) {
        bool gone =
            b.p.x < -GONE_OUTSIDE || b.p.x > w + GONE_OUTSIDE || b.rest > GONE_REST || b.age > GONE_AGE;
        if (gone && !b.scored) ++misses;
        return gone;
    });
    for (int i = 0; i < misses; ++i)
        _missed();

    // Checked after the balls have moved, so a basket made in the last step still counts, while
    // balls still in the air do not.
    if (time_left <= 0) _end_round(result_record());
    _pills();
}

// Moves one ball by a part of the frame: gravity, flight, basket test, obstacles, floor, net. The
// basket test comes before the contacts because it needs the straight path from old to the new
// place, which a contact would bend.
void BasketGame::_substep(Ball& b, float h) {
    float g = G * sc();
    Vec2 old = b.p;
    b.v.y += g * h;
    b.p = b.p + b.v * h;

    Vec2 c = rim();
    // basket: falling through the rim's height between its ends
    if (!b.scored && b.v.y > 0 && old.y < c.y && b.p.y >= c.y) {
        float k = (c.y - old.y) / (b.p.y - old.y);
        float x = old.x + (b.p.x - old.x) * k;
        if (std::fabs(x - c.x) < SCORE_REACH) _scored(b);
    }

    _contact(b, c - Vec2{RIM_HALF, 0}, RIM_END.r, RIM_END.e);
    _contact(b, c + Vec2{RIM_HALF, 0}, RIM_END.r, RIM_END.e);
    float bx = board_x();
    _segment(b, {bx, board_top()}, {bx, board_bottom()}, BOARD.r, BOARD.e);
    float px = pole_x();
    // The arm begins 51 px right of the rim's middle and runs level to the pole, which goes from
    // there down to the floor.
    _segment(b, c + Vec2{ARM_FROM, 0}, {px, c.y}, ARM.r, ARM.e);
    float fl = floor_y();
    _segment(b, {px, c.y}, {px, fl}, POLE.r, POLE.e);

    // floor
    if (b.p.y + R > fl) {
        b.p.y = fl - R;
        if (b.v.y > FLOOR_LOUD) play("land", 0.15f);
        // A ball landing at 200 is loud and leaves at 110; its next landing is quiet and would
        // leave at about 60, which is under 90, so it stops. Gravity presses it into the floor
        // again in every later substep, which is how rest adds up until step removes the ball.
        b.v.y = -FLOOR_BOUNCE * b.v.y;
        b.v.x *= FLOOR_FRICTION;
        if (std::fabs(b.v.y) < FLOOR_STILL) {
            b.v.y = 0;
            b.rest += h;
        }
    }

    // Pushes knots out of the ball to 25 px from its centre. Knot 0 is left out because it hangs
    // on the rim. prev stays as it was, so _net_step reads the push as speed and the net swings
    // on.
    for (auto& strand : net)
        for (int i = 1; i < KNOTS; ++i) {
            Vec2 d = strand[static_cast<size_t>(i)].p - b.p;
            float l = d.length();
            if (l < NET_PUSH && l > 0) strand[static_cast<size_t>(i)].p = b.p + d * (NET_PUSH / l);
        }
}

// Lifts the ball out of a round obstacle and turns back the part of its speed that points inwards.
// With e 0.55 and 200 inwards it leaves at 110, and the damping makes that 101.2. A ball already
// moving away keeps its speed, or it would be pulled back in. When both centres coincide there is
// no direction to push, so nothing happens.
void BasketGame::_contact(Ball& b, Vec2 c, float r, float e) {
    Vec2 d = b.p - c;
    float dist = d.length();
    float reach = R + r;
    if (dist >= reach || dist <= 0) return;
    Vec2 n = d * (1.0f / dist);
    b.p = c + n * reach;
    float vn = b.v.dot(n);
    if (vn < 0) {
        b.v = b.v - n * ((1 + e) * vn);
        b.v = b.v * CONTACT_DAMP;
    }
    // vn still holds the speed before the bounce. A first touch is always heard, later ones only
    // above 60, which keeps a rolling ball from rattling.
    if (!b.touched || vn < LOUD_CONTACT) play("stomp", 0.2f);
    // Any contact with rim, board, arm or pole before the crossing costs the swish; the floor does
    // not set this.
    b.touched = true;
}

// Treats a bar as a circle at its point nearest to the ball, which gives it round ends.
void BasketGame::_segment(Ball& b, Vec2 a, Vec2 z, float r, float e) {
    _contact(b, closest_on_segment(b.p, a, z), r, e);
}

void BasketGame::_scored(Ball& b) {
    b.scored = true;
    ++baskets;
    ++combo;
    best_combo = std::max(best_combo, combo);
    bool swish = !b.touched;
    int points = swish ? SWISH_POINTS : BASKET_POINTS;
    // The first basket of a run brings no bonus, the second 1, and from the fourth on it stays at
    // 3. A clean third basket in a row gives 3 + 2 = 5 points, one off the rim 2 + 2 = 4.
    int bonus = std::min(combo - 1, MAX_BONUS);
    score_ += points + bonus;
    Vec2 c = rim();
    if (swish) {
        ++swishes;
        MgKit::confetti_burst(confetti, c + Vec2{0, SWISH_CONFETTI_BELOW}, SWISH_CONFETTI,
                              SWISH_CONFETTI_SPEED);
        pops.push_back({c - Vec2{0, POP_ABOVE}, fill("SWISH! +%d", {points + bonus}), MgKit::GOLD, POP_LIFE});
        // The counters walk through the remarks in turn; the divisors here and in _missed must not
        // exceed the lengths of the CHAOS arrays.
        _say(CHAOS_SWISH[static_cast<size_t>(swishes % 3)], "special");
        play("cheer");
    } else {
        pops.push_back({c - Vec2{0, POP_ABOVE}, fill("Korb! +%d", {points + bonus}), WHITE, POP_LIFE});
        if (combo < RUN_REMARKS_FROM)
            _say(CHAOS_HIT[static_cast<size_t>(baskets % 3)], "idle");
        else
            _say(CHAOS_COMBO[static_cast<size_t>(combo % 2)], "run");
        play("coin");
    }
    if (bonus > 0)
        pops.push_back({c - Vec2{0, COMBO_POP_ABOVE}, fill("Combo x%d", {combo}), MgKit::PINK, POP_LIFE});
    cheer_ = CHEER_TIME;
    // Full hop height for the crowd; step takes off 2.5 a second, so it is over after 0.4 s.
    jump_ = 1;
    // Moves the knots without their prev, so the tug downwards also gives the net speed.
    for (auto& strand : net)
        for (int i = 2; i < KNOTS; ++i)
            strand[static_cast<size_t>(i)].p.y += NET_DROP;
}

void BasketGame::_missed() {
    // A single basket is not yet a run, so its end is not announced.
    if (combo >= 2) pops.push_back({hand() + RUN_OVER_AT, Loc::t("Serie vorbei"), RUN_OVER, POP_LIFE});
    combo = 0;
    _say(CHAOS_MISS[static_cast<size_t>(throws % 4)], "idle");
}

// Moves the net by Verlet steps: a knot's speed is the way from prev to p, of which 0.9 is kept,
// and a pull draws it sideways to its rest place. Until the panel has a height the net is laid
// afresh on each call, because rest places taken from the idle rim would be wrong later.
void BasketGame::_net_step(float dt) {
    if (!net_laid_) {
        for (int s = 0; s < STRANDS; ++s)
            for (int i = 0; i < KNOTS; ++i) {
                Vec2 p = knot_rest(s, i);
                net[static_cast<size_t>(s)][static_cast<size_t>(i)] = {p, p};
            }
        net_laid_ = _size().y > 0;
    }
    for (int s = 0; s < STRANDS; ++s) {
        auto& strand = net[static_cast<size_t>(s)];
        // The top knot is tied to the rim, and setting prev along with it leaves no speed behind;
        // this is how a swinging hoop drags the net.
        strand[0].p = strand[0].prev = knot_rest(s, 0);
        for (int i = 1; i < KNOTS; ++i) {
            Knot& k = strand[static_cast<size_t>(i)];
            Vec2 a{NET_PULL * (knot_rest(s, i).x - k.p.x), NET_GRAVITY};
            Vec2 next = k.p + (k.p - k.prev) * NET_KEEP + a * (dt * dt);
            k.prev = k.p;
            k.p = next;
        }
        // Goes from the tied knot down and moves just the lower one of each pair, so gaps already
        // set stay at KNOT_GAP. Knots lying on each other have no direction, so the lower one is
        // hung straight below.
        for (int pass = 0; pass < NET_PASSES; ++pass)
            for (int i = 1; i < KNOTS; ++i) {
                Vec2 up = strand[static_cast<size_t>(i - 1)].p;
                Vec2 d = strand[static_cast<size_t>(i)].p - up;
                float l = d.length();
                strand[static_cast<size_t>(i)].p = l > 0 ? up + d * (KNOT_GAP / l) : up + Vec2{0, KNOT_GAP};
            }
    }
}

void BasketGame::_pills() {
    if (pills_.size() < 3) return;
    // Rounded up, so the last second reads 1 and 0 appears once time is out; the max hides the
    // small negative rest of the last step.
    int secs = std::max(0, static_cast<int>(std::ceil(time_left)));
    pills_[0]->set_text(fill("Zeit %d s", {secs}));
    MgKit::pill_color(*pills_[0], time_left < RED_BELOW ? RED : MgKit::PINK);
    pills_[1]->set_text(fill("★ %d / %d", {score_, goal}));
    MgKit::pill_color(*pills_[1], score_ >= goal ? GREEN : MgKit::PINK);
    pills_[2]->set_text(combo >= 2 ? fill("Combo x%d", {combo}) : Loc::t("Combo –"));
}

// ---- pointer ----

bool BasketGame::_near_quit(Vec2 p) const {
    if (!quit_) return false;
    return quit_->get_rect().grown(QUIT_SLOP).has_point(p);
}

void BasketGame::gui_input(UiEvent& e) {
    if (!running() || !is_visible_in_tree()) return;
    bool touch = e.type == UiEvent::Type::Touch || e.type == UiEvent::Type::TouchDrag;
    bool mouse = (e.type == UiEvent::Type::MouseButton && e.button == UiEvent::LEFT) ||
                 e.type == UiEvent::Type::MouseMotion;
    // Mouse events marked as emulated are dropped, so a touch is handled as a touch and not a
    // second time as a mouse.
    if ((!touch && !mouse) || (mouse && e.emulated)) return;
    int finger = e.pointer_id();
    Vec2 p = e.pos;
    bool press = (e.type == UiEvent::Type::Touch || e.type == UiEvent::Type::MouseButton) && e.pressed;
    bool lift = (e.type == UiEvent::Type::Touch || e.type == UiEvent::Type::MouseButton) && !e.pressed;
    if (press) {
        // A new press takes over from a drag that has moved 20 px or less, but a real swipe keeps
        // its finger. Presses near the quit button or in the top 90 px start no throw.
        bool taken = drag_.finger != -99 && drag_.cur.distance_to(drag_.start) > DRAG_TAKEN;
        if (taken || _near_quit(p) || p.y < PILL_BAR_H) return;
        drag_ = {finger, p, p};
        accept_event();
    } else if (finger == drag_.finger) {
        drag_.cur = p;
        accept_event();
        if (lift) {
            Vec2 v = swipe_velocity(drag_.start, drag_.cur);
            // Cleared whether or not the throw is accepted, so a swipe that is too short or points
            // the wrong way simply ends.
            drag_ = {};
            throw_ball(v);
        }
    }
}

// Forgets the drag without throwing.
void BasketGame::_drop_pointer() {
    drag_ = {};
}

// ---- drawing ----

bool BasketGame::opaque_rect(Rect2& local) const {
    // The panel may claim to cover what is behind it because _draw_court stretches the background
    // over its whole size; a missing picture, one with holes or a translucent tint would let
    // things show through.
    if (!bg_ || !bg_->opaque() || BG_TINT.a < 1.0f) return false;
    local = {{}, _size()};
    return true;
}

void BasketGame::_draw(Canvas& canvas) {
    Vec2 s = _size();
    if (s.x <= 0 || s.y <= 0) return;
    _draw_court(canvas);

    // hoop picture and the back half of the rim
    Vec2 c = rim();
    float fl = floor_y();
    if (hoop_) {
        HoopPlace h = hoop_place(c, fl);
        // Brings the width to the same scale as the height, so a picture file of another
        // resolution still fits the HOOP constants: one of 300 by 720 is drawn as 600 by 1440
        // times the scale.
        float w =
            static_cast<float>(hoop_->width()) * h.hs * HOOP_PIC_H / static_cast<float>(hoop_->height());
        canvas.draw_texture_rect(hoop_, {h.origin, {w, HOOP_PIC_H * h.hs}});
    }
    // With y down, the angles from PI to 2 PI are the upper, far half of the ring. It is drawn
    // before the balls and the near half after them, so a ball seems to drop through.
    canvas.draw_polyline(rim_arc(c, PI, 2 * PI), RIM_BACK, 5);
    Transform2D base = canvas.transform();

    _draw_people(canvas);
    _draw_aim(canvas);

    // balls, turning as they fly
    for (const Ball& b : balls) {
        if (!ball_) {
            canvas.draw_circle(b.p, R, RIM_FRONT);
            continue;
        }
        canvas.set_transform(base * Transform2D::make(b.p, BALL_SPIN * b.age, {1, 1}));
        canvas.draw_texture_rect(ball_, {{-R, -R}, {2 * R, 2 * R}});
    }
    // Restored so that the hoop's front and the effects are not turned with the last ball.
    canvas.set_transform(base);

    _draw_hoop_front(canvas);

    MgKit::confetti_draw(canvas, confetti);
    for (const Pop& p : pops) {
        // A pop is opaque until its last 0.3 s and fades out over them.
        Color col = p.c.with_alpha(std::clamp(p.life / 0.3f, 0.0f, 1.0f));
        MgKit::text_raw(canvas, p.p, p.text, POP_SIZE, col, true, MgKit::OUTLINE.with_alpha(col.a));
    }
    if (half_mark >= 0 && t - half_mark < BANNER_TIME)
        MgKit::text(canvas, {BANNER_AT.x * s.x, BANNER_AT.y * s.y}, BANNER, BANNER_SIZE, MgKit::GOLD);
}

void BasketGame::_draw_court(Canvas& canvas) {
    Vec2 s = _size();
    float back = s.y;
    if (bg_) {
        float pw = static_cast<float>(bg_->width()), ph = static_cast<float>(bg_->height());
        float cut_w = std::min(BG_CUT_W, pw);
        // Cuts a piece with the panel's proportions from the bottom middle of the picture, so
        // nothing is distorted unless the picture is too low for it.
        float cut_h = std::min(ph, cut_w * s.y / s.x);
        Rect2 src{(pw - cut_w) / 2, ph - cut_h, cut_w, cut_h};
        canvas.draw_texture_region(bg_, {{0, 0}, s}, src, BG_TINT);
        // Carries the picture's back row over to the panel. For a picture 600 px high and a panel
        // of 1280 by 720 the cut is 900 by 506.25 from row 93.75, so the line lands at 336.25 /
        // 506.25 * 720, about 478.
        back = (BACK_ROW - src.pos.y) / cut_h * s.y;
    }
    // the court from its back line to the bottom, with the throwing line Pexo stands at
    canvas.draw_rect({{0, back}, {s.x, s.y - back}}, COURT);
    canvas.draw_rect({{0, back}, {s.x, 6}}, COURT_DARK);
    canvas.draw_line({0, back + 10}, {s.x, back + 10}, COURT_LINE, 3);
    canvas.draw_line({0, floor_y() + 4}, {s.x, floor_y() + 4}, COURT_DARK, 2);

    // the crowd along the back line
    for (size_t i = 0; i < crowd_.size(); ++i) {
        float ph = crowd_phase_[i];
        float slot = CROWD_SLOT0 + CROWD_SLOT * static_cast<float>(i);
        float h = (i == CORGI ? CORGI_H : CROWD_H) * CROWD_SHOWN;
        // The hop fades with jump_ and is zero between baskets; the sway of 2 px goes on. The
        // spectators stand from 0.47 to 0.86 of the width.
        float hop = std::fabs(std::sin(9 * t + ph)) * CROWD_HOP * jump_ + 2 * std::sin(2 * t + ph);
        bool mirror = static_cast<int>(std::floor(10 * ph)) % 2 == 0;
        MgKit::sprite(canvas, crowd_[i], {s.x * (CROWD_X0 + CROWD_SPREAD * slot), back + CROWD_BELOW - hop},
                      h, mirror);
    }
}

void BasketGame::_draw_people(Canvas& canvas) {
    Vec2 s = _size();
    float fl = floor_y();
    // Pexo
    std::shared_ptr<Texture> pexo = pexo_idle_[static_cast<int>(t * PEXO_FPS) % 2];
    float lift = 0;
    // The throwing pose goes before the cheering one when both timers run.
    if (throw_pose_ > 0) {
        pexo = pexo_jump_;
        lift = PEXO_JUMP_UP;
    } else if (cheer_ > 0) {
        pexo = pexo_cheer_;
    }
    MgKit::sprite(canvas, pexo, {HAND_X * s.x, fl - PEXO_UP - lift}, PEXO_H);

    // the chaos clone, facing Pexo
    std::shared_ptr<Texture> chaos = chaos_idle_[static_cast<int>(t * CHAOS_FPS) % 2];
    bool talking = remark_t > 0 && !remark.empty();
    float bob = 0;
    if (talking && remark_pose == "special") {
        chaos = chaos_special_;
        bob = std::fabs(std::sin(10 * t)) * CHAOS_BOB;
    } else if (talking && remark_pose == "run") {
        chaos = chaos_run_[static_cast<int>(t * CHAOS_RUN_FPS) % 2];
        bob = std::fabs(std::sin(10 * t)) * CHAOS_BOB;
    }
    // The sprite's rectangle comes back with the bob included, so the speech bubble placed from it
    // moves along.
    Rect2 r = MgKit::sprite(canvas, chaos, {CHAOS_X * s.x, fl - CHAOS_UP - bob}, CHAOS_H, true);
    if (!talking) return;
    std::string line = Loc::t(remark);
    float w = MgKit::text_width(line, REMARK_SIZE) + BUBBLE_PAD;
    float cx = r.pos.x + r.size.x / 2;
    Rect2 box{cx - w / 2, r.pos.y - BUBBLE_ABOVE, w, BUBBLE_H};
    MgKit::bubble(canvas, box, {cx, r.pos.y + BUBBLE_TIP_BELOW}, MgKit::BUBBLE_FILL, BUBBLE_EDGE);
    MgKit::text_raw(canvas, box.pos + Vec2{REMARK_X, REMARK_Y}, line, REMARK_SIZE, REMARK_INK, false,
                    REMARK_INK, false);
}

// While dragging, shows the throw that letting go would make, from the same swipe_velocity and
// gravity as the real one; otherwise the ball in the hand and the hint, once a throw is possible
// again.
void BasketGame::_draw_aim(Canvas& canvas) {
    Vec2 hd = hand();
    if (drag_.finger != -99) {
        Vec2 v = swipe_velocity(drag_.start, drag_.cur);
        float g = G * sc();
        for (int i = 0; i < PATH_DOTS; ++i) {
            float fi = static_cast<float>(i);
            // 14 dots from 0.04 to 0.56 s of flight, shrinking and fading. They follow the free
            // parabola and ignore rim and board.
            float ti = PATH_STEP * (fi + 1);
            Vec2 p = hd + v * ti + Vec2{0, g * ti * ti / 2};
            canvas.draw_circle(p, 9 - 0.35f * fi, DOT_OUT.with_alpha(0.7f - 0.04f * fi));
            canvas.draw_circle(p, 6.5f - 0.3f * fi, DOT_IN.with_alpha(0.95f - 0.05f * fi));
        }
        canvas.draw_line(drag_.start, drag_.cur, DRAG_LINE, DRAG_LINE_W);
        canvas.draw_circle(drag_.start, DRAG_KNOB, DRAG_LINE);
        float power = std::min(1.0f, v.length() / (VMAX * sc()));
        Vec2 at = hd + POWER_AT;
        canvas.draw_rect({at, POWER_SIZE}, {0, 0, 0, 0.5f});
        canvas.draw_rect({at + Vec2{2, 2}, {(POWER_SIZE.x - 4) * power, POWER_SIZE.y - 4}},
                         {1, 0.35f + 0.5f * (1 - power), 0.3f});
        return;
    }
    if (!running() || cool > 0) return;
    if (ball_) canvas.draw_texture_rect(ball_, {hd - Vec2{R, R}, {2 * R, 2 * R}});
    float pulse = 0.85f + 0.15f * std::sin(5 * t);
    MgKit::text(canvas, {HAND_X * _size().x + HAND_DX, floor_y() + HINT_BELOW}, HINT, HINT_SIZE,
                WHITE.with_alpha(pulse));
}

void BasketGame::_draw_hoop_front(Canvas& canvas) {
    Color strand_col{1, 1, 1, 0.9f}, ring_col{1, 1, 1, 0.7f};
    std::vector<Vec2> pts(KNOTS);
    for (const auto& strand : net) {
        for (int i = 0; i < KNOTS; ++i)
            pts[static_cast<size_t>(i)] = strand[static_cast<size_t>(i)].p;
        canvas.draw_polyline(pts, strand_col, 2);
    }
    std::vector<Vec2> ring(STRANDS);
    // Starts at knot 1, as the top row is the rim itself, and joins the knots of equal height
    // across the strands.
    for (int i = 1; i < KNOTS; ++i) {
        for (int s = 0; s < STRANDS; ++s)
            ring[static_cast<size_t>(s)] = net[static_cast<size_t>(s)][static_cast<size_t>(i)].p;
        canvas.draw_polyline(ring, ring_col, 1.5f);
    }
    Vec2 c = rim();
    canvas.draw_polyline(rim_arc(c, 0, PI), RIM_FRONT, 6);
    canvas.draw_circle(c - Vec2{RIM_HALF, 0}, RIM_R, RIM_DOT);
}

} // namespace pexo
