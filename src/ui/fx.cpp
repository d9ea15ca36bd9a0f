/*
 * Plays short scale and fade tweens on single nodes. Each tween hangs on the element it moves, and
 * pop_on_show() ties pop_in() to a control's visibility signal, so callers need not start it
 * themselves.
 */
#include "ui/fx.h"

#include "engine/tween.h"
#include "engine/ui/control.h"

namespace pexo {

namespace {

constexpr float FADE_SHARE = 0.6f;
constexpr float BUMP_UP_SHARE = 0.35f;
constexpr float BUMP_DOWN_SHARE = 0.65f;

// Screen elements turn around their centre.
void centre_pivot(Node* n) {
    if (auto* c = dynamic_cast<Control*>(n)) c->pivot_offset = c->get_size() * 0.5f;
}

} // namespace

void Fx::pop_in(Node* element, float from, float dur) {
    if (!element || !element->is_inside_tree()) return;
    centre_pivot(element);
    element->scale = {from, from};
    // Scale and opacity take their start values first, since the tween below names only the end
    // values.
    element->modulate.a = 0.0f;
    Tween& tw = element->create_tween();
    tw.tween_scale(element, {1, 1}, dur).set_trans(Trans::Back).set_ease(Ease::Out);
    tw.parallel().tween_opacity(element, 1.0f, FADE_SHARE * dur);
}

void Fx::bump(Node* element, float amt, float dur) {
    if (!element || !element->is_inside_tree()) return;
    centre_pivot(element);
    Tween& tw = element->create_tween();
    tw.tween_scale(element, {amt, amt}, BUMP_UP_SHARE * dur).set_trans(Trans::Quad).set_ease(Ease::Out);
    tw.tween_scale(element, {1, 1}, BUMP_DOWN_SHARE * dur).set_trans(Trans::Back).set_ease(Ease::Out);
}

void Fx::pop_on_show(const std::vector<Node*>& elements) {
    for (Node* n : elements) {
        auto* c = dynamic_cast<Control*>(n);
        if (!c) continue;
        // Only a control that is really on show animates; a change that hides it starts nothing.
        c->visibility_changed.connect(c->handle(), [c] {
            if (c->is_visible_in_tree()) pop_in(c);
        });
    }
}

} // namespace pexo
