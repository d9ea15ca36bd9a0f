/*
 * Runs a raft ride down a river laid out from a seed. start() builds the obstacles and resets the
 * ride; the buttons and _keys() call steer(), which just picks a target lane. _tick() then moves
 * the raft forward and sideways, tests it against the obstacles and ends the round at the last
 * allowed hit or at the end of the track. _draw() reads that state and shows the river shifted by
 * the distance covered.
 */
#include "minigames/raft_game.h"

#include <algorithm>
#include <cmath>

#include "core/input_manager.h"
#include "core/loc.h"
#include "core/text_format.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/random.h"
#include "minigames/mg_kit.h"
#include "ui/tap_button.h"

namespace pexo {

namespace {

// River build.
constexpr float FIRST = 900, LAST_BEFORE_END = 500;
// The first is the chance that a non-free lane is filled; the other two split one roll into 45 %
// rocks, 35 % logs and 20 % whirlpools.
constexpr float FILLED_BELOW = 0.6f, ROCKS_BELOW = 0.45f, LOG_BELOW = 0.8f;
constexpr float OFFSET = 40;
// With each obstacle shifted by up to 40 px, two neighbouring rows still keep at least 350 px
// between them.
constexpr float GAP_MIN = 430, GAP_MAX = 620;

// Ride.
constexpr float PASSED = 70, MEET = 60;
constexpr float STEER_PITCH = 0.15f;
constexpr float PX_PER_M = 40;
// ready() picks these by index, so a change of order must be made there too.
constexpr const char* PICS[8] = {"assets/bg/falls.png",      "assets/props6/raft.png",      "assets/props6/rocks.png",
                                 "assets/props6/log.png",    "assets/props6/whirlpool.png", "assets/props6/flag.png",
                                 "assets/chars/orig/idle0.png", "assets/chars/tech/idle0.png"};

// Steering buttons, against the screen's right edge and vertical middle.
constexpr float STEER_LEFT = -230, STEER_RIGHT = -40;
constexpr float UP_TOP = -160, UP_BOTTOM = -10, DOWN_TOP = 10, DOWN_BOTTOM = 150;
constexpr int STEER_FONT = 48;

// Drawing.
constexpr float FAR_SCROLL = 0.12f;
constexpr float WATER_TOP = 330;
constexpr Color WATER{0.12f, 0.45f, 0.65f, 0.88f};
constexpr int STREAKS = 24;
constexpr float STREAK_LEN = 50, STREAK_BELOW = 30, STREAK_GAP = 140, STREAK_W = 3;
constexpr Color STREAK{1, 1, 1, 0.25f};
constexpr Rect2 BANK{0, 322, 0, 10};
constexpr Color BANK_INK{0.35f, 0.55f, 0.3f};
constexpr float SHOWN_BEYOND = 200;
constexpr float FLAG_H = 200, FLAG_FOOT = 390;
constexpr float FOOT_BELOW_LANE = 30;
constexpr float ROCKS_H = 95, LOG_H = 70, WHIRL_H = 55, WHIRL_ALPHA = 0.9f;
constexpr float GROUP_BELOW = 20, SPIN_TURN = 6, ROCK_AMOUNT = 0.03f, ROCK_RATE = 2;
constexpr Vec2 TECH_FOOT{-40, -10}, PEXO_FOOT{30, -10}, RAFT_FOOT{0, 30};
constexpr float TECH_H = 105, PEXO_H = 110, RAFT_H = 80;
constexpr float FLASH_LEFT_OF_MIDDLE = 180, FLASH_Y = 200;

} // namespace

RaftGame::RaftGame() : TrackGame(ID) {}

RaftGame::~RaftGame() = default;

void RaftGame::ready() {
    TrackGame::ready();
    struct Steer {
        const char* text;
        const char* name;
        float top, bottom;
        int d;
    };
    for (const Steer& s :
         {Steer{UP, "SteerUp", UP_TOP, UP_BOTTOM, -1}, Steer{DOWN, "SteerDown", DOWN_TOP, DOWN_BOTTOM, 1}}) {
        auto* b = add<TapButton>(s.text);
        b->set_name(s.name);
        b->add_font_size_override("font_size", STEER_FONT);
        b->focus_mode = FocusMode::None;
        b->anchor_left = b->anchor_right = 1.0f;
        b->anchor_top = b->anchor_bottom = 0.5f;
        b->offset_left = STEER_LEFT;
        b->offset_right = STEER_RIGHT;
        b->offset_top = s.top;
        b->offset_bottom = s.bottom;
        // Steers the moment it goes down.
        b->button_down.connect(b->handle(), [this, d = s.d] { steer(d); });
    }
    for (auto [tex, path] : {std::pair{&bg_, PICS[0]}, {&raft_, PICS[1]}, {&rocks_, PICS[2]}, {&log_, PICS[3]},
                             {&whirl_, PICS[4]}, {&flag_, PICS[5]}, {&pexo_, PICS[6]}, {&tech_, PICS[7]}})
        *tex = Texture::load(path);
}

std::vector<std::string> RaftGame::pictures() {
    return {std::begin(PICS), std::end(PICS)};
}

// The same seed gives the same river, as long as the order of the random draws stays: the free
// lane takes no draw, an empty lane one, a filled lane three.
std::vector<RaftGame::Obstacle> RaftGame::build_river(uint64_t seed_v) {
    Rng rng(seed_v);
    std::vector<Obstacle> out;
    for (float pos = FIRST; pos < TRACK - LAST_BEFORE_END;) {
        // One lane of every row stays free, so every row can be passed.
        int free = static_cast<int>(rng.randi() % 3);
        for (int l = 0; l < 3; ++l) {
            if (l == free || rng.randf() >= FILLED_BELOW) continue;
            float r = rng.randf();
            Kind k = r < ROCKS_BELOW ? Kind::Rocks : r < LOG_BELOW ? Kind::Log : Kind::Whirlpool;
            out.push_back({pos + rng.randf_range(-OFFSET, OFFSET), l, k});
        }
        pos += rng.randf_range(GAP_MIN, GAP_MAX);
    }
    return out;
}

void RaftGame::start(uint64_t seed_v) {
    obstacles = build_river(seed_v);
    x = 0;
    lane = 1;
    // The drawn height starts on the target lane; otherwise the raft would slide sideways as the
    // round begins.
    ly = LANES[1];
    speed = START_SPEED;
    spin = inv = 0;
    hits = whirls = 0;
    t = 0;
    _begin_track();
}

// Sets the target while _tick() slides the raft over, so a second press during the slide aims one
// lane further. A press against the outer lane returns before the sound, and a spinning raft can't
// be steered.
void RaftGame::steer(int d) {
    if (!running() || spin > 0) return;
    int to = std::clamp(lane + d, 0, static_cast<int>(LANES.size()) - 1);
    if (to == lane) return;
    lane = to;
    _sound("jump", STEER_PITCH);
}

// Goes by where the raft is and not where it is heading, so a lane change avoids an obstacle once
// the raft is past the halfway line. An exact tie goes to the lower index.
int RaftGame::current_lane() const {
    int best = 0;
    for (int l = 1; l < static_cast<int>(LANES.size()); ++l)
        if (std::fabs(LANES[l] - ly) < std::fabs(LANES[best] - ly)) best = l;
    return best;
}

void RaftGame::_keys() {
    InputManager* in = InputManager::get();
    if (!in) return;
    // Up and down in the same frame cancel out in the middle lane, but from the top lane the raft
    // moves down, since the upward step has no effect there.
    if (in->just("ui_up") || in->just("jump")) steer(-1);
    if (in->just("ui_down") || in->just("action")) steer(1);
}

void RaftGame::_tick(float dt) {
    t += dt;
    inv -= dt;
    // A whirl pins the speed, and afterwards the raft speeds up again from that low value. A lane
    // change already begun still finishes during the spin.
    if (spin > 0) {
        spin -= dt;
        speed = SPIN_SPEED;
    } else {
        speed = std::min(TOP_SPEED, speed + ACCEL * dt);
    }
    x += speed * dt;
    float to = LANES[lane];
    // min and max stop the slide exactly on the lane, so a long step can't overshoot it and swing
    // back.
    ly = to > ly ? std::min(to, ly + LANE_SPEED * dt) : std::max(to, ly - LANE_SPEED * dt);

    int cur = current_lane();
    for (Obstacle& o : obstacles) {
        if (o.done) continue;
        // Positive means ahead. An obstacle in another lane stays live until it is 70 px behind,
        // so steering into it while alongside still counts.
        float dx = o.x - x;
        if (dx < -PASSED) {
            o.done = true;
            continue;
        }
        if (std::fabs(dx) >= MEET || o.lane != cur) continue;
        // Set before protection is checked: a rock or log touched while protected is used up and
        // disappears without costing a hit. Whirlpools ignore protection.
        o.done = o.met = true;
        if (o.kind == Kind::Whirlpool) {
            ++whirls;
            spin = SPIN;
            _sound("splash");
            _flash(Loc::t(WHIRL));
        } else if (inv <= 0) {
            ++hits;
            inv = PROTECT;
            _sound("hurt");
            _flash(TextFormat::fill(Loc::t(BUMP), {hits}));
            if (hits >= MAX_HITS) {
                _end_round(result_record(false));
                // Leaving here keeps the finish check below from ending the same round a second
                // time, as won, when the last hit falls on the final step.
                return;
            }
        }
    }
    if (x >= TRACK) _end_round(result_record(true));
}

Json RaftGame::result_record(bool won) const {
    Json r = Json::object();
    r["won"] = won;
    r["time"] = t;
    r["hits"] = hits;
    r["whirls"] = whirls;
    // A win means hits stayed under the limit, so its bonus is at least 1.
    r["bonus"] = won ? MAX_HITS - hits : 0;
    return r;
}

std::string RaftGame::_info() const {
    // The last step can carry the raft past the end, hence the floor at 0. The cast rounds down:
    // 1000 px left shows 25, 39 px shows 0.
    int left = static_cast<int>(std::max(0.0f, TRACK - x) / PX_PER_M);
    return TextFormat::fill(Loc::t(INFO), {t, hits, left});
}

void RaftGame::_draw(Canvas& canvas) {
    Vec2 v = get_size();
    if (v.x <= 0 || v.y <= 0) return;
    _draw_far(canvas, bg_, v, FAR_SCROLL * x);

    // water, streaks drifting by at the raft's speed, the bank
    canvas.draw_rect({0, WATER_TOP, v.x, v.y - WATER_TOP}, WATER);
    float wrap = v.x + STREAK_GAP;
    for (float lane_y : LANES)
        for (int i = 0; i < STREAKS; ++i) {
            // fmod keeps the sign of a negative value, so one wrap is added back. On a 1280 px
            // panel at x 500, streak 1 gives -360, then 1060, and is drawn at 990. The half-gap
            // shift hides the jump from one side to the other off screen.
            float sx = std::fmod(STREAK_GAP * static_cast<float>(i) - x, wrap);
            if (sx < 0) sx += wrap;
            sx -= STREAK_GAP / 2;
            float sy = lane_y + STREAK_BELOW;
            canvas.draw_line({sx, sy}, {sx + STREAK_LEN, sy}, STREAK, STREAK_W);
        }
    canvas.draw_rect({BANK.pos, {v.x, BANK.size.y}}, BANK_INK);

    // The raft keeps its place at PX and the river moves past it: an obstacle level with the raft
    // lands exactly there.
    auto screen_x = [&](float pos) { return PX + pos - x; };
    auto shown = [&](float sx) { return sx > -SHOWN_BEYOND && sx < v.x + SHOWN_BEYOND; };
    float fx = screen_x(TRACK);
    if (shown(fx)) MgKit::sprite(canvas, flag_, {fx, FLAG_FOOT}, FLAG_H);
    for (const Obstacle& o : obstacles) {
        float sx = screen_x(o.x);
        if (!shown(sx)) continue;
        Vec2 foot{sx, LANES[o.lane] + FOOT_BELOW_LANE};
        switch (o.kind) {
        case Kind::Rocks:
            if (!o.met) MgKit::sprite(canvas, rocks_, foot, ROCKS_H);
            break;
        case Kind::Log:
            if (!o.met) MgKit::sprite(canvas, log_, foot, LOG_H);
            break;
        case Kind::Whirlpool:
            MgKit::sprite(canvas, whirl_, foot, WHIRL_H, false, {1, 1, 1, WHIRL_ALPHA});
            break;
        }
    }

    // the raft and its crew, spinning in a whirl, else rocking on the waves
    float turn = spin > 0 ? SPIN_TURN * spin : ROCK_AMOUNT * std::sin(ROCK_RATE * t);
    Transform2D base = canvas.transform();
    // Raft and crew are placed relative to this pivot, so they turn as one group. The old
    // transform must come back before the flash text, which uses panel coordinates.
    canvas.set_transform(base * Transform2D::make({PX, ly + GROUP_BELOW}, turn, {1, 1}));
    Color tint = _blink(inv > 0, t);
    MgKit::sprite(canvas, raft_, RAFT_FOOT, RAFT_H, false, tint);
    MgKit::sprite(canvas, tech_, TECH_FOOT, TECH_H, false, tint);
    MgKit::sprite(canvas, pexo_, PEXO_FOOT, PEXO_H, false, tint);
    canvas.set_transform(base);

    _draw_flash(canvas, {0.5f * v.x - FLASH_LEFT_OF_MIDDLE, FLASH_Y});
}

} // namespace pexo
