/*
 * Launches party members who touch a trigger strip above the object's foot point and draws the pad
 * or umbrella squashed for a moment afterwards. setup() builds the physics area from `look` and
 * the position, so both must be set before it; physics_process() then polls that area and
 * exit_tree() frees it. squish links the two halves: a launch sets it to 1, it decays on each
 * physics step, and draw() turns it into a lower shape.
 */
#include "game/trampoline.h"

#include <algorithm>
#include <vector>

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr const char* PAD_PICTURE = "assets/props/trampoline.png";
constexpr const char* UMBRELLA_PICTURE = "assets/props4/umbrella.png";
constexpr Vec2 TRIGGER_SIZE{100.0f, 20.0f};
constexpr float UMBRELLA_W = 150.0f;
constexpr float PAD_UP = 50.0f, RAISED_UP = 118.0f; // trigger centre above the foot point
constexpr float SQUISH_RATE = 4.0f;
constexpr Vec2 SQUASH{0.75f, 1.3f};
constexpr Vec2 PAD_DRAW{124.0f, 72.0f};
constexpr float UMBRELLA_H = 150.0f;
constexpr float PAD_PRESS = 10.0f, UMBRELLA_PRESS = 12.0f;
constexpr Color FRAME{0.2f, 0.21f, 0.25f};
constexpr Color CUSHION{0.92f, 0.3f, 0.28f};
constexpr Color SPRING{0.75f, 0.77f, 0.8f};
constexpr Color POLE{0.85f, 0.85f, 0.8f};
constexpr Color CANOPY{0.98f, 0.55f, 0.2f};
} // namespace

Trampoline::Trampoline() : Node("Trampoline") {}

// The pad gets a strip 100 wide from y -60 to -40, the umbrella one 150 wide from -128 to -108.
// Any other non-empty look is raised too but keeps the narrow width.
Rect2 Trampoline::trigger() const {
    float w = look == "umbrella" ? UMBRELLA_W : TRIGGER_SIZE.x;
    float up = look.empty() ? PAD_UP : RAISED_UP;
    return {-w / 2, -up - TRIGGER_SIZE.y / 2, w, TRIGGER_SIZE.y};
}

void Trampoline::setup(physics::World& space) {
    space_ = &space;
    const char* pic = look == "umbrella" ? UMBRELLA_PICTURE : PAD_PICTURE;
    // Null when the picture is missing; draw() then falls back to plain shapes.
    tex_ = Texture::exists(pic) ? Texture::load(pic) : nullptr;
    area_ = space.add_area(position, LAYER_PARTY);
    space.add_area_shape(area_, physics::Shape::make_rect(trigger()));
}

void Trampoline::physics_process(float dt) {
    // the pad springs back
    squish = move_toward(squish, 0.0f, SQUISH_RATE * dt);
    if (!space_ || !space_->is_valid(area_)) return;
    // Launches followers too; a member still rising passes through.
    for (physics::BodyId b : space_->overlapping_bodies(area_)) {
        // The layer is checked before the cast, which is valid only if the body's user data is a
        // Pexo.
        if (!(space_->layer(b) & LAYER_PARTY)) continue;
        auto* p = static_cast<Pexo*>(space_->user_data(b));
        if (!p || p->velocity.y < 0) continue;
        p->launch(LAUNCH_VY, SPRING_T);
        p->squish(SQUASH);
        squish = 1.0f;
        if (AudioManager* am = AudioManager::get()) am->play("jump");
    }
}

void Trampoline::exit_tree() {
    // The checks allow leaving the tree without setup() ever having run.
    if (space_ && space_->is_valid(area_)) space_->free_area(area_);
    area_ = {};
}

void Trampoline::draw(Canvas& canvas) {
    if (look == "umbrella") {
        float press = squish * UMBRELLA_PRESS;
        float h = UMBRELLA_H - press;
        if (tex_) {
            // The width comes from the unpressed height, so a press flattens the umbrella without
            // narrowing it.
            float w = UMBRELLA_H * tex_->width() / std::max(1, tex_->height());
            canvas.draw_texture_rect(tex_, {-w / 2, -h, w, h});
        } else {
            canvas.draw_rect({-3, -h, 6, h}, POLE);
            canvas.draw_polygon({{-UMBRELLA_W / 2, -h + 34}, {0, -h}, {UMBRELLA_W / 2, -h + 34}}, CANOPY);
        }
        return;
    }
    float press = squish * PAD_PRESS;
    // The top moves down by as much as the height shrinks, so the foot stays at y 0. Fully
    // pressed, the pad is 62 high instead of 72.
    Rect2 r{-PAD_DRAW.x / 2, -PAD_DRAW.y + press, PAD_DRAW.x, PAD_DRAW.y - press};
    if (tex_) {
        canvas.draw_texture_rect(tex_, r);
        return;
    }
    // A dark tub with zig-zag springs under a round cushion.
    float tub_top = r.end().y - 22;
    canvas.draw_polygon({{r.pos.x + 4, tub_top},
                         {r.end().x - 4, tub_top},
                         {r.end().x - 14, r.end().y},
                         {r.pos.x + 14, r.end().y}},
                        FRAME);
    float cushion_y = r.pos.y + 8;
    // Seven points alternate 7 units left and right of each spring's centre. They run from the
    // cushion to the tub, so a press shortens the springs from 42 to 32 units.
    for (float x : {r.pos.x + 30, r.center().x, r.end().x - 30}) {
        std::vector<Vec2> zig;
        int n = 6;
        for (int i = 0; i <= n; ++i)
            zig.push_back({x + ((i % 2) ? 7.0f : -7.0f), cushion_y + (tub_top - cushion_y) * i / n});
        canvas.draw_polyline(zig, SPRING, 3.0f);
    }
    canvas.draw_rect({r.pos.x + 4, cushion_y - 8, r.size.x - 8, 14}, CUSHION);
    canvas.draw_rect({r.pos.x + 4, cushion_y + 3, r.size.x - 8, 3}, CUSHION.darkened(0.3f));
}

} // namespace pexo
