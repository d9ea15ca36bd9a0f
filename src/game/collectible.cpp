/*
 * Runs a pickup from placement to collection. Setup fixes the resting point and builds a physics
 * area that reads its place from the node and reports bodies back to it, both through handles that
 * may have gone null. Each frame the magnet may shift the resting point, and the position is then
 * derived from it plus the hover, so the trigger stays with the picture. A party body entering the
 * area hands the pickup to the game, and leaving the tree frees the area.
 */
#include "game/collectible.h"

#include <cmath>

#include "core/json_read.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "engine/random.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr float COIN_R = 22.0f, OTHER_R = 28.0f;
constexpr float HOVER = 4.0f, HOVER_RATE = 3.0f;
constexpr float PHASE_MAX = 6.0f;
constexpr float MAGNET_ABOVE = 50.0f;

constexpr Color COIN_RIM{0.75f, 0.45f, 0.05f}, COIN_FACE{1.0f, 0.8f, 0.2f}, COIN_SHINE{1.0f, 0.97f, 0.7f};
constexpr float COIN_SPIN = 2.2f;

constexpr Color GEAR_GLOW{0.5f, 0.85f, 1.0f, 0.18f}, GEAR_FILL{0.55f, 0.85f, 1.0f},
    GEAR_LINE{0.1f, 0.25f, 0.4f};
constexpr int GEAR_POINTS = 24;
constexpr float GEAR_TURN = 1.5f, GEAR_OUTER = 19.0f, GEAR_INNER = 14.0f, GEAR_HUB = 6.0f;

constexpr Color SECRET_GLOW{0.4f, 1.0f, 0.5f, 0.22f};
constexpr float SECRET_ICON = 48.0f;
} // namespace

Collectible::Collectible() : Node("Collectible") {}

Collectible::~Collectible() = default;

float Collectible::radius() const {
    return kind == "coin" ? COIN_R : OTHER_R;
}

// The kind is stored before radius() reads it for the trigger. A repeated call resets kind, id and
// resting point but keeps the existing area with its first radius. With no game or space the
// pickup still hovers and draws, yet nothing can collect it.
void Collectible::setup(const std::string& kind_, const std::string& id_) {
    kind = kind_;
    id = id_;
    base_y = position.y;
    rest_x = position.x;
    // A random start time keeps neighbouring pickups from bobbing and spinning in step.
    t = Rng::shared().randf_range(0.0f, PHASE_MAX);
    if (kind == "secret") icon_ = Texture::load("assets/map/icon_secret.png");
    Game* g = game.get();
    if (!g || !g->space || area_) return;
    physics::World& w = *g->space;
    area_ = w.add_area(position, LAYER_PARTY);
    w.add_area_shape(area_, physics::Shape::make_circle({0, 0}, radius()));
    // The trigger hovers and flies with the pickup.
    w.set_area_position_source(area_, [h = handle_as<Collectible>()]() -> Vec2 {
        Collectible* c = h.get();
        return c ? c->position : Vec2{};
    });
    w.set_area_handlers(
        area_,
        [h = handle_as<Collectible>()](physics::BodyId b) {
            if (Collectible* c = h.get()) c->on_body_entered(b);
        },
        nullptr);
}

void Collectible::on_body_entered(physics::BodyId b) {
    Game* g = game.get();
    if (!g || !g->space || !g->space->is_valid(b) || !(g->space->layer(b) & LAYER_PARTY)) return;
    // Any member collects, controlled or not.
    g->collect(*this);
}

void Collectible::exit_tree() {
    if (Game* g = game.get(); g && g->space && g->space->is_valid(area_)) g->space->free_area(area_);
    area_ = {};
}

// Moves the resting point, not the position, because process() overwrites the position from it
// each frame. Range is measured from there too, so the hover can't carry a coin in and out of
// reach.
void Collectible::_magnet(float dt) {
    Game* g = game.get();
    if (kind != "coin" || !g) return;
    const Json* up = json_find(g->state(), "upgrades");
    if (!up || !json_list_has(*up, "magnet")) return;
    Pexo* a = g->active_pexo();
    if (!a) return;
    Vec2 target = a->position - Vec2{0, MAGNET_ABOVE};
    Vec2 rest{rest_x, base_y};
    if (rest.distance_to(target) >= MAGNET_R) return;
    float step = MAGNET_SPEED * dt, d = rest.distance_to(target);
    // Lands exactly on the target once one step covers the distance, which also avoids dividing by
    // a zero d. With dt 0.1 the step is 52, so a coin 104 px away moves half the way.
    rest = d <= step ? target : rest + (target - rest) * (step / d);
    rest_x = rest.x;
    base_y = rest.y;
}

void Collectible::process(float dt) {
    t += dt;
    _magnet(dt);
    position = {rest_x, base_y + HOVER * std::sin(HOVER_RATE * t)};
}

void Collectible::draw(Canvas& canvas) {
    if (kind == "coin") {
        // Ranges from 0.2 edge-on to 1 face-on, so the spinning coin never narrows to nothing.
        float squeeze = std::abs(std::cos(COIN_SPIN * t)) * 0.8f + 0.2f;
        Transform2D base = canvas.transform();
        Transform2D s;
        s.x = {squeeze, 0};
        canvas.set_transform(base * s);
        canvas.draw_circle({0, 0}, 15.0f, COIN_RIM);
        canvas.draw_circle({0, 0}, 12.5f, COIN_FACE);
        canvas.draw_circle({-3, -4}, 4.0f, COIN_SHINE);
        canvas.set_transform(base);
    } else if (kind == "gear") {
        canvas.draw_circle({0, 0}, 26.0f, GEAR_GLOW);
        std::vector<Vec2> pts;
        for (int i = 0; i < GEAR_POINTS; ++i) {
            float ang = GEAR_TURN * t + i * 2.0f * PI / GEAR_POINTS;
            // Radii change every two points: 0 and 1 outer, 2 and 3 inner, 4 and 5 outer. The 24
            // points therefore give six flat-topped teeth.
            float r = (i / 2) % 2 == 0 ? GEAR_OUTER : GEAR_INNER;
            pts.push_back(Vec2{std::cos(ang), std::sin(ang)} * r);
        }
        canvas.draw_polygon(pts, GEAR_FILL);
        canvas.draw_polyline(pts, GEAR_LINE, 2.0f, true);
        canvas.draw_circle({0, 0}, GEAR_HUB, GEAR_LINE);
    } else if (kind == "secret") {
        canvas.draw_circle({0, 0}, 34.0f + 4.0f * std::sin(4.0f * t), SECRET_GLOW);
        if (icon_)
            canvas.draw_texture_rect(icon_,
                                     {{-SECRET_ICON / 2, -SECRET_ICON / 2}, {SECRET_ICON, SECRET_ICON}});
    }
}

} // namespace pexo
