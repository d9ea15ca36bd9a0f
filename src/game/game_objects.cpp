// The scene's side of its world objects: the chaos member's bomb, what a confetti pop does to the
// area, and where chain reactions report.

#include "core/audio_manager.h"
#include "game/confetti_bomb.h"
#include "game/domino_barrel.h"
#include "game/enemy_ai.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {
constexpr float BOMB_CD = 1.1f;
constexpr Vec2 BOMB_AT{30, -90};
constexpr Vec2 BOMB_V{430, -560};
constexpr float BOMB_CARRY = 0.3f; // of the thrower's own speed
constexpr float BOMB_LOCK = 0.4f;
constexpr float BOMB_PITCH = 0.3f;
constexpr float BARREL_RANGE = 140.0f;
constexpr float ROBOT_RANGE = 520.0f;
} // namespace

void Game::throw_bomb(Pexo& member) {
    if (member.bomb_cd > 0 || !world) return;
    member.bomb_cd = BOMB_CD;
    auto* b = world->add<ConfettiBomb>();
    b->game = handle_as<Game>();
    b->position = member.position + Vec2{member.facing * BOMB_AT.x, BOMB_AT.y};
    b->vel = {member.facing * BOMB_V.x + BOMB_CARRY * member.velocity.x, BOMB_V.y};
    member.play_lock("action", BOMB_LOCK);
    if (AudioManager* am = AudioManager::get()) am->play("jump", BOMB_PITCH);
}

void Game::on_confetti(Vec2 p) {
    int distracted = 0;
    for (EnemyAI* r : objects.group<EnemyAI>("robot"))
        if ((r->position - p).length() < ROBOT_RANGE) {
            r->distract(p, EnemyAI::DISTRACT_TIME);
            ++distracted;
        }
    for (DominoBarrel* b : objects.group<DominoBarrel>("barrel"))
        if ((b->position - p).length() < BARREL_RANGE) b->topple();
    if (distracted > 0) toast("Konfetti! Die Roboter sind total abgelenkt.");
}

void Game::chain_target(const std::string& id) {
    chain_reached.emit(id);
}

} // namespace pexo
