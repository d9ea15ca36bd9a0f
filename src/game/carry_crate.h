#pragma once
// The crate the power member lifts over its head and throws. While lying it is a heavy body that
// presses heavy plates and passes through doors and shutters; while carried it is hidden and follows
// its carrier. One that falls out of the level goes back to where it was placed.

#include <memory>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

class Game;
class Interactable;
class Pexo;
class Texture;

class CarryCrate : public Node {
public:
    static constexpr float S = 64.0f;

    CarryCrate();

    Handle<Game> game;
    Handle<Pexo> carrier;
    Interactable* inter = nullptr;
    Vec2 home;
    Vec2 velocity;

    // Builds the body and the marker; call once placed and in the world (the spot becomes home).
    void setup();
    void pick(Pexo& l);
    void throw_out();
    bool carried() const;
    physics::BodyId body_id() const { return body_; }

    void physics_process(float dt) override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    void _show(bool on);

    physics::BodyId body_;
    std::shared_ptr<Texture> tex_;
};

} // namespace pexo
