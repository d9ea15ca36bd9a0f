#include "game/domino_barrel.h"

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/tween.h"
#include "game/game.h"

namespace pexo {

namespace {
constexpr const char* PICTURE = "assets/props/domino_barrel.png";
constexpr Vec2 DRAW_SIZE{74, 90};
constexpr float FLAT = PI / 2;
constexpr float SHAKE = 4.0f;
constexpr Color FALLEN{0.55f, 0.55f, 0.58f};
} // namespace

DominoBarrel::DominoBarrel() : Node("DominoBarrel") {}

void DominoBarrel::setup() {
    tex_ = Texture::load(PICTURE);
    add_to_group("barrel");
}

void DominoBarrel::topple() {
    if (down) return;
    down = true;
    if (AudioManager* am = AudioManager::get()) am->play("land_heavy");
    // The tween is the barrel's own, so a barrel freed mid-fall (an area change) reports nothing.
    Tween& tw = create_tween().set_clock(Clock::Physics);
    tw.tween_method<float>([this](float a) { ang = a; }, ang, FLAT, FALL_TIME)
        .set_trans(Trans::Quad)
        .set_ease(Ease::In);
    tw.tween_callback([this] { _fallen(); });
}

void DominoBarrel::_fallen() {
    Game* g = game.get();
    if (g) g->shake(SHAKE);
    if (DominoBarrel* n = next.get()) {
        // A next one already down ends the chain here, without the target.
        n->topple();
    } else if (g && !target.empty()) {
        g->chain_target(target);
    }
}

void DominoBarrel::draw(Canvas& canvas) {
    if (!tex_) return;
    // Turned about its foot, falling to the right.
    Transform2D keep = canvas.transform();
    canvas.set_transform(keep * Transform2D::make({}, ang, {1, 1}));
    canvas.draw_texture_rect(tex_, {-DRAW_SIZE.x / 2, -DRAW_SIZE.y, DRAW_SIZE.x, DRAW_SIZE.y},
                             down ? FALLEN : Color{});
    canvas.set_transform(keep);
}

} // namespace pexo
