/*
 * Blurs a picture through two small render targets that take turns. The source is shrunk into a_,
 * blurred sideways into b_, then blurred vertically and dimmed back into a_, which is drawn to the
 * caller's canvas. Two targets are needed because a pass cannot read the texture it is writing.
 */
#include "engine/gfx/blur.h"

#include <algorithm>

#include "engine/gfx/canvas.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"

namespace pexo {

namespace {
// Seven samples along one direction, averaged, then dimmed and made opaque.
constexpr const char* LINE_SHADER = R"(
uniform vec2 dir = vec2(0.0, 0.0);
uniform float dim = 1.0;
void main() {
    vec3 sum = vec3(0.0);
    for (int i = -3; i <= 3; ++i)
        sum += texture(u_texture, v_uv + dir * float(i)).rgb;
    frag_color = vec4(sum / 7.0 * dim, 1.0);
}
)";
} // namespace

Blur::Blur() = default;
Blur::~Blur() = default;

bool Blur::_make(int w, int h) {
    if (a_ && a_->width() == w && a_->height() == h) return a_->ok() && b_->ok();
    // New targets hold no picture yet, so the still shortcut in draw() must not match.
    blurred_.reset();
    a_ = std::make_unique<RenderTarget>(w, h);
    b_ = std::make_unique<RenderTarget>(w, h);
    if (!pass_) pass_ = std::make_unique<Canvas>();
    if (!line_) line_ = std::make_shared<Material>(Shader::from_source(LINE_SHADER, "blur_line"));
    return a_->ok() && b_->ok() && line_->shader();
}

std::shared_ptr<Texture> Blur::result() const {
    return a_ ? a_->texture() : nullptr;
}

void Blur::draw(Canvas& canvas, const std::shared_ptr<Texture>& src, Rect2 dst) {
    if (!src) return;
    // The weak pointer does not keep the source alive, and a new texture at a freed address cannot
    // pass for the old one.
    if (still && blurred_.lock() == src && blurred_radius_ == radius && blurred_dim_ == dim && a_) {
        canvas.draw_texture_rect(a_->texture(), dst);
        return;
    }
    // A 1280 x 720 source gives 320 x 180; tiny sources keep at least one texel.
    int w = std::max(1, src->width() / SHRINK), h = std::max(1, src->height() / SHRINK);
    canvas.flush();
    if (!_make(w, h)) return;
    // Three steps each way reach exactly radius.
    float step = radius / 3.0f;
    Rect2 all(0, 0, float(w), float(h));
    pass_->begin(*a_);
    pass_->clear({0, 0, 0, 0});
    pass_->draw_texture_rect(src, all);
    pass_->end();
    pass_->begin(*b_);
    line_->set_param("dir", Vec2{step, 0.0f});
    // Dimming waits for the second pass; applied in both, 0.45 would become about 0.2.
    line_->set_param("dim", 1.0f);
    pass_->set_material(line_.get());
    pass_->draw_texture_rect(a_->texture(), all);
    pass_->end();
    pass_->begin(*a_);
    line_->set_param("dir", Vec2{0.0f, step});
    line_->set_param("dim", dim);
    pass_->set_material(line_.get());
    pass_->draw_texture_rect(b_->texture(), all);
    pass_->end();
    blurred_ = src;
    blurred_radius_ = radius;
    blurred_dim_ = dim;
    canvas.resume();
    canvas.draw_texture_rect(a_->texture(), dst);
}

} // namespace pexo
