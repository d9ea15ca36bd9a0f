#pragma once
// The stage's delivery van: drives in, rolls its wheels with its movement, leans on its springs
// when it speeds up or brakes, idles with a little bob and lets its wheels dangle when lifted.

#include <string>

#include "engine/gfx/sprite.h"
#include "game/story_stage.h"

namespace pexo {

class Tween;

class StoryStage::Van : public Node {
public:
    static constexpr Vec2 SIZE{330.0f, 175.0f};
    static constexpr Vec2 WHEELS[2] = {{-103.9f, -24.5f}, {98.0f, -24.5f}};
    static constexpr Rect2 PANEL{{-132.4f, -144.4f}, {119.6f, 51.7f}};
    static constexpr float SINK = 3.4f;
    static constexpr float WHEEL_R = 22.0f;
    static constexpr float SCALE = 0.9f;
    static constexpr const char* SIGN = "Pexo Lieferdienst";
    static constexpr int SIGN_MAX = 20, SIGN_MIN = 11;
    static constexpr const char* PICTURE = "assets/props/van.png";
    static constexpr const char* WHEEL_PICTURE = "assets/props/van_wheel.png";

    Van();

    // Jumps to x0 and drives back to where it stood in dur seconds, slowing down at the end.
    void drive_in(float x0, float dur = 1.6f);
    // Stops a drive still running.
    void park();

    float tilt() const { return tilt_; }
    float spin() const { return spin_; }
    float hang() const { return hang_; }
    float floor_y = 0.0f;
    Node* body() const { return body_; }
    Sprite* wheel(int i) const { return wheels_[i]; }
    // The sign's font size and lines as last fitted.
    int sign_size() const;
    const std::string& sign_text() const;

    void ready() override;
    void process(float dt) override;

private:
    Node* body_ = nullptr;
    Node* sign_ = nullptr;
    Sprite* wheels_[2] = {};
    Handle<Tween> drive_;
    Vec2 last_pos_;
    float last_vel_ = 0.0f;
    float tilt_ = 0.0f, tilt_vel_ = 0.0f;
    float spin_ = 0.0f;
    float clock_ = 0.0f;
    float hang_ = 0.0f;
};

} // namespace pexo
