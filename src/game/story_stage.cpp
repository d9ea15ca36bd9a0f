// The stage itself: shots, the camera, actors, their moves and animations, the highlight of the
// speaker and the close. Effects and props are in story_stage_fx.cpp, the van in story_van.cpp.

#include "game/story_stage.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/runner.h"
#include "engine/tween.h"
#include "engine/ui/control.h"
#include "game/story_van.h"

namespace pexo {

namespace {

constexpr Color BACKDROP{0.02f, 0.01f, 0.04f};
// Half of HEIGHT; the camera zooms about this height and half of dw.
constexpr float CENTRE_Y = 360.0f;
constexpr float ZOOM_DESIGN_W = 1280.0f, ZOOM_FACTOR = 1.3f, ZOOM_MIN = 1.0f, ZOOM_MAX = 1.42f;
// The background reaches this much wider than the stage and this far above its top.
constexpr float BG_WIDER = 1.16f, BG_ABOVE = 40.0f;
constexpr int SHOT_FLOOR_ROWS = 50;
constexpr float SHOT_FADE = 0.35f, CLOSE_FADE = 0.3f;
constexpr float AUTO_SHADOW_W = 0.62f;
constexpr float HL_TIME = 0.25f;
// Factors on the actor's own colour, not colours in themselves. The dimmed one keeps slightly more
// blue.
constexpr Color HL_LIT{1.1f, 1.1f, 1.1f}, HL_DIM{0.52f, 0.52f, 0.6f};
constexpr float HL_SCALE = 1.06f;
// Keeping the speaker in view: half-width shares and margins of the speaker and the others.
constexpr float VIEW_SPEAKER_SHARE = 0.5f, VIEW_SPEAKER_PAD = 20.0f;
constexpr float VIEW_OTHER_SHARE = 0.36f, VIEW_OTHER_PAD = 12.0f;
constexpr float VIEW_MOVE = 0.6f, VIEW_SLACK = 1.0f;

// A filled rectangle in the layer's own units (the backdrop and the fade).
class StageRect : public Node {
public:
    StageRect(Color c, std::string name) : Node(std::move(name)), color(c) {}
    Vec2 size;
    Color color;
    void draw(Canvas& canvas) override { canvas.draw_rect({{}, size}, color); }
};

// The width before scaling, so callers multiply by the actor's scale themselves. A node that is no
// Sprite or has no texture counts as 0 wide.
float picture_w(const Node* n) {
    const auto* s = dynamic_cast<const Sprite*>(n);
    return s && s->texture ? s->rect().size.x : 0.0f;
}

// Clamp that tolerates an empty range (a picture narrower than the screen): its middle.
float clamp_range(float v, float lo, float hi) {
    // std::clamp is undefined when lo exceeds hi, hence the separate case: lo 10 and hi -30 give
    // -10.
    return lo > hi ? (lo + hi) * 0.5f : std::clamp(v, lo, hi);
}

float sign_of(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

} // namespace

// The offset puts the position at the feet: a 200 x 300 picture gets (-100, -300). Scaling then
// grows the actor upwards from the floor, and pictures of different sizes keep the same footing.
void StageActor::show(std::shared_ptr<Texture> tex) {
    texture = std::move(tex);
    centered = false;
    offset = texture ? Vec2{-texture->size().x * 0.5f, -texture->size().y} : Vec2{};
}

void StageActor::draw(Canvas& canvas) {
    if (!additive) {
        Sprite::draw(canvas);
        return;
    }
    // The former mode is put back afterwards, or whatever is drawn next on this canvas would be
    // additive as well.
    BlendMode before = canvas.blend();
    canvas.set_blend(BlendMode::Add);
    Sprite::draw(canvas);
    canvas.set_blend(before);
}

StoryStage::StoryStage() : ScreenLayer(LAYER, "StoryStage") {
    process_mode = ProcessMode::Always;
    visible = false;
    backdrop_ = add<StageRect>(BACKDROP, "Backdrop");
    view_ = add<Node>("View");
    world = view_->add<Node>("World");
    fade_ = add<StageRect>(Color{0, 0, 0, 1}, "Fade");
    fade_->modulate.a = 0.0f;
    add_to_group(GROUP);
    // Has to come last, since it writes to view_, backdrop_ and fade_ and casts the latter two to
    // the StageRects created above.
    _fit_view();
}

void StoryStage::ready() {
    // The newest stage owns the key; it drops out of the dump when that stage is freed.
    add_dump_provider("stage", handle(), [h = handle_as<StoryStage>()]() -> nlohmann::json {
        const StoryStage* s = h.get();
        return s ? s->dump() : nlohmann::json();
    });
}

// A dw of 1280 gives 1.3. Below about 985 the result stays at 1.0, above about 1398 at 1.42.
float StoryStage::base_zoom() const {
    return std::clamp(dw / ZOOM_DESIGN_W * ZOOM_FACTOR, ZOOM_MIN, ZOOM_MAX);
}

// Scales the view so that the viewport is always 720 units high and lets the width vary: 1920 x
// 1080 gives scale 1.5 and dw 1280, 2400 x 1080 gives dw 1600. An empty or unchanged viewport
// returns early, which keeps the call in each process() cheap.
void StoryStage::_fit_view() {
    Vec2 vp = Control::viewport_size();
    if (vp.x <= 0 || vp.y <= 0 || vp == view_size_) return;
    view_size_ = vp;
    const float s = vp.y / HEIGHT;
    view_->scale = {s, s};
    dw = vp.x / s;
    // Both rectangles sit beside view_, not in it, so they take the viewport's size and not stage
    // units.
    static_cast<StageRect*>(backdrop_)->size = vp;
    static_cast<StageRect*>(fade_)->size = vp;
}

Node* StoryStage::find_actor(std::string_view id) const {
    auto it = actors.find(id);
    return it == actors.end() ? nullptr : it->second.get();
}

// Nodes are only queued for deletion, so the tables and the raw bg pointer are emptied at once to
// stop later code from reaching them. The speaker is kept: actors added to the next shot take
// their light or dimming from it.
void StoryStage::_clear() {
    world->kill_tweens();
    for (const auto& c : world->children())
        c->queue_free();
    // Gone from the table now, so this frame's operations no longer reach the freed ones.
    actors.clear();
    anims.clear();
    confetti_.clear();
    bg = nullptr;
    world->position = {};
    world->scale = {1, 1};
}

void StoryStage::shot(const std::string& bg_path, float floor_f, Color tint) {
    _fit_view();
    visible = true;
    // Must happen before the new stage is built. A close() still fading would otherwise reach its
    // callback, hide the stage and clear the new shot.
    if (Tween* t = fade_tween_.get()) t->kill();
    _clear();

    bg_tint_ = tint;
    if (auto tex = Texture::load(bg_path)) {
        auto* b = world->add<Sprite>(tex, "bg");
        b->centered = false;
        b->modulate = tint;
        const float tw = tex->size().x, th = tex->size().y;
        // Keeps a floor fraction of 0 from dividing by zero below.
        const float f = std::max(floor_f, 0.01f);
        // The larger scale wins, so the picture is both wide enough and reaches above the top. For
        // 1920 x 1080, dw 1280 and a floor at 0.8 the width asks for 0.773 and the height for
        // 0.530; 0.773 is used.
        const float k = std::max(dw * BG_WIDER / tw, (FLOOR + BG_ABOVE) / (f * th));
        b->scale = {k, k};
        // Centres the picture and lays its floor on the stage's: in the same example x is about
        // -102 and y about -250.
        b->position = {dw * 0.5f - tw * k * 0.5f, FLOOR - f * th * k};
        bg = b;
        extend_floor(SHOT_FLOOR_ROWS);
    }

    const float z = base_zoom();
    const Vec2 c{dw * 0.5f, CENTRE_Y};
    world->scale = {z, z};
    // c - c * z leaves the screen's centre in place while zooming: at dw 1280 and z 1.3 that is
    // (-192, -108), before the picture's edges limit it.
    world->position = _clamp_cam(c - c * z, z);
    cam_pos = world->position;
    cam_zoom = z;

    fade_->modulate.a = 1.0f;
    Tween& tw = fade_->create_tween();
    tw.tween_opacity(fade_, 0.0f, SHOT_FADE);
    fade_tween_ = tw.handle();
}

// A world point w appears at p + w * z, so these limits keep the picture's left and right edges
// outside the screen and its top edge at or above the screen's top. The lower side is left free.
// Without a background nothing is limited.
Vec2 StoryStage::_clamp_cam(Vec2 p, float z) const {
    if (!bg || !bg->texture) return p;
    const float bl = bg->position.x;
    const float br = bl + bg->texture->size().x * bg->scale.x;
    const float bt = bg->position.y;
    p.x = clamp_range(p.x, dw - br * z, -bl * z);
    p.y = std::min(p.y, -bt * z);
    return p;
}

// Stops the previous camera tween, since two of them would pull at the same node. Parallel mode
// lets position and scale run together.
void StoryStage::_cam_to(Vec2 pos, float zoom, float dur) {
    if (Tween* t = cam_tween_.get()) t->kill();
    Tween& tw = world->create_tween();
    tw.set_parallel(true);
    tw.tween_position(world, pos, dur).set_trans(Trans::Sine).set_ease(Ease::InOut);
    tw.tween_scale(world, {zoom, zoom}, dur).set_trans(Trans::Sine).set_ease(Ease::InOut);
    cam_tween_ = tw.handle();
}

void StoryStage::cam(float dx, float zoom, float dur) {
    if (Tween* t = cam_tween_.get()) t->kill();
    zoom *= base_zoom();
    const Vec2 c{dw * 0.5f, CENTRE_Y};
    // A positive dx looks to the right by moving the world left: dx 100 at zoom 1.3 shifts it by
    // -130.
    const Vec2 target = _clamp_cam(c - c * zoom + Vec2{-dx * zoom, 0}, zoom);
    // cam_pos and cam_zoom hold the destination, not the current view, so _keep_in_view plans from
    // where the camera will end up.
    cam_pos = target;
    cam_zoom = zoom;
    _cam_to(target, zoom, dur);
}

StageActor* StoryStage::actor(const std::string& id, const std::string& tex_path, float x, float sc,
                              float face, float dy) {
    auto tex = Texture::load(tex_path);
    const bool is_char = std::any_of(CHAR_DIRS.begin(), CHAR_DIRS.end(),
                                     [&](std::string_view d) { return tex_path.starts_with(d); });
    if (is_char && !find_actor("shadow_" + id)) {
        // Taken from the absolute scale, since a mirrored actor needs a shadow too: a picture 300
        // wide at scale 1.1 gets 204.6.
        const float w = (tex ? tex->size().x : 0.0f) * std::abs(sc) * AUTO_SHADOW_W;
        if (StageActor* sh = shadow(id, x, w, dy)) {
            sh->auto_shadow = true;
            sh->follows = id;
            sh->full_w = w;
        }
    }
    auto* a = world->add<StageActor>(id);
    a->show(tex);
    // A face of -1 mirrors the picture through a negative x scale; code that needs a size has to
    // use the absolute value.
    a->scale = {sc * face, sc};
    a->position = {dw * 0.5f + x, FLOOR - dy};
    a->is_char = is_char;
    a->floor_y = a->position.y;
    // Replaced in the table only: a scene may keep showing the old picture under the new one.
    actors[id] = a->handle();
    // Duration 0 applies the look at once, so a newcomer doesn't flash up at full brightness
    // during somebody else's line.
    if (!speaker.empty()) _apply_highlight(0.0f);
    return a;
}

void StoryStage::frame(std::string_view id, const std::string& tex_path) {
    auto* a = dynamic_cast<StageActor*>(find_actor(id));
    if (!a) return;
    // Without this the running animation would replace the picture again in process().
    if (auto it = anims.find(id); it != anims.end()) anims.erase(it);
    a->show(Texture::load(tex_path));
}

void StoryStage::anim(std::string_view id, const std::vector<std::string>& paths, float fps) {
    Anim an;
    for (const std::string& p : paths)
        if (auto t = Texture::load(p)) an.frames.push_back(std::move(t));
    an.fps = fps;
    // Pictures that fail to load are left out; if none remains, the previous animation stays. This
    // also keeps empty lists out of anims, where process() takes a remainder by the frame count.
    if (an.frames.empty()) return;
    if (auto* a = dynamic_cast<StageActor*>(find_actor(id))) a->show(an.frames[0]);
    anims[std::string(id)] = std::move(an);
}

Tween* StoryStage::move(std::string_view id, float x, float dur, float dy) {
    Node* a = find_actor(id);
    if (!a) return nullptr;
    // Owned by the actor: it dies with it when a shot or close clears the stage mid-move.
    Tween& tw = a->create_tween();
    tw.tween_position(a, {dw * 0.5f + x, FLOOR - dy}, dur);
    return &tw;
}

// The absolute sine makes one arc per hop: with 4 hops of height 120 the actor is at its peak, y
// 298, at t 0.125 and back on the floor at t 0.25. Zero or negative hops give a plain slide along
// the floor. The lambda may hold the raw pointer because the tween belongs to that actor.
Tween* StoryStage::hop_run(std::string_view id, float x, float dur, int hops, float h) {
    Node* a = find_actor(id);
    if (!a) return nullptr;
    const float x0 = a->position.x, x1 = dw * 0.5f + x;
    const float n = float(std::max(hops, 0));
    Tween& tw = a->create_tween();
    tw.tween_method<float>(
        [a, x0, x1, n, h](float t) {
            a->position = {x0 + (x1 - x0) * t, FLOOR - std::abs(std::sin(t * PI * n)) * h};
        },
        0.0f, 1.0f, dur);
    return &tw;
}

// An id that isn't on the stage empties speaker, and every character then returns to its saved
// look while the camera stays put.
void StoryStage::highlight(std::string_view id) {
    speaker = find_actor(id) ? std::string(id) : std::string();
    _apply_highlight(HL_TIME);
    if (!speaker.empty()) _keep_in_view();
}

void StoryStage::_apply_highlight(float dur) {
    for (auto& [id, h] : actors) {
        auto* a = dynamic_cast<StageActor*>(h.get());
        if (!a || !a->is_char) continue;
        // The resting look is saved once and each highlight starts from it. Starting from the
        // current values would add up, with 1.06 growing at every line.
        if (!a->hl_saved) {
            a->hl_saved = true;
            a->hl_mod = a->modulate;
            a->hl_scale = {std::abs(a->scale.x), std::abs(a->scale.y)};
        }
        const Color m = a->hl_mod;
        Color col = m;
        Vec2 sc = a->hl_scale;
        if (!speaker.empty()) {
            const Color f = id == speaker ? HL_LIT : HL_DIM;
            col = {m.r * f.r, m.g * f.g, m.b * f.b, m.a};
            if (id == speaker) sc = sc * HL_SCALE;
        }
        // Opacity and facing come from the actor as it is now, so a highlight neither undoes a
        // fade nor turns back a character that has turned round since the look was saved.
        col.a = a->modulate.a;
        sc.x *= sign_of(a->scale.x);
        if (dur <= 0) {
            a->modulate = col;
            a->scale = sc;
            continue;
        }
        Tween& tw = a->create_tween();
        tw.set_parallel(true);
        tw.tween_modulate(a, col, dur);
        tw.tween_scale(a, sc, dur);
    }
}

void StoryStage::_keep_in_view() {
    Node* sp = find_actor(speaker);
    if (!sp || !sp->visible) return;
    const float sx = sp->position.x;
    const float sh = picture_w(sp) * std::abs(sp->scale.x) * VIEW_SPEAKER_SHARE + VIEW_SPEAKER_PAD;
    const float s_lo = sx - sh, s_hi = sx + sh;
    float g_lo = s_lo, g_hi = s_hi;
    for (auto& [id, h] : actors) {
        auto* a = dynamic_cast<StageActor*>(h.get());
        if (!a || !a->is_char || !a->visible) continue;
        const float half = picture_w(a) * std::abs(a->scale.x) * VIEW_OTHER_SHARE + VIEW_OTHER_PAD;
        g_lo = std::min(g_lo, a->position.x - half);
        g_hi = std::max(g_hi, a->position.x + half);
    }
    float z = cam_zoom;
    const float gw = g_hi - g_lo;
    // Zooms out only as far as needed and not below 1. With dw 1280 and zoom 1.3, a group 1100
    // wide brings it to about 1.164; one 1500 wide stops at 1.0, doesn't fit, and the view then
    // follows the speaker alone.
    if (gw * z > dw) z = std::max(dw / gw, std::min(1.0f, z));
    // The small allowance absorbs rounding when z was just set to dw / gw.
    const bool group_fits = gw * z <= dw + 1e-3f;
    const float lo = group_fits ? g_lo : s_lo, hi = group_fits ? g_hi : s_hi;

    // The current view at zoom z about the screen's centre.
    float px = cam_pos.x * z / cam_zoom + dw * 0.5f * (1.0f - z / cam_zoom);
    float py = cam_pos.y + CENTRE_Y * (cam_zoom - z);
    // Moves the view just far enough to bring the nearer edge in, and not at all if the range is
    // already visible. _clamp_cam has the last word, so the picture's border wins over the
    // speaker.
    if (px + lo * z < 0)
        px = -lo * z;
    else if (px + hi * z > dw)
        px = dw - hi * z;
    const Vec2 target = _clamp_cam({px, py}, z);
    if ((target - cam_pos).length() <= VIEW_SLACK && z == cam_zoom) return;
    cam_pos = target;
    cam_zoom = z;
    _cam_to(target, z, VIEW_MOVE);
}

void StoryStage::close() {
    if (Tween* t = fade_tween_.get()) t->kill();
    Tween& tw = fade_->create_tween();
    tw.tween_opacity(fade_, 1.0f, CLOSE_FADE);
    // Emptying waits until the screen is black. The stage is hidden first, and the fade is made
    // transparent again for its next use.
    tw.tween_callback([this] {
        visible = false;
        _clear();
        fade_->modulate.a = 0.0f;
    });
    fade_tween_ = tw.handle();
}

void StoryStage::process(float dt) {
    _fit_view();
    _follow_shadows();
    for (auto it = anims.begin(); it != anims.end();) {
        auto* a = dynamic_cast<StageActor*>(find_actor(it->first));
        if (!a) {
            it = anims.erase(it);
            continue;
        }
        Anim& an = it->second;
        an.elapsed += dt;
        const int n = int(an.frames.size());
        // Elapsed time picks the frame, so a slow tick skips pictures instead of slowing the loop:
        // 0.5 s at 12 fps is step 6, which with 4 frames is index 2.
        const int f = int(an.elapsed * an.fps) % n;
        if (a->texture != an.frames[size_t(f)]) a->show(an.frames[size_t(f)]);
        ++it;
    }
}

nlohmann::json StoryStage::dump() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, h] : actors) {
        const Node* n = h.get();
        // Skips actors that are gone or waiting for deletion, so the record lists only those still
        // standing.
        if (!n || n->is_queued_for_deletion()) continue;
        list.push_back({{"id", id}, {"position", {n->position.x, n->position.y}}, {"visible", n->visible}});
    }
    return {{"active", active()}, {"actors", std::move(list)}};
}

} // namespace pexo
