// The stage's effects and props: confetti, the shake, the chapter card, the campfire, shadows,
// the floor glow, the floor below the background picture and the van.

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/services.h"
#include "engine/gfx/gradient.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/texture.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "game/story_stage.h"
#include "game/story_van.h"

namespace pexo {

namespace {

constexpr float CONFETTI_LIFE = 3.2f;
constexpr Vec2 RAIN_EXTENTS{0.0f, 10.0f}; // x from the spread
constexpr float RAIN_SPREAD = 25.0f, RAIN_V_MIN = 60.0f, RAIN_V_MAX = 160.0f;
constexpr Vec2 BURST_EXTENTS{60.0f, 60.0f};
constexpr float BURST_SPREAD = 180.0f, BURST_V_MIN = 260.0f, BURST_V_MAX = 520.0f, BURST_EXPLOSIVE = 0.9f;
constexpr Vec2 CONFETTI_GRAVITY{0.0f, 160.0f};
constexpr float CONFETTI_SPIN = 360.0f, DAMP_MIN = 20.0f, DAMP_MAX = 60.0f, BIT_MIN = 5.0f, BIT_MAX = 10.0f;
// The six colours become evenly spaced stops of the emitter's colour ramp in confetti(). The
// spacing divides by their count less one, so the list needs at least two entries.
constexpr Color CONFETTI_COLS[] = {{1.0f, 0.3f, 0.6f}, {1.0f, 0.85f, 0.2f}, {0.3f, 0.8f, 1.0f},
                                   {0.5f, 1.0f, 0.4f}, {0.8f, 0.45f, 1.0f}, {1.0f, 0.55f, 0.2f}};

// A shake is eight jumps 0.04 s apart and one 0.04 s glide home, 0.36 s in all.
constexpr float SHAKE_SCALE = 0.75f, SHAKE_STEP = 0.04f;
constexpr int SHAKE_STEPS = 8;

constexpr float CARD_TOP = 20.0f, CARD_BAND_Y = 10.0f, CARD_BAND_H = 128.0f;
constexpr Color CARD_BAND{0.05f, 0.02f, 0.1f, 0.55f};
constexpr int CARD_TITLE_SIZE = 30, CARD_TITLE_OUTLINE = 6, CARD_SUB_SIZE = 48, CARD_SUB_OUTLINE = 8;
constexpr Color CARD_GOLD{1.0f, 0.82f, 0.4f};
constexpr Color LABEL_OUTLINE{0.12f, 0.03f, 0.1f};
constexpr float CARD_IN = 0.5f, CARD_OUT = 0.6f;

constexpr const char* FIRE_FRAMES[] = {"assets/props/campfire0.png", "assets/props/campfire1.png",
                                       "assets/props/campfire2.png", "assets/props/campfire3.png"};
constexpr float FIRE_SCALE = 1.15f, FIRE_SINK = 6.0f, FIRE_FPS = 8.0f;
constexpr int FIRE_GLOW_PX = 512;
constexpr Vec2 FIRE_GLOW_SCALE{2.2f, 1.3f};
constexpr float FIRE_GLOW_UP = 80.0f;
constexpr float FLICKER_LOW = 0.75f, FLICKER_DOWN = 0.35f, FLICKER_BACK = 0.4f;

constexpr int SHADOW_PX = 128;
constexpr float SHADOW_FLAT = 0.24f, SHADOW_DROP = 3.0f;
// An automatic shadow at its actor's full rise (160 units up) fades by 60 % and shrinks by 35 %.
constexpr float SHADOW_RISE = 160.0f, SHADOW_FADE = 0.6f, SHADOW_SHRINK = 0.35f;

constexpr int GLOW_PX = 256;
constexpr float GLOW_FLAT = 0.3f, PULSE_LOW = 0.8f, PULSE_DOWN = 0.45f, PULSE_BACK = 0.5f;

constexpr float EXT_DARKEN = 0.1f, EXT_STRETCH = 4.0f, EXT_MIN = 720.0f, EXT_FADE_H = 420.0f, EXT_PAD = 4.0f;
constexpr Color EXT_DARK{0.04f, 0.03f, 0.07f};

constexpr float VAN_FROM_X = -200.0f;

// Each glow is drawn once and shared by every stage.
std::shared_ptr<Texture> cached(std::weak_ptr<Texture>& slot, const Gradient& g, int px) {
    // The slot holds only a weak reference, so the texture lives as long as something that uses
    // it. Once the last user lets go, lock() yields null and the next call draws it afresh.
    if (auto t = slot.lock()) return t;
    auto t = g.radial_texture(px, px);
    slot = t;
    return t;
}

std::shared_ptr<Texture> shadow_tex() {
    // Each glow function has its own static slot; sharing one would hand the first glow drawn to
    // the others.
    static std::weak_ptr<Texture> slot;
    return cached(slot, Gradient({{0.0f, {0, 0, 0, 0.78f}}, {0.55f, {0, 0, 0, 0.5f}}, {1.0f, {0, 0, 0, 0}}}),
                  SHADOW_PX);
}

std::shared_ptr<Texture> fire_glow_tex() {
    static std::weak_ptr<Texture> slot;
    return cached(slot, Gradient::two({1.0f, 0.6f, 0.25f, 0.55f}, {1.0f, 0.45f, 0.15f, 0.0f}), FIRE_GLOW_PX);
}

std::shared_ptr<Texture> floor_glow_tex() {
    static std::weak_ptr<Texture> slot;
    return cached(slot, Gradient::two({1.0f, 0.55f, 0.22f, 0.6f}, {1.0f, 0.4f, 0.12f, 0.0f}), GLOW_PX);
}

// Opacity sinks to low in `down` seconds and climbs back to full in `back`. The campfire's values
// make that a beat of 0.35 + 0.4 = 0.75 s.
void pulse(Node* n, float low, float down, float back) {
    Tween& tw = n->create_tween();
    tw.set_loops(0);
    tw.tween_opacity(n, low, down);
    tw.tween_opacity(n, 1.0f, back);
}

Label* card_label(Node* parent, const std::string& text, int size, Color col, int outline) {
    auto* l = parent->add<Label>(text);
    l->add_font_size_override("font_size", size);
    l->add_color_override("font_color", col);
    l->add_constant_override("outline_size", static_cast<float>(outline));
    l->add_color_override("font_outline_color", LABEL_OUTLINE);
    l->horizontal_alignment = HAlign::Center;
    l->mouse_filter = Control::MouseFilter::Ignore;
    return l;
}

} // namespace

Particles* StoryStage::confetti(Vec2 at, int amount, bool burst, float spread) {
    // Emitters that are gone or already queued for deletion leave the list first. The count below
    // then covers live ones only, and front().get() in the loop can't be null.
    std::erase_if(confetti_,
                  [](const Handle<Node>& h) { return !h.get() || h.get()->is_queued_for_deletion(); });
    // Bounded: a scene that keeps calling it cannot pile up emitters.
    while (int(confetti_.size()) >= MAX_CONFETTI) {
        // The front is the oldest, as new emitters are appended. Its entry is erased by hand
        // because the handle may still resolve after queue_free().
        confetti_.front().get()->queue_free();
        confetti_.erase(confetti_.begin());
    }
    auto* p = world->add<Particles>("Confetti");
    // Zero or a negative amount still gives one piece.
    p->amount = std::clamp(amount, 1, MAX_CONFETTI_AMOUNT);
    p->lifetime = CONFETTI_LIFE;
    p->local_coords = true;
    // at.x counts from the middle of the stage, while at.y is taken as it is, not from the floor.
    p->position = {dw * 0.5f + at.x, at.y};
    if (burst) {
        p->emission_rect_extents = BURST_EXTENTS;
        p->direction = {0, -1};
        p->spread = BURST_SPREAD;
        p->initial_velocity_min = BURST_V_MIN;
        p->initial_velocity_max = BURST_V_MAX;
        p->explosiveness = BURST_EXPLOSIVE;
    } else {
        // The spread parameter is the half-width of the rain's source and has no effect on a
        // burst.
        p->emission_rect_extents = {spread, RAIN_EXTENTS.y};
        p->direction = {0, 1};
        p->spread = RAIN_SPREAD;
        p->initial_velocity_min = RAIN_V_MIN;
        p->initial_velocity_max = RAIN_V_MAX;
    }
    p->gravity = CONFETTI_GRAVITY;
    p->angular_velocity_min = -CONFETTI_SPIN;
    p->angular_velocity_max = CONFETTI_SPIN;
    p->damping_min = DAMP_MIN;
    p->damping_max = DAMP_MAX;
    p->scale_amount_min = BIT_MIN;
    p->scale_amount_max = BIT_MAX;
    p->texture = Texture::white();
    const int n = int(std::size(CONFETTI_COLS));
    // With six colours the stops fall at 0, 0.2, 0.4, 0.6, 0.8 and 1.
    for (int i = 0; i < n; ++i)
        p->color_pick.add_point(float(i) / float(n - 1), CONFETTI_COLS[i]);
    // A fresh seed for each emitter, so that two started together don't have to show the same
    // pattern.
    p->set_seed(Rng::shared().randi());
    confetti_.push_back(p->handle());
    return p;
}

// Without Services the shake still runs; only a saved setting that turns it off stops it. That
// return comes before the running tweens are touched.
void StoryStage::shake(float amp) {
    Services* sv = Services::get();
    if (sv && !sv->saves.shake_enabled()) return;
    amp *= SHAKE_SCALE;
    // Two shakes at once would both write the view's position, so the new one replaces the old.
    // Nothing drifts when it cuts in halfway: every jump sets an absolute offset and the last step
    // ends at the origin.
    view_->kill_tweens();
    Tween& tw = view_->create_tween();
    Rng& rng = Rng::shared();
    for (int i = 0; i < SHAKE_STEPS; ++i) {
        // The reach falls in a straight line: amp 10 becomes 7.5 after scaling, the first jump
        // stays within 7.5 either way and the eighth within 0.94.
        const float a = amp * (1.0f - float(i) / float(SHAKE_STEPS));
        const Vec2 off{rng.randf_range(-a, a), rng.randf_range(-a, a)};
        // The offset is drawn now and captured by value, so all the random numbers of a shake are
        // taken when it starts.
        tw.tween_callback([this, off] { view_->position = off; });
        tw.tween_interval(SHAKE_STEP);
    }
    tw.tween_position(view_, {}, SHAKE_STEP);
}

void StoryStage::card(const std::string& title, const std::string& sub, float hold) {
    _fit_view();
    // A new card doesn't wait for the old one to fade. The handle is null when there was no card
    // or the last one has already freed itself.
    if (Node* old = card_.get()) old->queue_free();
    auto* c = add<Control>("Card");
    c->mouse_filter = Control::MouseFilter::Ignore;
    // Over the stage's view, under the fade.
    move_child(c, fade_->index_in_parent());
    const float w = view_size_.x;
    auto* band = c->add<ColorRect>(CARD_BAND);
    band->mouse_filter = Control::MouseFilter::Ignore;
    band->set_rect({{0, CARD_BAND_Y}, {w, CARD_BAND_H}});
    auto* col = c->add<VBoxContainer>();
    col->mouse_filter = Control::MouseFilter::Ignore;
    card_label(col, title, CARD_TITLE_SIZE, CARD_GOLD, CARD_TITLE_OUTLINE);
    card_label(col, sub, CARD_SUB_SIZE, {1, 1, 1, 1}, CARD_SUB_OUTLINE);
    col->set_rect({{0, CARD_TOP}, {w, 0}});
    c->set_rect({{}, {w, CARD_BAND_Y + CARD_BAND_H}});
    c->update_layout({{}, view_size_});
    // Starts invisible so that the first tween can fade it in. With a hold of 2 s the card lasts
    // 0.5 + 2 + 0.6 = 3.1 s.
    c->modulate.a = 0.0f;
    Tween& tw = c->create_tween();
    tw.tween_opacity(c, 1.0f, CARD_IN);
    // A negative hold counts as zero; the card then fades in and straight out again.
    tw.tween_interval(std::max(hold, 0.0f));
    tw.tween_opacity(c, 0.0f, CARD_OUT);
    // The card removes itself at the end, so callers have nothing to clean up. card_ is a handle
    // for the same reason: the node can vanish between two calls.
    tw.tween_callback([c] { c->queue_free(); });
    card_ = c->handle();
}

// Builds two actors, the pulsing glow and the fire itself, but returns only the fire. The glow is
// reached through its id, "fire_glow".
StageActor* StoryStage::campfire(float x) {
    auto* glow = world->add<StageActor>("fire_glow");
    glow->texture = fire_glow_tex();
    glow->additive = true;
    glow->scale = FIRE_GLOW_SCALE;
    glow->position = {dw * 0.5f + x, FLOOR - FIRE_GLOW_UP};
    pulse(glow, FLICKER_LOW, FLICKER_DOWN, FLICKER_BACK);
    actors["fire_glow"] = glow->handle();

    // The sink is given in picture units, so it is scaled with the picture: 6 * 1.15 = 6.9.
    StageActor* fire = actor("fire", FIRE_FRAMES[0], x, FIRE_SCALE, 1.0f, -FIRE_SINK * FIRE_SCALE);
    // Four pictures at 8 a second make one pass last half a second.
    anim("fire", {std::begin(FIRE_FRAMES), std::end(FIRE_FRAMES)}, FIRE_FPS);
    return fire;
}

StageActor* StoryStage::shadow(const std::string& id, float x, float w, float dy) {
    auto* sh = world->add<StageActor>("shadow_" + id);
    sh->texture = shadow_tex();
    // w is the width on the stage, turned into a scale of the square texture. For w = 100 the
    // scale is 0.78 by 0.1875, a shadow 100 wide and 24 high.
    sh->scale = {w / SHADOW_PX, w * SHADOW_FLAT / SHADOW_PX};
    sh->position = {dw * 0.5f + x, FLOOR - dy + SHADOW_DROP};
    // Under its actor when that one already stands there.
    if (Node* a = find_actor(id); a && a->parent() == world) world->move_child(sh, a->index_in_parent());
    actors["shadow_" + id] = sh->handle();
    return sh;
}

// Brings each automatic shadow in line with the actor named in its `follows`. Shadows live in the
// same map as the actors, so the cast and the auto_shadow flag pick them out.
void StoryStage::_follow_shadows() {
    for (auto& [id, h] : actors) {
        auto* sh = dynamic_cast<StageActor*>(h.get());
        if (!sh || !sh->auto_shadow) continue;
        Node* a = find_actor(sh->follows);
        // The followed node need not be a StageActor; the van isn't one. Its own y then counts as
        // the floor, so its shadow neither fades nor shrinks.
        auto* sa = dynamic_cast<StageActor*>(a);
        // With its actor gone, the shadow keeps its last state.
        if (!a) continue;
        const float floor_y = sa ? sa->floor_y : a->position.y;
        // At 80 units up this is 0.5: the shadow keeps 70 % of its opacity and 82.5 % of its
        // width. An actor below its floor counts as standing on it.
        const float up = std::clamp((floor_y - a->position.y) / SHADOW_RISE, 0.0f, 1.0f);
        // Only x is copied. The shadow's y stays put, which keeps it on the floor while the actor
        // rises.
        sh->position.x = a->position.x;
        sh->visible = a->visible;
        // Multiplied by the actor's own opacity, so the shadow fades in and out with it.
        sh->modulate.a = (1.0f - SHADOW_FADE * up) * a->modulate.a;
        const float w = sh->full_w * (1.0f - SHADOW_SHRINK * up);
        sh->scale = {w / SHADOW_PX, w * SHADOW_FLAT / SHADOW_PX};
    }
}

StageActor* StoryStage::floor_glow(float x, float w, float dy) {
    auto* g = world->add<StageActor>("floor_glow");
    g->texture = floor_glow_tex();
    g->additive = true;
    // A w of 512 gives a scale of 2 by 0.6, a glow 512 wide and 153.6 high.
    g->scale = {w / GLOW_PX, w * GLOW_FLAT / GLOW_PX};
    g->position = {dw * 0.5f + x, FLOOR - dy};
    pulse(g, PULSE_LOW, PULSE_DOWN, PULSE_BACK);
    actors["floor_glow"] = g->handle();
    return g;
}

// Continues the floor below the background by stretching the picture's lowest rows downwards and
// darkening them towards the bottom. Without a background picture there is nothing to stretch.
void StoryStage::extend_floor(int rows) {
    if (!bg || !bg->texture) return;
    const auto& tex = bg->texture;
    // Never more rows than the picture has. Zero or fewer returns before the old extension is
    // removed, so that one stays.
    const int r = std::min(rows, tex->height());
    if (r <= 0) return;
    if (Node* old = find_actor("floor_ext")) old->queue_free();
    const float k = bg->scale.y;
    const float wide = tex->size().x * bg->scale.x;
    // 20 rows at a scale of 1.5 would give 120, so the minimum of 720 applies; 200 rows give 1200.
    const float need = std::max(float(r) * k * EXT_STRETCH, EXT_MIN);

    auto* ext = world->add<Node>("floor_ext");
    // Starts at the picture's bottom edge, which takes bg->position to be its top left corner.
    ext->position = {bg->position.x, bg->position.y + tex->size().y * k};
    // Directly above the background in the child order, and so beneath whatever already stood in
    // front of it.
    world->move_child(ext, bg->index_in_parent() + 1);
    auto* strip = ext->add<Sprite>(tex, "Rows");
    strip->centered = false;
    strip->region_enabled = true;
    strip->region_rect = {{0, tex->size().y - float(r)}, {tex->size().x, float(r)}};
    // The rows are stretched to fill the needed height exactly: 20 rows over 720 units are drawn
    // 36 times as tall.
    strip->scale = {bg->scale.x, need / float(r)};
    const Color t = bg_tint_.darkened(EXT_DARKEN);
    strip->modulate = t;

    // As need is at least 720, the fade is 420 high and the plain dark sprite covers the remaining
    // 300 or more.
    const float fade_h = std::min(need, EXT_FADE_H);
    Gradient g({{0.0f, EXT_DARK.with_alpha(0.0f)},
                {0.14f, EXT_DARK.with_alpha(0.82f)},
                {1.0f, EXT_DARK.with_alpha(0.92f)}});
    auto* shade = ext->add<Sprite>(g.linear_texture(1, 64, {0, 0}, {0, 1}), "Fade");
    shade->centered = false;
    shade->scale = {wide, fade_h / 64.0f};
    if (need > EXT_FADE_H) {
        auto* rest = ext->add<Sprite>(Texture::white(), "Dark");
        rest->centered = false;
        rest->position = {0, fade_h};
        rest->scale = {wide, need - EXT_FADE_H + EXT_PAD};
        // Same colour and opacity as the gradient's last stop, so no seam shows where the fade
        // ends.
        rest->modulate = EXT_DARK.with_alpha(0.92f);
    }
    actors["floor_ext"] = ext->handle();
}

// Moves n just above the background and the floor extension, or to the very bottom when neither is
// there. With the two at 0 and 1, n lands at 2. An extension already queued for deletion is
// ignored. n should be the last child on entry, since taking it from below them would shift their
// indices.
void StoryStage::_insert_low(Node* n) {
    size_t at = 0;
    for (Node* low : {static_cast<Node*>(bg), find_actor("floor_ext")})
        if (low && low->parent() == world && !low->is_queued_for_deletion())
            at = std::max(at, low->index_in_parent() + 1);
    world->move_child(n, at);
}

StoryStage::Van* StoryStage::van(float x, bool drive) {
    auto v = std::make_unique<Van>();
    // Set before the van joins the world, because Van::ready() takes this position as its floor
    // height and resting place.
    v->position = {dw * 0.5f + x, FLOOR};
    Van* raw = v.get();
    world->add_child(std::move(v));
    _insert_low(raw);
    actors["van"] = raw->handle();
    // The start is a plain world x, not counted from the middle like x. It comes after the
    // placing, as drive_in() takes the current position for its goal.
    if (drive) raw->drive_in(VAN_FROM_X);
    return raw;
}

} // namespace pexo
