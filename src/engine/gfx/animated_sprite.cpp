/*
 * Steps through the frames of the named animation and draws the current one. play() chooses the
 * animation, process() moves the frame on, and draw() asks current_texture() for the picture. The
 * animation is looked up by name each time, so sprite_frames may be swapped or null at any moment.
 */
#include "engine/gfx/animated_sprite.h"

#include "engine/gfx/canvas.h"

namespace pexo {

AnimatedSprite::AnimatedSprite(std::shared_ptr<SpriteFrames> frames, std::string name)
    : Node(std::move(name)), sprite_frames(std::move(frames)) {}

// Replaying the current name keeps its frame, even after it finished; call set_frame(0) to start
// over.
void AnimatedSprite::play(const std::string& name) {
    if (!sprite_frames || !sprite_frames->find(name)) return;
    if (name != _animation) {
        _animation = name;
        _frame = 0;
        _time = 0;
    }
    _playing = true;
}

void AnimatedSprite::stop() {
    _playing = false;
}

void AnimatedSprite::set_frame(int f) {
    const SpriteAnimation* a = sprite_frames ? sprite_frames->find(_animation) : nullptr;
    int n = a ? int(a->frames.size()) : 0;
    _frame = n > 0 ? std::clamp(f, 0, n - 1) : 0;
    _time = 0;
}

std::shared_ptr<Texture> AnimatedSprite::current_texture() const {
    const SpriteAnimation* a = sprite_frames ? sprite_frames->find(_animation) : nullptr;
    if (!a || a->frames.empty()) return nullptr;
    // Clamped again because a swapped-in list may be shorter than the one _frame was set for.
    return a->frames[size_t(std::clamp(_frame, 0, int(a->frames.size()) - 1))];
}

void AnimatedSprite::process(float dt) {
    const SpriteAnimation* a = sprite_frames ? sprite_frames->find(_animation) : nullptr;
    if (!_playing || !a || a->frames.empty() || a->speed <= 0 || speed_scale <= 0) return;
    int n = int(a->frames.size());
    // _time counts frames, not seconds: at speed 5 and scale 1, a dt of 0.5 adds 2.5, which
    // advances two frames and carries 0.5 over.
    _time += dt * a->speed * speed_scale;
    while (_time >= 1.0f) {
        _time -= 1.0f;
        if (_frame + 1 < n) {
            ++_frame;
        } else if (a->loop) {
            _frame = 0;
        } else {
            _playing = false;
            _time = 0;
            // Emitted after the state is settled, so a handler may call play(); returning at once
            // leaves its changes alone.
            animation_finished.emit();
            return;
        }
    }
}

void AnimatedSprite::draw(Canvas& canvas) {
    std::shared_ptr<Texture> tex = current_texture();
    if (!tex) return;
    const Material* before = canvas.material();
    if (material) canvas.set_material(material.get());
    Vec2 pos = offset - (centered ? tex->size() * 0.5f : Vec2{});
    canvas.draw_texture_region(tex, Rect2(pos, tex->size()), Rect2(0, 0, -1, -1), Color{}, flip_h, flip_v);
    if (material) canvas.set_material(before);
}

} // namespace pexo
