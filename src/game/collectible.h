#pragma once
// A pickup (coin, gear or secret): a hovering trigger that any party member collects by touching
// it; the game scene records its level-unique id. Coins fly to the controlled member with the magnet
// upgrade.

#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

class Game;
class Texture;

class Collectible : public Node {
public:
    static constexpr float MAGNET_R = 230.0f;
    static constexpr float MAGNET_SPEED = 520.0f;

    Collectible();
    ~Collectible() override;

    std::string kind; // "coin", "gear" or "secret"
    std::string id;
    Handle<Game> game;
    float base_y = 0.0f;
    float t = 0.0f;
    // Where the pickup rests (before the hover); the magnet moves it.
    float rest_x = 0.0f;

    // Call with `game` and the position set: the position becomes the resting point.
    void setup(const std::string& kind, const std::string& id);
    void on_body_entered(physics::BodyId body);
    float radius() const;

    void exit_tree() override;
    void process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    void _magnet(float dt);
    physics::AreaId area_;
    std::shared_ptr<Texture> icon_;
};

} // namespace pexo
