/*
 * Runs a side-view downhill race against a rival that moves by formula. start() builds the track
 * from a seed and resets the run; the base class then calls _tick() in fixed steps. A jump, from
 * key or button, only sets the vertical speed, and _tick() turns it into movement, tests the
 * obstacles and ends the round at the finish. _draw() and _info() read the same public fields and
 * change none of them.
 */
#include "minigames/sled_game.h"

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

// Track build.
constexpr float FIRST = 900, LAST_BEFORE_END = 600;
// Upper bounds for one roll, tested in order: about half the obstacles become pines, a fifth ramps
// and the rest gifts.
constexpr float PINE_BELOW = 0.5f, RAMP_BELOW = 0.7f;
constexpr float GIFT_LOW = 150, GIFT_HIGH = 230;
// A ramp throws the sled about 213 px up, a plain jump only about 157 px. With a grab range of 90
// px, a gift at 250 px needs 160 px, so only the ramp reaches it.
constexpr float RAMP_GIFT_AFTER = 330, RAMP_GIFT_H = 250;
// The smallest gap exceeds the 330 px to a ramp's gift, so the list stays sorted by x.
constexpr float GAP_MIN = 520, GAP_MAX = 820;

// Race.
constexpr float RIVAL_SWAY = 0.1f, RIVAL_SWAY_RATE = 0.8f;
constexpr float JUMP_SLACK = 2;
// A plain jump stays above 120 px for roughly 0.37 s, about 270 px of track at top speed; a pine
// blocks 92 px.
constexpr float PINE_REACH = 46, PINE_CLEAR = 120, PINE_BOUNCE = -300;
constexpr float RAMP_REACH = 30, RAMP_ON_SNOW = 10, RAMP_PASSED = 40;
constexpr float GIFT_REACH = 60, GIFT_GRAB = 90;
constexpr float PX_PER_M = 40;

// Jump button.
constexpr Vec2 JUMP_MIN{250, 150};
constexpr float JUMP_LEFT = -290, JUMP_RIGHT = -40, JUMP_TOP = -190, JUMP_BOTTOM = -40;
constexpr int JUMP_FONT = 32;

// Drawing.
constexpr float FAR_SCROLL = 0.15f;
constexpr Color VEIL{0.1f, 0.15f, 0.3f, 0.15f};
constexpr int SNOW_POINTS = 32;
constexpr float SNOW_Y = 566, SNOW_WAVE = 6, SNOW_WAVE_RATE = 0.006f, SNOW_BAND_Y = 600;
constexpr Color SNOW{0.96f, 0.98f, 1.0f};
constexpr Color SNOW_BAND{0.85f, 0.9f, 1.0f};
constexpr float SHOWN_BEYOND = 200, RIVAL_SHOWN_BEYOND = 150;
constexpr float FLAG_H = 200, FLAG_FOOT = 568;
constexpr float PINE_H = 170, PINE_FOOT = 570;
constexpr float RAMP_H = 90, RAMP_FOOT = 572, RAMP_BACK = 40;
constexpr float GIFT_H = 110, GIFT_FOOT_BELOW = 60;
constexpr float RIVAL_ALPHA = 0.55f;
constexpr float RIDER_H = 120, RIDER_UP = 30, SLED_H = 70, SLED_DOWN = 8;
constexpr Rect2 BAR{40, 80, 600, 14};
constexpr Color BAR_BACK{0, 0, 0, 0.4f};
constexpr Color BAR_FILL{1, 0.5f, 0.7f};
constexpr float RIVAL_DOT = 9;
constexpr Color RIVAL_DOT_INK{1, 0.3f, 0.3f};
constexpr float FLASH_LEFT_OF_MIDDLE = 160, FLASH_Y = 200;

constexpr const char* PICS[7] = {"assets/bg/snow.png",          "assets/props6/sled.png",
                                 "assets/props6/pine.png",      "assets/props6/snow_ramp.png",
                                 "assets/props6/flag.png",      "assets/chars/orig/idle0.png",
                                 "assets/chars/sport/idle0.png"};
constexpr const char* GIFT_PICS[3] = {"assets/props6/gift_red.png", "assets/props6/gift_blue.png",
                                      "assets/props6/gift_green.png"};

} // namespace

SledGame::SledGame() : TrackGame(ID) {}

SledGame::~SledGame() = default;

void SledGame::ready() {
    TrackGame::ready();
    jump_ = add<TapButton>(JUMP_TEXT);
    jump_->set_name("Jump");
    jump_->custom_minimum_size = JUMP_MIN;
    jump_->add_font_size_override("font_size", JUMP_FONT);
    jump_->focus_mode = FocusMode::None;
    jump_->anchor_left = jump_->anchor_right = 1.0f;
    jump_->anchor_top = jump_->anchor_bottom = 1.0f;
    jump_->offset_left = JUMP_LEFT;
    jump_->offset_right = JUMP_RIGHT;
    jump_->offset_top = JUMP_TOP;
    jump_->offset_bottom = JUMP_BOTTOM;
    // The jump comes the moment the button goes down, not when it is let go.
    jump_->button_down.connect(jump_->handle(), [this] { jump(); });

    for (auto [tex, path] : {std::pair{&bg_, PICS[0]}, {&sled_, PICS[1]}, {&pine_, PICS[2]}, {&ramp_, PICS[3]},
                             {&flag_, PICS[4]}, {&pexo_, PICS[5]}, {&rival_, PICS[6]}})
        *tex = Texture::load(path);
    for (size_t i = 0; i < gift_.size(); ++i)
        gift_[i] = Texture::load(GIFT_PICS[i]);
}

std::vector<std::string> SledGame::pictures() {
    std::vector<std::string> out(std::begin(PICS), std::end(PICS));
    out.insert(out.end(), std::begin(GIFT_PICS), std::end(GIFT_PICS));
    return out;
}

std::vector<SledGame::Obstacle> SledGame::build_track(uint64_t seed_v) {
    Rng rng(seed_v);
    std::vector<Obstacle> out;
    // Ten to fifteen steps fit in here. A ramp just before the limit puts its gift below 8730 px,
    // still short of the finish.
    for (float pos = FIRST; pos < TRACK - LAST_BEFORE_END;) {
        Obstacle o;
        o.x = pos;
        float r = rng.randf();
        o.kind = r < PINE_BELOW ? Kind::Pine : r < RAMP_BELOW ? Kind::Ramp : Kind::Gift;
        // Every kind draws a height and a colour, so the sequence never depends on the kinds.
        o.h = rng.randf_range(GIFT_LOW, GIFT_HIGH);
        o.c = static_cast<Wrap>(rng.randi() % 3);
        out.push_back(o);
        if (o.kind == Kind::Ramp)
            out.push_back({pos + RAMP_GIFT_AFTER, Kind::Gift, false, RAMP_GIFT_H, Wrap::Red, false});
        pos += rng.randf_range(GAP_MIN, GAP_MAX);
    }
    return out;
}

void SledGame::start(uint64_t seed_v) {
    obstacles = build_track(seed_v);
    x = y = vy = 0;
    speed = START_SPEED;
    stun = 0;
    t = 0;
    rival_x = 0;
    gifts = crashes = 0;
    // Comes last because it refreshes the info pill from the fields reset above.
    _begin_track();
}

void SledGame::jump() {
    // The slack lets a press count within 2 px of the snow. One tick after a jump the sled is
    // already 7 px up, so a second press in the air is refused.
    if (!running() || stun > 0 || y < -JUMP_SLACK) return;
    vy = JUMP_V;
    _sound("jump");
}

void SledGame::_keys() {
    InputManager* in = InputManager::get();
    if (in && (in->just("jump") || in->just("action"))) jump();
}

void SledGame::_tick(float dt) {
    t += dt;
    // The factor swings between 0.8 and 1, giving 468 to 585 px/s and about 17 s for the track. A
    // run without a crash takes about 13 s.
    rival_x = std::min(TRACK, rival_x + RIVAL_SPEED * dt *
                                            (1 - RIVAL_SWAY + RIVAL_SWAY * std::sin(RIVAL_SWAY_RATE * t)));
    if (stun > 0) {
        stun -= dt;
        // Pinned for the whole stun, so the sled then accelerates from 160 again. A crash at top
        // speed costs roughly 2.5 s in all.
        speed = STUN_SPEED;
    } else {
        speed = std::min(TOP_SPEED, speed + ACCEL * dt);
    }
    x += speed * dt;
    // y grows downwards, so rising is negative: a jump's first tick gives vy -841 and y -7.
    vy += GRAV * dt;
    y += vy * dt;
    if (y >= 0) y = vy = 0;

    float up = -y;
    // A tick moves the sled 6 px at most, far less than the narrowest window of 60 px, so no
    // obstacle is stepped over.
    for (Obstacle& o : obstacles) {
        if (o.done) continue;
        float dx = o.x - x;
        switch (o.kind) {
        case Kind::Pine:
            if (std::fabs(dx) < PINE_REACH && up < PINE_CLEAR) {
                // Being done lets the sled slide on through the pine without a second crash. The
                // bounce lifts it about 18 px.
                o.done = true;
                ++crashes;
                stun = STUN;
                vy = PINE_BOUNCE;
                _sound("hurt");
                _flash(Loc::t(PINE_HIT));
            } else if (dx < -PINE_REACH) {
                o.done = true;
            }
            break;
        case Kind::Ramp:
            // The launch needs the sled almost on the snow, so jumping over a ramp forfeits it.
            if (std::fabs(dx) < RAMP_REACH && up < RAMP_ON_SNOW) {
                o.done = true;
                vy = RAMP_V;
                _sound("jump");
            } else if (dx < -RAMP_PASSED) {
                o.done = true;
            }
            break;
        case Kind::Gift:
            // A gift at 150 px can be caught from 60 px up; one at 230 px needs 140 px.
            if (std::fabs(dx) < GIFT_REACH && std::fabs(up - o.h) <= GIFT_GRAB) {
                o.done = o.caught = true;
                ++gifts;
                _sound("coin");
                _flash(Loc::t(GIFT));
            } else if (dx < -GIFT_REACH) {
                o.done = true;
            }
            break;
        }
    }
    // The rival moved first this tick: arriving together is a loss.
    if (x >= TRACK) _end_round(result_record(rival_x < TRACK));
}

// Used at the finish and, through _lost(), for giving up, so a lost record still carries the gifts
// as its bonus.
Json SledGame::result_record(bool won) const {
    Json r = Json::object();
    r["won"] = won;
    r["time"] = t;
    r["gifts"] = gifts;
    r["crashes"] = crashes;
    r["bonus"] = gifts;
    return r;
}

std::string SledGame::_info() const {
    // A tie counts as ahead. The distance is cut to whole metres: 100 px shows as 2 m.
    std::string s = TextFormat::fill(Loc::t(INFO), {t, gifts, Loc::t(x >= rival_x ? AHEAD : BEHIND)});
    return s + TextFormat::fill(Loc::t(METRES), {static_cast<int>(std::fabs(x - rival_x) / PX_PER_M)});
}

void SledGame::_rider(Canvas& canvas, const std::shared_ptr<Texture>& who, Vec2 at, Color tint) const {
    MgKit::sprite(canvas, sled_, at + Vec2{0, SLED_DOWN}, SLED_H, false, tint);
    MgKit::sprite(canvas, who, at - Vec2{0, RIDER_UP}, RIDER_H, false, tint);
}

void SledGame::_draw(Canvas& canvas) {
    Vec2 v = get_size();
    if (v.x <= 0 || v.y <= 0) return;
    // far layer under a blue veil
    _draw_far(canvas, bg_, v, FAR_SCROLL * x);
    canvas.draw_rect({{0, 0}, v}, VEIL);

    // the snow
    std::vector<Vec2> snow{{0, v.y}};
    // Adding x to the fixed screen columns makes the wave scroll with the track. It repeats about
    // every 1047 px, between 560 and 572.
    for (int i = 0; i <= SNOW_POINTS; ++i) {
        float sx = static_cast<float>(i) * v.x / SNOW_POINTS;
        snow.push_back({sx, SNOW_Y + SNOW_WAVE * std::sin(SNOW_WAVE_RATE * (sx + x))});
    }
    snow.push_back(v);
    canvas.draw_polygon(snow, SNOW);
    canvas.draw_rect({0, SNOW_BAND_Y, v.x, v.y - SNOW_BAND_Y}, SNOW_BAND);

    // The sled stays at 300 px and the world moves: with x at 1000, a pine at 1500 is drawn at
    // 800.
    auto screen_x = [&](float pos) { return PX + pos - x; };
    auto shown = [&](float sx, float beyond) { return sx > -beyond && sx < v.x + beyond; };
    float fx = screen_x(TRACK);
    if (shown(fx, SHOWN_BEYOND)) MgKit::sprite(canvas, flag_, {fx, FLAG_FOOT}, FLAG_H);
    for (const Obstacle& o : obstacles) {
        float sx = screen_x(o.x);
        if (!shown(sx, SHOWN_BEYOND)) continue;
        switch (o.kind) {
        case Kind::Pine:
            MgKit::sprite(canvas, pine_, {sx, PINE_FOOT}, PINE_H);
            break;
        case Kind::Ramp:
            MgKit::sprite(canvas, ramp_, {sx - RAMP_BACK, RAMP_FOOT}, RAMP_H);
            break;
        case Kind::Gift:
            if (!o.caught)
                MgKit::sprite(canvas, gift_[static_cast<int>(o.c)], {sx, GROUND - o.h + GIFT_FOOT_BELOW},
                              GIFT_H);
            break;
        }
    }

    // The rival has no height of its own and runs along the snow, drawn behind Pexo.
    float rx = screen_x(rival_x);
    if (shown(rx, RIVAL_SHOWN_BEYOND)) _rider(canvas, rival_, {rx, GROUND}, {1, 1, 1, RIVAL_ALPHA});
    _rider(canvas, pexo_, {PX, GROUND + y}, _blink(stun > 0, t));

    // progress, with the rival's dot
    canvas.draw_rect(BAR, BAR_BACK);
    // The clamp matters on the last tick, which can carry x a few pixels past the finish.
    canvas.draw_rect({BAR.pos, {BAR.size.x * std::clamp(x / TRACK, 0.0f, 1.0f), BAR.size.y}}, BAR_FILL);
    canvas.draw_circle(
        {BAR.pos.x + BAR.size.x * std::clamp(rival_x / TRACK, 0.0f, 1.0f), BAR.pos.y + BAR.size.y / 2},
        RIVAL_DOT, RIVAL_DOT_INK);

    _draw_flash(canvas, {0.5f * v.x - FLASH_LEFT_OF_MIDDLE, FLASH_Y});
}

} // namespace pexo
