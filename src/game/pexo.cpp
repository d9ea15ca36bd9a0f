/*
 * Runs one party member: movement, collision body, timers and look. setup() has to come first,
 * because it fills the party row, the body and the sprite that the rest reads. Each physics tick
 * counts timers down, picks a mode, reads an Intent from the player or the companion brain and
 * turns it into velocity; outside flight, _tail() then moves the body, handles landing and safe
 * ground and updates the picture. Calls such as take_hit() or launch() write velocity and timers
 * between ticks, and the next tick picks them up. Outfits change the colours, the frame folder and
 * the accessory that two layers draw around the sprite.
 */
#include "game/pexo.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/audio_manager.h"
#include "core/dev_mode.h"
#include "core/input_manager.h"
#include "core/party_kinds.h"
#include "engine/files.h"
#include "engine/gfx/animated_sprite.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/os.h"
#include "engine/physics/world.h"
#include "engine/tree.h"
#include "engine/tween.h"
#include "game/ability_system.h"
#include "game/acc_anchors.h"
#include "game/companion_ai.h"
#include "game/game.h"
#include "game/heavy_block.h"
#include "game/outfits.h"
#include "game/scooter.h"

namespace pexo {

namespace {

// ---- movement ----
constexpr float ACC_GROUND = 4200.0f;
constexpr float ACC_AIR = 1600.0f;
// With no input in the air the drift fades at 0.6 * 1600 = 960 px/s², against 4800 on the floor,
// so letting go in mid-jump keeps much of the speed.
constexpr float AIR_IDLE_FACTOR = 0.6f;
constexpr float DECEL = 4800.0f;
// y grows downward, so upward speeds are negative throughout.
constexpr float JUMP_V = -830.0f;
constexpr float GRAV_UP = Pexo::GRAV_UP;
constexpr float GRAV_DOWN = Pexo::GRAV_DOWN;
constexpr float MAX_FALL = Pexo::MAX_FALL;
constexpr float COYOTE = Pexo::COYOTE;
constexpr float BUFFER = Pexo::BUFFER;
// A distance in px, measured from apex_y; HARD_LANDING below is a speed in px/s. A landing can
// pass one test and not the other.
constexpr float HIGH_FALL = 420.0f;
constexpr float EARLY_RELEASE = 2.4f;
constexpr float NO_INPUT = 0.05f;
constexpr float TURN_INPUT = 0.15f;
constexpr Vec2 WALL_JUMP_V{430.0f, JUMP_V * 0.98f};
constexpr float WALL_LOCK = 0.16f;
constexpr float WALL_SLIDE = 160.0f;
constexpr float WALL_PROBE = 6.0f;
constexpr float AIR_JUMP = 0.9f;
constexpr float DASH_CD = 0.6f;
constexpr float DASH_SINK_CAP = 60.0f;
constexpr Vec2 KNOCKBACK{380.0f, -420.0f};
constexpr float HURT_TIME = 0.35f;
constexpr float HIT_INVULN = 1.3f;
constexpr float DEV_FLIGHT = 620.0f;
constexpr uint32_t BODY_MASK = LAYER_WORLD | LAYER_GATES | LAYER_HEAVY;
constexpr float STOMP_V = JUMP_V * 0.7f;
constexpr float HARD_LANDING = 500.0f;
constexpr float STEP_SPEED = 80.0f;
// The distance between two step sounds, 86.8 px. _footsteps() divides it by the run speed, so
// faster kinds step more often.
constexpr float STEP_EVERY = 0.28f * 310.0f;
constexpr float SHIELD_SPEED = 0.6f;
constexpr float CARRY_SPEED = 0.85f;
// A side contact with a heavy block, and the input that counts as pushing it.
constexpr float PUSH_NORMAL = 0.7f;
constexpr float PUSH_INPUT = 0.1f;
constexpr float SNAP = 10.0f;
constexpr float FLOOR_MAX_ANGLE = 50.0f * PI / 180.0f;
// One rule for every countdown: at or below this it is over, so 0.2 s is exactly 12 ticks.
constexpr float OVER = 1e-6f;

// ---- look ----
struct Squashes {
    // Width and height factors the sprite snaps to on an event; _animate() then relaxes them back
    // to 1.
    Vec2 turn{0.85f, 1.08f}, wall_jump{0.8f, 1.2f}, jump{0.8f, 1.22f}, hard_landing{1.25f, 0.78f},
        landing{1.1f, 0.92f}, dash{1.2f, 0.85f}, footfall{1.03f, 0.97f}, mount{1.15f, 0.9f};
};
constexpr Squashes SQUASH;

struct FitRow {
    std::string_view key; // accessory id, or accessory id @ kind
    // factor scales the accessory's height around its middle, then raise lifts it by that share of
    // the unscaled height.
    float raise, factor;
};
constexpr std::array<FitRow, 2> ACC_FIT{{{"headband@power", 0.14f, 0.86f}, {"headband", 0.26f, 0.84f}}};

// Frame sets by animation; one column per kind (its `frame_col` in the party table), "" where the
// kind has none. Columns: orig, tech, sport, mini, power, chaos.
constexpr size_t FRAME_COLS = 6;
constexpr std::string_view WALK = "walk0 walk1 walk2 walk3 walk4 walk5 walk6 walk7";
struct AnimRow {
    std::string_view anim;
    float fps;
    bool loop;
    std::array<std::string_view, FRAME_COLS> frames;
};
constexpr std::array<AnimRow, 12> ANIMS{{
    {"idle",
     2.5f,
     true,
     {"idle0 idle1", "idle0 idle1", "idle0 idle1", "idle0 idle1", "idle0 idle1", "idle0 idle1"}},
    {"run", 24.0f, true, {WALK, WALK, WALK, WALK, WALK, WALK}},
    {"jump", 1, false, {"jump", "jump", "jump", "run2", "run2", "run2"}},
    {"fall", 1, false, {"jump", "jump", "jump", "run0", "run0", "run0"}},
    {"hurt", 1, false, {"hurt", "hurt", "hurt", "idle0", "idle0", "idle0"}},
    {"dash", 1, false, {"dash", "", "dash", "", "", ""}},
    {"action", 1, false, {"push", "repair", "cheer", "special", "special", "special"}},
    {"cheer", 1, false, {"cheer", "happy", "cheer", "idle1", "idle1", "special"}},
    {"wave", 1, false, {"", "wave", "cheer", "idle1", "idle1", "special"}},
    {"djump", 1, false, {"", "", "djump", "", "", ""}},
    {"wall", 1, false, {"", "", "walljump", "", "", ""}},
    {"carry", 1, false, {"", "", "", "", "special", ""}},
}};

// Checked at compile time, since two kinds sharing a column would silently play each other's frame
// names.
constexpr bool one_column_each() {
    std::array<bool, FRAME_COLS> seen{};
    for (const PartyKind& r : PartyKinds::ROWS) {
        if (r.frame_col < 0 || r.frame_col >= static_cast<int>(FRAME_COLS) || seen[r.frame_col]) return false;
        seen[r.frame_col] = true;
    }
    return true;
}
static_assert(one_column_each(), "every party kind has a frame-set column of its own");

constexpr float ORIG_RUN_FPS = 24.0f;
// Indexed by the walk frame: the picture dips and rises twice in the eight frames, once for each
// foot.
constexpr std::array<float, 8> ORIG_BOB{0.0f, 0.6f, 0.0f, -0.6f, 0.0f, 0.6f, 0.0f, -0.6f};
constexpr float RUN_SPEED_MIN = 0.25f, RUN_SPEED_MAX = 2.0f;
constexpr float RUN_ABOVE = 40.0f;
constexpr Color HURT_TINT{1.0f, 0.55f, 0.6f};
constexpr float BLINK_SLICES = 14.0f;
constexpr float BLINK_ALPHA = 0.45f;
constexpr float SQUASH_RELAX = 14.0f;
constexpr float AIR_STRETCH_SPEED = 1400.0f, AIR_STRETCH_MAX = 0.12f;
constexpr float BREATH_RATE = 2.0f, BREATH_DEPTH = 0.012f;
constexpr float LEAN_RUN = 0.075f, LEAN_AIR_SPEED = 4000.0f, LEAN_AIR_MAX = 0.08f, LEAN_DASH = 0.12f;
constexpr float LEAN_FOLLOW = 0.25f;
constexpr Color COMPANION_TINT{0.9f, 0.9f, 0.96f};
constexpr float CROSSFADE = 0.1f;
constexpr int AFTERIMAGE_EVERY = 3;
constexpr float START_DUST_BEHIND = 18.0f, STOP_DUST_AHEAD = 16.0f, STEP_DUST_BEHIND = 14.0f;

// ---- shield arc ----
constexpr Vec2 ARC_CENTER{0, -56};
constexpr float ARC_AHEAD = 34.0f, ARC_RADIUS = 70.0f, ARC_SPAN = PI / 2.6f, ARC_WIDTH = 9.0f;
constexpr int ARC_POINTS = 24;
constexpr Color SHIELD_COL{0.45f, 0.85f, 1.0f};
constexpr float SHIELD_DISC = 78.0f;

// Timers are tested through this rather than against zero, so it agrees with countdown() about
// when a time is over.
bool active(float t) {
    return t > OVER;
}

// An empty string gives an empty list, which is how _frames() recognises an animation the kind
// lacks. Repeated spaces add no empty names.
std::vector<std::string> split(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = s.find(' ', i);
        if (j == std::string_view::npos) j = s.size();
        if (j > i) out.emplace_back(s.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

void play_sound(std::string_view id, float pitch_var = 0.05f) {
    if (AudioManager* am = AudioManager::get()) am->play(id, pitch_var);
}

// Draws one accessory layer of its member.
class PexoAccLayer : public Node {
public:
    PexoAccLayer(Pexo& p, bool back)
        : Node(back ? "AccBack" : "AccFront"), pexo_(p.handle_as<Pexo>()), back_(back) {
        // Below the sprite it is a child of, so the back part of an accessory is covered by the
        // picture.
        if (back) z_index = -1;
    }
    void draw(Canvas& canvas) override {
        Pexo* p = pexo_.get();
        if (!p || !p->sprite) return;
        // The placement changes only with the frame, the mirroring or the outfit, not every frame.
        std::string frame = p->_frame_name();
        bool mirrored = p->sprite->flip_h;
        float offset_y = p->sprite->offset.y;
        // valid_ forces the first lookup; without it a first frame that happened to match the
        // initial values would leave the texture and placement unset.
        if (!valid_ || frame != frame_ || p->acc != acc_ || mirrored != mirrored_ || offset_y != offset_y_) {
            valid_ = true;
            frame_ = frame;
            acc_ = p->acc;
            mirrored_ = mirrored;
            offset_y_ = offset_y;
            tex_ = Pexo::accessory_texture(p->kind, acc_, back_);
            place_ = Pexo::accessory_placement(p->kind, frame_, acc_, mirrored_, offset_y_, back_);
            cover_ = place_ && place_->cover ? Texture::load(*place_->cover) : nullptr;
        }
        // The tint is read afresh on each draw, which is why it is not among the values compared
        // above.
        if (tex_ && place_) Pexo::_draw_placed(canvas, tex_, *place_, p->acc_tint, cover_);
    }

private:
    Handle<Pexo> pexo_;
    bool back_;
    bool valid_ = false;
    std::string frame_, acc_;
    bool mirrored_ = false;
    float offset_y_ = 0.0f;
    std::shared_ptr<Texture> tex_, cover_;
    std::optional<AccPlacement> place_;
};

} // namespace

// The shield arc, drawn over the member while its shield is up.
class PexoArcLayer : public Node {
public:
    explicit PexoArcLayer(Pexo& p) : Node("Arc"), pexo_(p.handle_as<Pexo>()) { z_index = 1; }
    void draw(Canvas& canvas) override {
        if (Pexo* p = pexo_.get()) p->_draw_arc(canvas);
    }

private:
    Handle<Pexo> pexo_;
};

Pexo::Pexo() : Node("Pexo") {}

Pexo::~Pexo() = default;

// False until setup() has added the ability system, so callers need no null check of their own.
bool Pexo::has(std::string_view ability) const {
    return abilities && abilities->has(ability);
}

// The caller sets position beforehand: the body is created there, and last_safe and apex_y start
// from it.
void Pexo::setup(const std::string& kind_, Game& g) {
    kind = kind_;
    set_name(kind);
    game = g.handle_as<Game>();
    row_ = &PartyKinds::row(kind);
    display_name = std::string(row_->name);
    run_speed = row_->run_speed;
    jump_mul = row_->jump_mul;
    Vec2 box = body_size = row_->box;
    kscale = row_->scale;
    physics::CharacterParams params;
    params.snap_length = SNAP;
    params.floor_max_angle = FLOOR_MAX_ANGLE;
    body = g.space->add_character_body(position, LAYER_PARTY, BODY_MASK, params);
    // The box stands on the origin, so position is the point between the feet: a 40 x 90 box spans
    // x -20..20 and y -90..0.
    g.space->add_shape(body, physics::Shape::make_rect({-box.x / 2, -box.y, box.x, box.y}));
    g.space->set_owner_kind(body, physics::OwnerKind::PARTY_MEMBER);
    // The body carries a bare pointer to this member, so it must not outlive it; exit_tree() frees
    // the body for that reason.
    g.space->set_user_data(body, this);
    last_safe = position;
    apex_y = position.y;

    // Reads kind and kscale, so it has to follow the row lookup above.
    _build_look();
    abilities = add<AbilitySystem>();
    abilities->setup(kind);
    ai = add<CompanionAI>();
    ai->pexo = handle_as<Pexo>();
}

// Node and body are written together. _tail() copies the body's position back into the node, so
// moving the node alone would be undone by the next tick.
void Pexo::teleport(Vec2 p) {
    position = p;
    velocity = {};
    if (Game* g = game.get(); g && g->space && g->space->is_valid(body)) g->space->teleport(body, p);
}

void Pexo::exit_tree() {
    if (Game* g = game.get(); g && g->space && g->space->is_valid(body)) g->space->free_body(body);
    body = {};
}

// ---- operations ----

bool Pexo::try_dash() {
    // refused without the ability, while it cools down and while hurt
    if (!has("dash") || active(dash_cd) || active(hurt_t)) return false;
    // a kind with one air dash per airtime; the floor gives it back
    if (row_->one_air_dash && !on_floor) {
        if (air_dash_used) return false;
        // Marked only for a dash begun in the air; one started from the floor leaves the air dash
        // available.
        air_dash_used = true;
    }
    dash_t = row_->dash_time;
    dash_speed = row_->dash_speed;
    dash_cd = DASH_CD;
    squash = SQUASH.dash;
    play_sound("dash");
    return true;
}

bool Pexo::is_dashing() const {
    return active(dash_t);
}

bool Pexo::is_attacking() const {
    return active(dash_t) && has("attack");
}

void Pexo::bounce() {
    // -830 * 0.7 = -581 px/s.
    velocity.y = STOMP_V;
    // Otherwise a press just after the bounce could still count as a jump from the ground instead
    // of using the air jump.
    coyote_t = 0.0f;
    air_jumps = has("double_jump") ? 1 : 0;
}

// Pushes away from from_x; at equal x the member goes right. A running invuln is not looked at
// here but overwritten, so whether a hit counts is decided by the caller.
void Pexo::take_hit(float from_x) {
    invuln = HIT_INVULN;
    hurt_t = HURT_TIME;
    knock_back(position.x >= from_x ? 1 : -1);
}

void Pexo::knock_back(int dir) {
    velocity = {static_cast<float>(dir) * KNOCKBACK.x, KNOCKBACK.y};
    // An active dash sets velocity.x again on each walking tick and would wipe out the knockback.
    dash_t = 0.0f;
}

void Pexo::launch(float vy, float spring) {
    velocity.y = vy;
    // While this runs, _walk() leaves out the early-release gravity, so the launch reaches its
    // height without the jump button held.
    spring_t = spring;
}

void Pexo::squish(Vec2 s) {
    squash = s;
}

void Pexo::protect(float seconds) {
    invuln = seconds;
}

void Pexo::place_safe(Vec2 at) {
    teleport(at);
    last_safe = position;
}

void Pexo::respawn_at(Vec2 at, float seconds) {
    place_safe(at);
    invuln = seconds;
    // Clears the stun, so the member can be steered at once after coming back.
    hurt_t = 0.0f;
}

bool Pexo::toggle_shield() {
    shield = !shield;
    return shield;
}

void Pexo::play_lock(const std::string& anim, float seconds) {
    // An animation the kind lacks is ignored and a running lock stays as it is. _walk() can
    // therefore ask for "djump" whatever the kind.
    if (!has_animation(anim)) return;
    anim_lock = seconds;
    anim_lock_name = anim;
}

bool Pexo::has_animation(const std::string& anim) const {
    return frameset_.names.count(anim) > 0;
}

// Gives the side of a wall within 6 px as -1 or 1, and 0 on the floor, where wall jumps are ruled
// out or where there is no wall. The faced side is tried first and wins when walls stand on both
// sides.
int Pexo::on_wall_dir() const {
    Game* g = game.get();
    if (on_floor || !g || !g->space || !g->space->is_valid(body)) return 0;
    if (g->no_wall_jump(position)) return 0;
    for (int d : {facing, -facing})
        if (g->space->test_move(body, {d * WALL_PROBE, 0.0f})) return d;
    return 0;
}

void Pexo::set_riding(bool v) {
    // Without this, a repeated call would restart the mount squash and, when already off, reset
    // the fall's apex.
    if (v == riding) return;
    riding = v;
    // Built on the first ride and kept; later rides reuse it through mounted().
    if (v && !ride_spr) ride_spr = add<Scooter>();
    if (ride_spr) ride_spr->mounted(*this, v);
    // The scooter picture replaces the member's own, with its accessories and shield arc.
    for (Node* n : {static_cast<Node*>(sprite), acc_back, acc_front, acc_node})
        if (n) n->visible = !v;
    if (v) {
        // A dash carried onto the scooter would keep the member attacking for the whole ride.
        dash_t = 0.0f;
    } else {
        // A ride may end faster than the member can run, so the leftover speed is cut to walking
        // pace, in the body as well.
        velocity.x = clampf(velocity.x, -run_speed, run_speed);
        if (Game* g = game.get(); g && g->space && g->space->is_valid(body))
            g->space->set_velocity(body, velocity);
        // Getting off in the air starts the fall here, not at the last walking apex.
        apex_y = position.y;
    }
    squash = SQUASH.mount;
}

void Pexo::_jump(float v) {
    velocity.y = v;
    // The press is used up; left in the buffer, it could trigger an air jump on the following
    // tick.
    buffer_t = 0.0f;
    squash = SQUASH.jump;
    if (controlled) play_sound("jump");
}

// ---- the physics step ----

Pexo::Mode Pexo::_mode(const Game& g) const {
    // Flight comes before riding. A cut-scene suspends it, and as the mode then changes,
    // physics_process() gives the body its collision mask back.
    if (Dev* dev = Dev::get(); controlled && dev && dev->noclip_on() && !g.cutscene) return Mode::FLIGHT;
    if (riding && ride_spr) return Mode::RIDE;
    return Mode::WALK;
}

void Pexo::physics_process(float dt) {
    // without a game scene the member stands
    Game* g = game.get();
    if (!g || !g->space || !g->space->is_valid(body)) return;
    physics::World& w = *g->space;

    // timers
    for (float* t : {&invuln, &hurt_t, &bomb_cd, &dash_cd, &anim_lock, &wall_lock})
        *t = countdown(*t, dt);

    // Read once, so intent, movement and tail agree on the mode for the whole tick even if the
    // ride ends in the middle of it.
    Mode m = _mode(*g);
    // A flight's cleared mask is restored once it ends.
    if (m != Mode::FLIGHT && w.mask(body) == 0) w.set_mask(body, BODY_MASK);
    Intent in = _read_intent(*g, m, dt);
    switch (m) {
    case Mode::FLIGHT:
        // Through everything: nothing to land on and nowhere to fall out.
        _fly(w, in, dt);
        return;
    case Mode::RIDE:
        ride_spr->ride(*g, *this, in, dt);
        break;
    case Mode::WALK:
        _walk(*g, in, dt);
        break;
    }
    _tail(*g, m, in, dt);
}

Pexo::Intent Pexo::_read_intent(const Game& g, Mode m, float dt) {
    Intent in;
    // During a cut-scene everyone stands still, but still falls and lands.
    if (g.cutscene) return in;
    if (controlled) {
        if (InputManager* im = InputManager::get()) {
            in.axis.x = im->axis();
            if (m == Mode::FLIGHT) in.axis.y = im->axis_y();
            in.jump_pressed = im->just("jump");
            in.jump_held = im->pressed("jump");
        }
    } else if (m == Mode::WALK) {
        // The brain does not steer a scooter.
        if (ai) ai->tick(dt);
        in.axis.x = ai_move;
        in.jump_pressed = ai_jump;
        in.jump_held = ai_jump_held;
        // A jump request lasts one tick; left set, it would refill the jump buffer on each
        // following tick.
        ai_jump = false;
    }
    if (m == Mode::FLIGHT) return in;
    if (active(hurt_t)) in.axis.x = 0.0f;
    // For 0.16 s after a wall jump the input points away from the wall, so a direction still held
    // toward it can't cancel the jump. It comes after the hurt test and so overrides the zero set
    // there.
    if (m == Mode::WALK && active(wall_lock)) in.axis.x = static_cast<float>(wall_dir);
    return in;
}

void Pexo::_fly(physics::World& w, const Intent& in, float dt) {
    // With an empty mask the body collides with nothing; the position is advanced by hand and the
    // body only follows.
    w.set_mask(body, 0);
    // Held jump adds to the vertical axis: on its own it gives 620 px/s upward.
    velocity = Vec2{in.axis.x, in.axis.y - (in.jump_held ? 1.0f : 0.0f)} * DEV_FLIGHT;
    position += velocity * dt;
    w.teleport(body, position);
    last_safe = position;
}

// Changes velocity, timers and facing only; _tail() does the actual move. The order matters: floor
// contact refreshes coyote time and air moves before the jump is decided, and gravity comes last
// so that it also acts on a jump begun in this tick.
void Pexo::_walk(Game& g, const Intent& in, float dt) {
    float move = in.axis.x;
    bool floor = on_floor; // as the previous move left it

    // horizontal speed: the dash, or acceleration toward the target speed
    if (active(dash_t)) {
        // Counted before use, so the tick that ends the dash still moves at dash speed, while
        // gravity further down already applies again.
        dash_t = countdown(dash_t, dt);
        velocity.x = facing * dash_speed;
        // Caps the fall and leaves a rise alone: with a dash_sink of 60, a speed of 300 becomes 60
        // and -400 stays -400.
        velocity.y = std::min(velocity.y, row_->dash_sink);
    } else {
        // The slowdowns multiply: from 310 px/s, the shield gives 186, carrying 263.5 and both
        // together about 158.
        float target = move * run_speed;
        if (shield) target *= SHIELD_SPEED;
        if (carrying) target *= CARRY_SPEED;
        float rate = floor ? ACC_GROUND : ACC_AIR;
        if (std::abs(move) < NO_INPUT) rate = floor ? DECEL : AIR_IDLE_FACTOR * ACC_AIR;
        // While hurt, the knockback speed is left untouched. Otherwise a tick of 1/60 s changes
        // the speed by up to 70 px/s on the floor and about 27 in the air.
        if (!active(hurt_t)) velocity.x = move_toward(velocity.x, target, rate * dt);
    }

    // facing
    if (std::abs(move) > TURN_INPUT && !active(hurt_t) && !active(dash_t)) {
        int f = move > 0 ? 1 : -1;
        // Turning in the air changes the facing without a squash.
        if (f != facing && floor) squash = SQUASH.turn;
        facing = f;
    }

    // coyote time and the air moves the floor gives back
    if (floor) {
        coyote_t = COYOTE;
        air_jumps = has("double_jump") ? 1 : 0;
        air_dash_used = false;
    } else {
        // Runs on below zero in a long airtime, which does no harm because the jump below only
        // asks whether it is still above OVER.
        coyote_t -= dt;
    }

    // jump buffer
    buffer_t = in.jump_pressed ? BUFFER : countdown(buffer_t, dt);

    int wd = on_wall_dir();
    bool wall_jumper = has("wall_jump");

    // buffered jump: from the ground, off a wall, or in the air
    if (active(buffer_t) && !active(hurt_t)) {
        // The order of the three branches spares the air jump: a late press after leaving a ledge
        // still counts as a ground jump, and one beside a wall as a wall jump. A press that fits
        // none stays in the buffer and is tried again on later ticks until it runs out.
        if (coyote_t > OVER) {
            _jump(JUMP_V * jump_mul);
            // Ends the grace time, or a second press within it would give another full jump in
            // mid-air.
            coyote_t = 0.0f;
        } else if (wd != 0 && wall_jumper) {
            // Away from the wall: with one on the right (wd = 1) the velocity is {-430, -813.4}.
            // jump_mul plays no part, so this speed is the same for all kinds.
            velocity = {-wd * WALL_JUMP_V.x, WALL_JUMP_V.y};
            // wall_dir is what _read_intent() steers by until wall_lock runs out.
            facing = wall_dir = -wd;
            wall_lock = WALL_LOCK;
            buffer_t = 0.0f;
            squash = SQUASH.wall_jump;
            if (controlled) play_sound("jump");
            play_lock("wall", 0.25f);
        } else if (air_jumps > 0) {
            --air_jumps;
            // For a jump_mul of 1 this is -747 px/s, a little weaker than the ground jump.
            _jump(AIR_JUMP * JUMP_V * jump_mul);
            play_lock("djump", 0.35f);
            g.spawn_dust(position, 6);
        }
    }

    // gravity, heavier after an early release; wall slide
    float grav = velocity.y < 0.0f ? GRAV_UP : GRAV_DOWN;
    spring_t = countdown(spring_t, dt);
    // Letting go early cuts a rise short by pulling 2.4 times as hard. Wall jumps during their
    // lock and spring launches are exempt; a stomp's bounce is not, so holding jump makes it go
    // higher.
    if (velocity.y < 0.0f && !in.jump_held && !active(wall_lock) && !active(spring_t)) grav *= EARLY_RELEASE;
    if (!active(dash_t)) {
        velocity.y = std::min(velocity.y + grav * dt, MAX_FALL);
        // Applied after gravity, so a fall along the wall stays at 160 px/s. Rising past a wall is
        // not slowed.
        if (wd != 0 && wall_jumper && velocity.y > WALL_SLIDE) velocity.y = WALL_SLIDE;
    }
}

// The part of the tick that walking and riding share. Landing has to be handled before
// was_on_floor and apex_y are updated, since it compares with their old values.
void Pexo::_tail(Game& g, Mode m, const Intent& in, float dt) {
    physics::World& w = *g.space;

    // move the body
    fall_speed = velocity.y;
    // fall_speed was taken just before this because the slide can remove the speed that ran into
    // the floor, and _land() needs the impact.
    w.set_velocity(body, velocity);
    w.move_and_slide(body);
    velocity = w.velocity(body);
    position = w.position(body);
    on_floor = w.is_on_floor(body);

    // what the move ran into: ramp tops and walls for the scooter, heavy blocks for a walker
    if (m == Mode::RIDE) ride_spr->after_move(g, *this, dt);
    if (m == Mode::WALK) _push_blocks(w, in);

    // landing
    if (on_floor && !was_on_floor) {
        if (m == Mode::RIDE)
            ride_spr->land(g, *this);
        else
            _land(g);
    }

    // safe ground: only ground that stays put; lifts, carts, risers, crates, blocks and gates move
    // or go away, and a return onto them would land in mid-air or inside something
    if (on_floor && !g.is_hazard_ground(position)) {
        physics::BodyId fb = w.floor_body(body);
        if (w.is_valid(fb) && w.kind(fb) == physics::BodyKind::STATIC &&
            (w.layer(fb) & (LAYER_HEAVY | LAYER_GATES)) == 0)
            last_safe = position;
    }

    // highest point of the airtime
    was_on_floor = on_floor;
    // Follows the member while it rises or stands and then holds still during the fall. After a
    // peak at y 400 and a landing at y 900 the drop is 500, above HIGH_FALL, so the landing is a
    // heavy one.
    if (on_floor || velocity.y <= 0.0f) apex_y = position.y;

    if (m == Mode::RIDE)
        ride_spr->wheel_dust(g, *this);
    else
        _footsteps(g, dt);

    // fall-out
    if (position.y > g.kill_y) g.on_fell(*this);

    // the look follows
    if (m == Mode::RIDE)
        ride_spr->draw_look(g, *this, dt);
    else
        _animate(dt);
}

void Pexo::_push_blocks(physics::World& w, const Intent& in) {
    for (const physics::Contact& c : w.contacts(body)) {
        // Only mostly sideways contacts count, so standing on top of a heavy block does not push
        // it.
        if (std::abs(c.normal.x) <= PUSH_NORMAL || !w.is_valid(c.body) || !(w.layer(c.body) & LAYER_HEAVY))
            continue;
        if (auto* b = dynamic_cast<HeavyBlock*>(static_cast<Node*>(w.user_data(c.body))))
            b->pushed_by(*this, c.normal.x > 0 ? -1 : 1, std::abs(in.axis.x) > PUSH_INPUT);
    }
}

void Pexo::_land(Game& g) {
    if (fall_speed > HARD_LANDING) {
        squash = SQUASH.hard_landing;
        g.spawn_dust(position, 10);
    } else {
        squash = SQUASH.landing;
    }
    // Companions get the squash and dust but no sound or screen shake.
    if (!controlled) return;
    if (position.y - apex_y > HIGH_FALL) {
        play_sound("land_heavy");
        g.shake(5.0f);
    } else {
        play_sound("land");
    }
}

void Pexo::_footsteps(Game& g, float dt) {
    if (!controlled || !on_floor || std::abs(velocity.x) <= STEP_SPEED) return;
    step_t = countdown(step_t, dt);
    if (active(step_t)) return;
    play_sound("step", 0.15f);
    // 86.8 px at a run speed of 310 px/s gives a step every 0.28 s. The interval follows the
    // kind's run speed, not the speed of the moment.
    step_t = STEP_EVERY / run_speed;
    // Dust rises only where the whole-pixel x is a multiple of 3, roughly one step in three.
    // fposmod keeps the test the same left of x = 0.
    if (fposmod(std::floor(position.x), 3.0f) == 0.0f)
        g.spawn_dust(position + Vec2{-facing * STEP_DUST_BEHIND, 0.0f}, 2);
}

// ---- the look ----

PexoFrames Pexo::_frames(const std::string& kind, const std::string& dir) {
    // Builds the kind's animations along with their frame names. The names keep the order of the
    // pictures, so _frame_name() can turn a frame number back into the name the anchor tables use.
    PexoFrames out;
    out.frames = std::make_shared<SpriteFrames>();
    int col = PartyKinds::row(kind).frame_col;
    if (col < 0 || col >= static_cast<int>(FRAME_COLS)) return out;
    std::string own = "assets/chars/" + kind + "/";
    for (const AnimRow& row : ANIMS) {
        std::vector<std::string> names = split(row.frames[static_cast<size_t>(col)]);
        // Left out altogether, so has_animation() answers false and choose_animation() can fall
        // back.
        if (names.empty()) continue;
        std::vector<std::shared_ptr<Texture>> pics;
        for (const std::string& n : names) {
            std::string from = own;
            // Decided picture by picture: a folder needs to hold only the frames that differ, and
            // the rest come from the kind's own folder.
            if (!dir.empty() && Files::exists(Files::content_path(dir + n + ".png"))) from = dir;
            pics.push_back(Texture::load(from + n + ".png"));
        }
        out.frames->add(std::string(row.anim), std::move(pics), row.fps, row.loop);
        out.names[std::string(row.anim)] = std::move(names);
    }
    return out;
}

// Paths in the kind's own folder, without any outfit folder. A picture used by several animations
// is listed once for each use.
std::vector<std::string> Pexo::frame_pictures(const std::string& kind) {
    std::vector<std::string> out;
    int col = PartyKinds::row(kind).frame_col;
    if (col < 0 || col >= static_cast<int>(FRAME_COLS)) return out;
    for (const AnimRow& row : ANIMS)
        for (const std::string& n : split(row.frames[static_cast<size_t>(col)]))
            out.push_back("assets/chars/" + kind + "/" + n + ".png");
    return out;
}

// Only "tech" changes folder, and only under an accessory listed in HATS; _frames() then fills
// gaps from the ordinary folder.
std::string Pexo::char_dir(const std::string& kind, std::string_view acc_id) {
    if (kind == "tech")
        for (std::string_view h : HATS)
            if (h == acc_id) return "assets/chars/tech_nog/";
    return "assets/chars/" + kind + "/";
}

std::shared_ptr<Texture> Pexo::accessory_texture(const std::string& kind, std::string_view acc_id,
                                                 bool back) {
    // The anchor table decides whether this layer exists, so no path is built for an accessory
    // without, say, a back part.
    if (!AccAnchors::rect(kind, acc_id, back)) return nullptr;
    std::string path =
        "assets/props114/acc/" + kind + "_" + std::string(acc_id) + (back ? "_back" : "") + ".png";
    // Texture::load keeps every picture for the run, so all members share them.
    return Texture::load(path);
}

// A frame without an anchor of its own uses the one of "idle0", and a kind without that gets the
// default transform.
Transform2D Pexo::head_xform(std::string_view kind, std::string_view frame) {
    if (auto t = AccAnchors::frame(kind, frame)) return *t;
    if (auto t = AccAnchors::frame(kind, "idle0")) return *t;
    return {};
}

// Reads the size from the file's header without loading a texture. Four bytes 0, 0, 1, 44 make 1 *
// 256 + 44 = 300.
Vec2 Pexo::_sprite_size(const std::string& kind) {
    static std::map<std::string, Vec2> cache;
    auto it = cache.find(kind);
    if (it != cache.end()) return it->second;
    Vec2 size;
    // The PNG header holds the size: width and height big-endian at bytes 16..23.
    if (auto data = Files::read_file(Files::content_path("assets/chars/" + kind + "/idle0.png"));
        data && data->size() >= 24 && data->compare(1, 3, "PNG") == 0) {
        auto be = [&](size_t at) {
            uint32_t v = 0;
            for (size_t i = 0; i < 4; ++i)
                v = (v << 8) | static_cast<uint8_t>((*data)[at + i]);
            return static_cast<float>(v);
        };
        size = {be(16), be(20)};
    }
    // A failed read is stored too, as a zero size, so the file is not tried again.
    cache[kind] = size;
    return size;
}

// Works out where an accessory goes for one frame: its anchor rectangle is fitted, shortened if a
// cover is drawn over it, then carried by the head's transform into the member's space. A caller
// drawing elsewhere passes pic_to_local, and mirrored and offset_y are then unused.
std::optional<AccPlacement> Pexo::accessory_placement(const std::string& kind, std::string_view frame,
                                                      std::string_view acc_id, bool mirrored, float offset_y,
                                                      bool back,
                                                      const std::optional<Transform2D>& pic_to_local) {
    // nothing without an accessory or an anchor rectangle for it
    if (acc_id.empty()) return std::nullopt;
    std::optional<Rect2> rr = AccAnchors::rect(kind, acc_id, back);
    if (!rr) return std::nullopt;
    Rect2 r = *rr;
    // the fitting: the kind's own entry wins over the plain one
    std::string own = std::string(acc_id) + "@" + kind;
    const FitRow* fit = nullptr;
    for (const FitRow& f : ACC_FIT)
        if (f.key == own) fit = &f;
    if (!fit)
        for (const FitRow& f : ACC_FIT)
            if (f.key == acc_id) fit = &f;
    // For a plain "headband" rectangle with top 10 and height 100, the new top is 10 - 26 + 8 = -8
    // and the height 84.
    if (fit)
        r = {r.pos.x, r.pos.y - r.size.y * fit->raise + r.size.y * (1 - fit->factor) * 0.5f, r.size.x,
             r.size.y * fit->factor};
    // picture pixels to the member's local space
    Transform2D p2l;
    if (pic_to_local) {
        p2l = *pic_to_local;
    } else {
        Vec2 s = _sprite_size(kind);
        float m = mirrored ? -1.0f : 1.0f;
        p2l.x = {m, 0};
        p2l.y = {0, 1};
        // Centres the picture on x = 0. For 200 x 300 pixels and offset_y -146 the origin is
        // {-100, -296}; mirrored it is {100, -296} with the x axis reversed, so the picture covers
        // the same area.
        p2l.origin = {-m * s.x / 2, -s.y / 2 + offset_y};
    }
    // a covered frame shifts and shortens the accessory
    Transform2D cover_shift;
    std::optional<std::string> cover = AccAnchors::cover(kind, frame);
    if (cover) {
        Vec2 cf = AccAnchors::cover_fit(kind, frame, acc_id).value_or(Vec2{0, 1});
        // The bottom edge stays put while the height shrinks: top 10, height 100 and cf.y 0.8 give
        // top 30 and height 80, still ending at 110. cf.x then moves the whole accessory
        // vertically.
        r = {r.pos.x, r.pos.y + r.size.y * (1 - cf.y), r.size.x, r.size.y * cf.y};
        cover_shift.origin = {0, cf.x};
    }
    // through the head's transform of this frame
    AccPlacement out;
    out.rect = r;
    // Applied from right to left: the head's pose, the cover's shift, then picture to local space.
    // Another order would turn or mirror the shift as well.
    out.xf = p2l * cover_shift * head_xform(kind, frame);
    // Only the front layer carries the cover, so it is drawn once and after the accessory.
    if (cover && !back) {
        out.cover = cover;
        out.cover_xf = p2l;
    }
    return out;
}

void Pexo::draw_accessory_layer(Canvas& canvas, const std::string& kind, std::string_view frame,
                                std::string_view acc_id, Color tint, bool mirrored, float offset_y, bool back,
                                const std::optional<Transform2D>& pic_to_local) {
    std::shared_ptr<Texture> tex = accessory_texture(kind, acc_id, back);
    if (!tex) return;
    std::optional<AccPlacement> at =
        accessory_placement(kind, frame, acc_id, mirrored, offset_y, back, pic_to_local);
    if (!at) return;
    _draw_placed(canvas, tex, *at, tint, at->cover ? Texture::load(*at->cover) : nullptr);
}

void Pexo::_draw_placed(Canvas& canvas, const std::shared_ptr<Texture>& tex, const AccPlacement& at,
                        Color tint, const std::shared_ptr<Texture>& cover) {
    // Both placements are relative to the caller's transform, which is put back at the end so that
    // later drawing is unaffected.
    Transform2D base = canvas.transform();
    canvas.set_transform(base * at.xf);
    canvas.draw_texture_rect(tex, at.rect, tint);
    // The crate hides the accessory behind it.
    if (cover) {
        canvas.set_transform(base * at.cover_xf);
        canvas.draw_texture_rect(cover, {{0, 0}, cover->size()});
    }
    canvas.set_transform(base);
}

std::string Pexo::_frame_name() const {
    if (!sprite) return "idle0";
    auto it = frameset_.names.find(sprite->animation());
    if (it == frameset_.names.end() || it->second.empty()) return "idle0";
    // The clamp keeps the lookup inside the name list if the sprite's frame number does not fit
    // it.
    size_t i = static_cast<size_t>(std::clamp(sprite->frame(), 0, static_cast<int>(it->second.size()) - 1));
    return it->second[i];
}

void Pexo::_build_look() {
    // the kind's frame sets at the member's scale
    frameset_ = _frames(kind);
    frames_dir = "assets/chars/" + kind + "/";
    sprite = add<AnimatedSprite>(frameset_.frames, "Sprite");
    sprite->scale = {SCALE * kscale, SCALE * kscale};
    // The picture's bottom edge lies 4 picture pixels below the feet.
    float h = _sprite_size(kind).y;
    // For a picture 300 px high the offset is -146, so it spans -296..4 around the feet.
    sprite->offset = {0.0f, -h / 2 + 4};
    // the outfit recolouring
    mat = std::make_shared<Material>(Shader::load("assets/shaders/outfit"));
    if (mat->shader()) sprite->material = mat;
    // accessory layers and the shield arc
    acc_back = sprite->add<PexoAccLayer>(*this, true);
    // Both accessory layers are children of the sprite and take on its scale, bob and lean. The
    // arc hangs on the member instead, so _animate() has to pass it the position and scale.
    acc_front = sprite->add<PexoAccLayer>(*this, false);
    acc_node = add<PexoArcLayer>(*this);
    sprite->play("idle");
}

void Pexo::apply_outfit(const std::string& id) {
    const OutfitRow& row = Outfits::row_or_default(id);
    // Stores the id of the row found, so an unknown id is remembered as the default outfit.
    outfit = std::string(row.id);
    if (mat) Outfits::dress(*mat, kind, row.id);
    acc = std::string(row.acc);
    acc_tint = Outfits::acc_tint(row.id);
    // another frame folder keeps the animation, its frame and whether it plays
    std::string folder = char_dir(kind, acc);
    // Most outfits share a folder, and for those the frame sets need no rebuilding.
    if (folder != frames_dir && sprite) {
        frames_dir = folder;
        std::string anim = sprite->animation();
        int frame = sprite->frame();
        bool playing = sprite->is_playing();
        frameset_ = _frames(kind, folder);
        sprite->sprite_frames = frameset_.frames;
        sprite->play(anim);
        // Set after play(), so starting the animation can't overwrite the restored frame.
        sprite->set_frame(frame);
        if (!playing) sprite->stop();
    }
    _redraw_accessories();
}

void Pexo::_redraw_accessories() {
    // Layers draw straight from the member's state; a new key marks what was last drawn.
    if (sprite)
        _acc_key = sprite->animation() + std::to_string(sprite->frame()) + (sprite->flip_h ? "m" : "");
}

// The first state that fits wins: hurt, dash, a locked animation, airborne, then moving or
// standing. Carrying replaces all of these but hurt.
std::string Pexo::choose_animation() const {
    std::string a;
    if (active(hurt_t)) {
        a = "hurt";
    } else if (active(dash_t)) {
        a = "dash";
    } else if (active(anim_lock)) {
        a = anim_lock_name;
    } else if (!on_floor) {
        a = velocity.y < 0.0f ? "jump" : "fall";
        // Also while rising: a member with the wall jump shows this pose whenever a wall is within
        // reach.
        if (on_wall_dir() != 0 && has("wall_jump")) a = "wall";
    } else {
        a = std::abs(velocity.x) > RUN_ABOVE ? "run" : "idle";
    }
    if (carrying && !active(hurt_t)) a = "carry";
    // "jump" has frames in all six columns, so it can stand in for any missing animation.
    if (!has_animation(a)) a = "jump";
    return a;
}

void Pexo::_animate(float dt) {
    if (!sprite) return;
    Game* g = game.get();
    // mirrored by the facing
    sprite->flip_h = facing < 0;
    // the animation for the state
    std::string a = choose_animation();
    if (sprite->animation() != a || !sprite->is_playing()) {
        if (sprite->animation() != a) sprite->play(a);
    }
    // a crossfade and a dust puff between standing and running
    if (a != prev_anim) {
        bool walk_change = (a == "run" && prev_anim == "idle") || (a == "idle" && prev_anim == "run");
        if (walk_change) {
            _crossfade();
            if (on_floor && g) {
                if (a == "run")
                    g->spawn_dust(position + Vec2{-facing * START_DUST_BEHIND, 0.0f}, 4);
                else
                    g->spawn_dust(position + Vec2{facing * STOP_DUST_AHEAD, 0.0f}, 4);
            }
        }
        prev_anim = a;
    }
    // the walk cycle keeps pace with the ground speed
    if (a == "run") {
        // stride is in picture pixels per walk frame. With a stride of 26 drawn at scale 0.5,
        // normal playback matches 26 * 0.5 * 24 = 312 px/s; at half that speed the cycle plays
        // half as fast, which keeps the feet from sliding.
        float stride = row_->stride;
        sprite->speed_scale = std::clamp(std::abs(velocity.x) / (stride * SCALE * kscale * ORIG_RUN_FPS),
                                         RUN_SPEED_MIN, RUN_SPEED_MAX);
    } else {
        sprite->speed_scale = 1.0f;
    }
    // hurt tint and the invulnerable blink
    Color c = active(hurt_t) ? HURT_TINT : Color{};
    // Cuts the remaining time into slices of 1/14 s and dims the even ones: 1.3 s gives slice 18,
    // dimmed, and the next one, 17, is drawn in full.
    if (active(invuln) && static_cast<int>(std::floor(invuln * BLINK_SLICES)) % 2 == 0) c.a = BLINK_ALPHA;
    sprite->modulate = c;
    // squash relaxing, stretched by speed in the air
    squash = squash.lerp({1, 1}, 1.0f - std::exp(-SQUASH_RELAX * dt));
    // A working copy: the air stretch and the breath change st alone, or they would pile up in
    // squash from tick to tick. The exponential above makes the relaxing independent of the tick
    // length.
    Vec2 st = squash;
    if (!on_floor && !active(dash_t)) {
        // The cap is reached at 1400 * 0.12 = 168 px/s; from there the sprite is 12% taller and 6%
        // narrower.
        float k = std::clamp(std::abs(velocity.y) / AIR_STRETCH_SPEED, 0.0f, AIR_STRETCH_MAX);
        st = {st.x * (1 - k / 2), st.y * (1 + k)};
    }
    // walk bob and footfall squash, or the idle breath
    float bob = 0.0f;
    if (a == "run") {
        int frame = sprite->frame();
        bob = ORIG_BOB[static_cast<size_t>(fposmod(static_cast<float>(frame), 8.0f))] * kscale;
        // Frames 0..3 give 0 and 4..7 give 1, so the value changes twice per cycle, once for each
        // footfall.
        int half = frame / 4;
        if (half != last_step) {
            last_step = half;
            squash = st = SQUASH.footfall;
        }
    } else if (a == "idle") {
        bob_t += BREATH_RATE * dt;
        st.y *= 1 + BREATH_DEPTH * std::sin(bob_t);
    }
    sprite->scale = {SCALE * kscale * st.x, SCALE * kscale * st.y};
    sprite->position = {0.0f, bob};
    // lean into the motion
    float lean = 0.0f;
    // Later lines override earlier ones: the air lean replaces the running one, and a dash
    // replaces both.
    if (a == "run") lean = velocity.x / run_speed * LEAN_RUN;
    if (!on_floor) lean = std::clamp(velocity.x / LEAN_AIR_SPEED, -LEAN_AIR_MAX, LEAN_AIR_MAX);
    if (active(dash_t)) lean = facing * LEAN_DASH;
    // Covers a quarter of the remaining angle per tick, so the lean eases in and out without
    // jumping.
    sprite->rotation += (lean - sprite->rotation) * LEAN_FOLLOW;
    // Dimming is the sprite's own colour, so the accessory layers keep theirs.
    sprite->self_modulate = controlled ? Color{} : COMPANION_TINT;
    // the shield arc follows the picture
    if (acc_node) {
        acc_node->position = sprite->position;
        // The arc's measures are given at the member's full size, so SCALE, which shrinks or
        // enlarges the pictures, is left out.
        acc_node->scale = st * kscale;
    }
    // accessories redrawn on a new frame
    std::string key = a + std::to_string(sprite->frame()) + (sprite->flip_h ? "m" : "");
    if (key != _acc_key) _redraw_accessories();
    // afterimages during a dash; a global physics-frame counter, so every dasher leaves its copies on the
    // same frames.
    if (active(dash_t) && g && tree() && tree()->physics_tick_count() % AFTERIMAGE_EVERY == 0)
        g->spawn_afterimage(*this);
}

// Leaves a copy of the sprite's picture that fades out in 0.1 s over the change and then frees
// itself. It copies the placement, so it has to run before _animate() gives the sprite its new
// scale, position and rotation.
void Pexo::_crossfade() {
    if (!sprite || !is_inside_tree()) return;
    std::shared_ptr<Texture> tex = sprite->current_texture();
    if (!tex) return;
    auto* copy = add<Sprite>(tex, "Crossfade");
    copy->flip_h = sprite->flip_h;
    copy->offset = sprite->offset;
    copy->scale = sprite->scale;
    copy->position = sprite->position;
    copy->rotation = sprite->rotation;
    copy->material = sprite->material;
    copy->z_index = sprite->z_index;
    Tween& tw = copy->create_tween();
    tw.tween_opacity(copy, 0.0f, CROSSFADE);
    // Holds a handle instead of the pointer, so the callback can tell whether the copy still
    // exists.
    tw.tween_callback([h = copy->handle()] {
        if (Node* n = h.get()) n->queue_free();
    });
}

void Pexo::_draw_arc(Canvas& canvas) {
    if (!shield) return;
    // Swings between 0 and 1 about every 0.75 s, which moves the arc's opacity between 0.65 and
    // 0.95.
    float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(Os::ticks_msec()) / 120.0f);
    Vec2 c = ARC_CENTER + Vec2{facing * ARC_AHEAD, 0.0f};
    // Angle 0 points right and PI left. The arc reaches about 69 degrees to either side of it.
    float mid = facing > 0 ? 0.0f : PI;
    canvas.draw_circle(ARC_CENTER, SHIELD_DISC, SHIELD_COL.with_alpha(0.1f));
    canvas.draw_arc(c, ARC_RADIUS, mid - ARC_SPAN, mid + ARC_SPAN, ARC_POINTS,
                    SHIELD_COL.with_alpha(0.65f + 0.3f * pulse), ARC_WIDTH);
}

// Ends on exactly 0 and never goes below. The rounding left over after twelve steps of 1/60 s from
// 0.2 is swallowed by OVER, where a plain comparison with 0 could add a thirteenth tick.
float Pexo::countdown(float t, float dt) {
    t -= dt;
    return t > OVER ? t : 0.0f;
}

} // namespace pexo
