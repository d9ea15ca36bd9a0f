#pragma once
// An animated picture: named frame lists (each with a speed in frames per second and a loop flag),
// advanced in the node's own step.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/material.h"
#include "engine/gfx/texture.h"
#include "engine/node.h"
#include "engine/signal.h"

namespace pexo {

class Canvas;

struct SpriteAnimation {
    std::vector<std::shared_ptr<Texture>> frames;
    float speed = 5.0f; // frames per second
    bool loop = true;
};

// Shared by every sprite that shows the same character.
struct SpriteFrames {
    std::map<std::string, SpriteAnimation> animations;

    void add(const std::string& name, std::vector<std::shared_ptr<Texture>> frames, float speed = 5.0f,
             bool loop = true) {
        animations[name] = {std::move(frames), speed, loop};
    }
    const SpriteAnimation* find(const std::string& name) const {
        auto it = animations.find(name);
        return it == animations.end() ? nullptr : &it->second;
    }
};

class AnimatedSprite : public Node {
public:
    explicit AnimatedSprite(std::shared_ptr<SpriteFrames> frames = nullptr,
                            std::string name = "AnimatedSprite");

    std::shared_ptr<SpriteFrames> sprite_frames;
    std::shared_ptr<Material> material;
    bool centered = true;
    Vec2 offset;
    bool flip_h = false, flip_v = false;
    float speed_scale = 1.0f;

    // Starts (or keeps running) the named animation; a new name starts at frame 0. Unknown names are ignored.
    void play(const std::string& name);
    void stop();
    bool is_playing() const { return _playing; }
    const std::string& animation() const { return _animation; }
    int frame() const { return _frame; }
    void set_frame(int f);
    // The picture of the current frame, or null.
    std::shared_ptr<Texture> current_texture() const;

    // A non-looping animation reached its last frame.
    Signal<> animation_finished;

    void process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    std::string _animation;
    int _frame = 0;
    float _time = 0;
    bool _playing = false;
};

} // namespace pexo
