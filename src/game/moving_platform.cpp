/*
 * Moves a one-way deck along the straight line from a to b and draws it as a lift on cables, a
 * plain deck or a cart. setup() stores the end points, picks the picture and creates the physics
 * body; from then on t alone tells where the deck is. physics_process() changes t, and _place()
 * turns it into a position for both the node and the body, so the two stay together. exit_tree()
 * gives the body back to the world.
 */
#include "game/moving_platform.h"
#include "game/entity_bounds.h"

#include <algorithm>

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/barrier_door.h"
#include "game/game.h"
#include "game/sprite_strip.h"

namespace pexo {

namespace {
constexpr const char* CART_PICTURE = "assets/props/cart.png";
constexpr const char* DECK_PICTURE = "assets/props113/deck.png";
constexpr float DECK_CAP = 20.0f;
// CART_TOP is a share of the height: a cart drawn 100 px high reaches from 28 px above the deck
// line to 72 px below it.
constexpr float CART_EXTRA_W = 30.0f, CART_TOP = -0.28f; // of its drawn height
constexpr float CABLE_UP = 2000.0f, CABLE_INSET = 8.0f, CABLE_W = 3.0f;
constexpr Color CABLE{0.12f, 0.12f, 0.14f};
constexpr Color DECK_PLAIN{0.45f, 0.47f, 0.52f};
constexpr Color DECK_EDGE{0.95f, 0.72f, 0.18f};
constexpr Color CART_BODY{0.62f, 0.36f, 0.2f};
constexpr Color CART_RIM{0.3f, 0.18f, 0.1f};
constexpr Color WHEEL{0.15f, 0.15f, 0.17f};
} // namespace

MovingPlatform::MovingPlatform() : Node("MovingPlatform") {}

void MovingPlatform::setup(physics::World& space, Vec2 pa, Vec2 pb, Vec2 sz, const std::string& kind) {
    space_ = &space;
    a = pa;
    // The far end stays within reach: a step never has to cross half the number line.
    b = {pa.x + bounded(pb.x - pa.x, -MAX_TRAVEL, MAX_TRAVEL, "platform travel x"),
         pa.y + bounded(pb.y - pa.y, -MAX_TRAVEL, MAX_TRAVEL, "platform travel y")};
    if (sz.x > 0 && sz.y > 0)
        size = {bounded(sz.x, 1, MAX_OBJECT_LEN, "platform width"),
                bounded(sz.y, 1, MAX_OBJECT_LEN, "platform height")};
    look = kind;
    const char* pic = look == "cart" ? CART_PICTURE : DECK_PICTURE;
    tex_ = Texture::exists(pic) ? Texture::load(pic) : nullptr;
    position = a;
    body_ = space.add_platform_body(a, LAYER_WORLD);
    // The shape hangs below the body's origin, from y 0 to size.y, so position is the middle of
    // the walking surface.
    space.add_shape(
        body_, physics::Shape::make_rect({-size.x / 2, 0, size.x, size.y}).one_way({0, -1}, DECK_MARGIN));
}

void MovingPlatform::_place() {
    position = a + (b - a) * t;
    if (space_ && space_->is_valid(body_)) space_->set_position(body_, position);
}

void MovingPlatform::physics_process(float dt) {
    // Coinciding end points must not divide by zero.
    float len = std::max(1.0f, a.distance_to(b));
    // Hold mode: rises toward its target while held, nothing else.
    if (hold_mode) {
        // Dividing by the distance keeps the speed in px/s: at 150 px/s over 600 px, a tick of
        // 1/60 s adds 2.5 / 600 to t.
        t = move_toward(t, hold_target, speed * dt / len);
        _place();
        return;
    }
    // Parked.
    if (!active) return;
    // Pausing at an end.
    if (wait > 0) {
        // The tick that uses up the wait still returns, so travel resumes on the next one.
        wait -= dt;
        return;
    }
    // Travel, turning at the ends.
    t += static_cast<float>(dir) * speed * dt / len;
    if (t >= 1.0f) {
        // Any overshoot is dropped, so the deck stops exactly on the end point before it turns.
        t = 1.0f;
        dir = -1;
        wait = pause;
    } else if (t <= 0.0f) {
        t = 0.0f;
        dir = 1;
        wait = pause;
    }
    _place();
}

void MovingPlatform::exit_tree() {
    if (space_ && space_->is_valid(body_)) space_->free_body(body_);
    // With the id cleared, a later _place() moves the node alone.
    body_ = {};
}

void MovingPlatform::draw(Canvas& canvas) {
    if (look == "cart") {
        float w = size.x + CART_EXTRA_W;
        if (tex_) {
            // The height follows the picture's proportions: a 128 px deck gives w = 158, and a 316
            // x 200 picture is then drawn 100 px high.
            float h = w * tex_->height() / std::max(1, tex_->width());
            canvas.draw_texture_rect(tex_, {-w / 2, CART_TOP * h, w, h});
        } else {
            // A plain tub on two wheels in the picture's place.
            float h = w * 0.5f;
            float top = CART_TOP * h;
            canvas.draw_polygon(
                {{-w / 2, top}, {w / 2, top}, {w / 2 - 12, top + h * 0.75f}, {-w / 2 + 12, top + h * 0.75f}},
                CART_BODY);
            canvas.draw_rect({-w / 2, top, w, 6}, CART_RIM);
            canvas.draw_circle({-w / 4, top + h * 0.8f}, h * 0.2f, WHEEL);
            canvas.draw_circle({w / 4, top + h * 0.8f}, h * 0.2f, WHEEL);
        }
        return;
    }
    if (look == "lift") {
        for (float x : {-size.x / 2 + CABLE_INSET, size.x / 2 - CABLE_INSET})
            canvas.draw_line({x, 0}, {x, -CABLE_UP}, CABLE, CABLE_W, false);
    }
    Rect2 deck{-size.x / 2, 0, size.x, size.y};
    if (tex_) {
        SpriteStrip::hstrip(canvas, tex_, deck, DECK_CAP);
    } else {
        canvas.draw_rect(deck, DECK_PLAIN);
        canvas.draw_rect({deck.pos.x, 0, deck.size.x, 4}, DECK_EDGE);
    }
    draw_gate_lamp(canvas, {0, size.y * 0.5f}, lamp_green());
}

} // namespace pexo
