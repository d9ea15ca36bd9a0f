/*
 * Runs one loading badge through its whole life: made on first use, shown by begin(), kept moving
 * by process(), and hidden by a coroutine that finish() starts. The badge has one owner at a time,
 * either the root of a tree or the plain pointer g_detached, and attach(), detach() and
 * carry_over() move it between the two. Each begin() raises generation_, and a hide sequence still
 * waiting from an earlier showing stops when it sees another number. Time for the minimum display
 * comes from now_ms(), not from the frame steps that drive the dots and the bob.
 */
#include "core/load_indicator.h"

#include "core/loc.h"
#include "core/party_kinds.h"
#include "core/services.h"
#include "engine/app.h"
#include "engine/gfx/animated_sprite.h"
#include "engine/gfx/content_path.h"
#include "engine/gfx/texture.h"
#include "engine/os.h"
#include "engine/timer.h"
#include "engine/tree.h"
#include "engine/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

#include <cmath>

namespace pexo {

namespace {

// Key of the English table, so it stays German here; the dots are added after translation and are
// not part of the key.
constexpr const char* LOADING_TEXT = "Wird geladen";
constexpr Vec2 FIGURE_AREA{64, 76};
constexpr Vec2 FIGURE_AT{32, 38};
constexpr float FIGURE_HEIGHT = 72.0f;
constexpr float FIGURE_FALLBACK_SCALE = 0.3f;
constexpr float FIGURE_BOB = 3.0f;
constexpr float FIGURE_BOB_RATE = 9.0f;
constexpr float DOT_RATE = 2.5f;
constexpr float ROW_GAP = 12.0f;
// Holds the badge at one width while the dots come and go, as long as the text fits into it.
constexpr float TEXT_MIN_WIDTH = 190.0f;
constexpr Vec2 CORNER_GAP{28, 24}; // from the right and bottom edges
constexpr float RUN_FPS = 12.0f;
constexpr int MAX_FRAMES = 8;

struct LabelLook {
    int size;
    Color color;
    int outline;
};
constexpr LabelLook TITLE_LOOK{20, {1, 0.82f, 0.4f}, 4};
constexpr LabelLook TEXT_LOOK{26, {1, 0.95f, 1}, 6};

// A static inside a function is built on first use, so the clock can be set or read at any point
// of start-up.
std::function<int64_t()>& clock_fn() {
    static std::function<int64_t()> fn;
    return fn;
}

// The badge while it is in no tree. A plain pointer on purpose: it is never freed behind the back
// of the platform at exit, when the object registry and the GL context may already be gone.
LoadIndicator* g_detached = nullptr;

// Finds the badge in both of its states, while g_detached knows it only outside a tree.
Handle<LoadIndicator>& live() {
    static Handle<LoadIndicator> h;
    return h;
}

// The figure's running frames: the kind's run pictures, else its walk cycle.
std::shared_ptr<SpriteFrames> figure_frames(const std::string& kind) {
    // Whichever stem supplies the pictures, the animation is named "run", because begin() looks up
    // and plays that name. With no picture at all the set comes back without it, and begin() then
    // uses the fallback scale.
    auto frames = std::make_shared<SpriteFrames>();
    for (const char* stem : {"run", "walk"}) {
        std::vector<std::shared_ptr<Texture>> list;
        for (int i = 0; i < MAX_FRAMES; ++i) {
            std::string path = "assets/chars/" + kind + "/" + stem + std::to_string(i) + ".png";
            // Frame numbers may have gaps; probe before loading.
            if (find_content_file(path).empty()) continue;
            if (auto t = Texture::load(path)) list.push_back(t);
        }
        // The first stem with at least one picture wins, so run and walk pictures are not mixed.
        if (!list.empty()) {
            frames->add("run", std::move(list), RUN_FPS);
            break;
        }
    }
    return frames;
}

// The UI kit's neon panel look (the kit sits above core, so the badge builds its own copy).
StyleBoxRef badge_box() {
    auto s = std::make_shared<UiStyleBox>();
    const Color border{1, 0.45f, 0.86f};
    s->bg_color = {0.09f, 0.03f, 0.15f, 0.9f};
    s->corner_radius = 30;
    s->border_color = border;
    s->border_width = 3;
    s->shadow_color = border.with_alpha(0.45f);
    s->shadow_size = 0;
    s->set_content_margins(18, 26, 8, 8);
    return s;
}

constexpr Color LABEL_OUTLINE{0.12f, 0.03f, 0.1f};

std::unique_ptr<Label> badge_label(const LabelLook& look) {
    auto l = std::make_unique<Label>();
    l->add_font_size_override("font_size", look.size);
    l->add_color_override("font_color", look.color);
    l->add_constant_override("outline_size", static_cast<float>(look.outline));
    l->add_color_override("font_outline_color", LABEL_OUTLINE);
    return l;
}

std::string dots(float t) {
    // One to three dots, moving on every 0.4 s: t = 0.5 gives floor(1.25) = 1 and so 2 dots, 0.9
    // gives 3, and 1.3 gives floor(3.25) = 3, 3 % 3 = 0, so 1 dot again.
    return std::string(1 + static_cast<int>(std::floor(DOT_RATE * t)) % 3, '.');
}

} // namespace

LoadIndicator* LoadIndicator::peek() {
    return live().get();
}

LoadIndicator& LoadIndicator::get() {
    if (LoadIndicator* l = live().get()) return *l;
    if (!g_detached) {
        // A new badge starts outside any tree, owned by g_detached until attach() hands it on.
        g_detached = new LoadIndicator();
        live() = Handle<LoadIndicator>(g_detached);
    }
    return *g_detached;
}

void LoadIndicator::set_clock(std::function<int64_t()> ms) {
    clock_fn() = std::move(ms);
}

int64_t LoadIndicator::now_ms() {
    return clock_fn() ? clock_fn()() : static_cast<int64_t>(Os::ticks_msec());
}

LoadIndicator::LoadIndicator() : ScreenLayer(LAYER, "LoadIndicator") {
    // Keeps process() running while the tree is paused, so the dots and the figure go on moving.
    process_mode = ProcessMode::Always;
    visible = false;
    _build();
}

LoadIndicator::~LoadIndicator() = default;

void LoadIndicator::_build() {
    auto* panel = add<PanelContainer>();
    panel->mouse_filter = Control::MouseFilter::Ignore;
    panel->add_stylebox_override("panel", badge_box());
    panel->set_anchors_preset(Control::LayoutPreset::BottomRight);
    auto* row = panel->add<HBoxContainer>();
    row->mouse_filter = Control::MouseFilter::Ignore;
    row->add_constant_override("separation", ROW_GAP);
    // The row lays out this fixed area and not the figure, so the bob moves the figure without
    // shifting the text beside it.
    auto* area = row->add<Control>("FigureArea");
    area->custom_minimum_size = FIGURE_AREA;
    area->mouse_filter = Control::MouseFilter::Ignore;
    auto* fig = area->add<AnimatedSprite>();
    fig->position = FIGURE_AT;
    auto* col = row->add<VBoxContainer>();
    col->mouse_filter = Control::MouseFilter::Ignore;
    col->size_flags_vertical = Control::SIZE_SHRINK_CENTER;
    col->add_constant_override("separation", 0);
    auto title = badge_label(TITLE_LOOK);
    title->visible = false;
    auto text = badge_label(TEXT_LOOK);
    // Built from translated parts already.
    text->auto_translate = false;
    text->custom_minimum_size = {TEXT_MIN_WIDTH, 0};
    title_ = Handle<Label>(static_cast<Label*>(col->add_child(std::move(title))));
    text_ = Handle<Label>(static_cast<Label*>(col->add_child(std::move(text))));
    panel_ = Handle<PanelContainer>(panel);
    area_ = Handle<Control>(area);
    figure_ = Handle<AnimatedSprite>(fig);
}

const std::string& LoadIndicator::text() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return text_ ? text_->text() : none;
}

const std::string& LoadIndicator::title() const {
    static const std::string none;
    return title_ ? title_->text() : none;
}

LoadIndicator::Phase LoadIndicator::phase() const {
    if (!visible) return Phase::Hidden;
    // Visible but no longer active covers both the rest of the minimum time and the fade out.
    return active ? Phase::Showing : Phase::Finishing;
}

void LoadIndicator::begin(const std::string& title, const std::string& kind) {
    if (!is_inside_tree())
        if (App* app = App::current()) attach(app->tree());
    std::string k = kind;
    if (k.empty())
        if (Services* s = Services::get()) k = json_str(s->game.state, "active", "orig");
    if (!PartyKinds::is_kind(k)) k = "orig";
    // the figure of that kind, running
    if (AnimatedSprite* fig = figure_.get()) {
        // The pictures are probed and loaded again only when the kind changes or none are set yet.
        if (k != kind_ || !fig->sprite_frames) fig->sprite_frames = figure_frames(k);
        const SpriteAnimation* run = fig->sprite_frames->find("run");
        // Scales the first picture to 72 px high whatever its size: one of 144 px gets 72 / 144 =
        // 0.5.
        float s = run && !run->frames.empty() && run->frames[0]->height() > 0
                      ? FIGURE_HEIGHT / static_cast<float>(run->frames[0]->height())
                      : FIGURE_FALLBACK_SCALE;
        fig->scale = {s, s};
        fig->position = FIGURE_AT;
        fig->play("run");
    }
    kind_ = k;
    // the title, only when there is one
    if (Label* tl = title_.get()) {
        tl->set_text(title);
        tl->visible = !title.empty();
    }
    // the text starts over
    t = 0.0f;
    active = true;
    // From here on a hide sequence of an earlier showing no longer matches and leaves this one
    // alone.
    ++generation_;
    begin_ms = now_ms();
    _set_text();
    // fading in at its corner
    visible = true;
    _place();
    _fade(1.0f, FADE_IN, true);
}

void LoadIndicator::finish() {
    // A second finish(), or one without a begin(), starts no sequence.
    if (!active) return;
    active = false;
    // Its sequence waits on the tree's clocks, so it needs to be in one.
    if (!is_inside_tree())
        if (App* app = App::current()) attach(app->tree());
    start(_finish_sequence(generation_));
}

Task LoadIndicator::_finish_sequence(uint64_t generation) {
    co_await frames(2);
    // The two frames count towards the minimum: begun at 1000 and read here at 1280, 600 - 280
    // leaves 320 ms to wait. A badge already shown for 600 ms or more goes straight on.
    int64_t left = MIN_MS - (now_ms() - begin_ms);
    if (left > 0) co_await wait_real(static_cast<double>(left) / 1000.0, true);
    // A begin() during the wait has taken the badge over, so it must stay visible; the same check
    // follows the fade.
    if (generation != generation_) co_return;
    _fade(0.0f, FADE_OUT, false);
    if (Tween* f = fade_.get()) co_await *f;
    if (generation != generation_) co_return;
    visible = false;
    if (AnimatedSprite* fig = figure_.get()) fig->stop();
}

void LoadIndicator::_fade(float to, float seconds, bool from_clear) {
    // Two tweens would otherwise drive the same opacity, for example when finish() comes shortly
    // after begin().
    if (Tween* f = fade_.get()) f->kill();
    PanelContainer* p = panel_.get();
    // Outside a tree no tween is made; the panel takes its final opacity at once.
    if (!p || !is_inside_tree()) {
        if (p) p->modulate.a = to;
        return;
    }
    // Only a fade in starts from clear; a fade out goes on from the opacity reached so far.
    if (from_clear) p->modulate.a = 0.0f;
    Tween& tw = create_tween();
    tw.set_ignore_pause();
    tw.tween_opacity(p, to, seconds);
    fade_ = Handle<Tween>(&tw);
}

void LoadIndicator::_set_text() {
    if (Label* l = text_.get()) l->set_text(Loc::t(LOADING_TEXT) + " " + dots(t));
}

void LoadIndicator::_place() {
    PanelContainer* p = panel_.get();
    if (!p) return;
    // The offsets count from the bottom-right corner, so the badge grows up and to the left. A
    // minimum size of 300 x 100 gives left -328, top -124, right -28 and bottom -24. process()
    // repeats this each frame, which follows changes of text and viewport.
    Vec2 m = p->get_combined_minimum_size();
    p->offset_right = -CORNER_GAP.x;
    p->offset_bottom = -CORNER_GAP.y;
    p->offset_left = -CORNER_GAP.x - m.x;
    p->offset_top = -CORNER_GAP.y - m.y;
    p->update_layout({{}, Control::viewport_size()});
}

void LoadIndicator::process(float dt) {
    if (!visible) return;
    t += dt;
    _set_text();
    // The absolute sine lifts the figure by 0 to 3 px and never lowers it below FIGURE_AT, one hop
    // about every 0.35 s.
    if (AnimatedSprite* fig = figure_.get())
        fig->position = FIGURE_AT - Vec2{0, std::abs(std::sin(FIGURE_BOB_RATE * t)) * FIGURE_BOB};
    _place();
}

void LoadIndicator::attach(Tree& tree) {
    LoadIndicator& me = get();
    if (me.is_inside_tree() || !tree.root()) return;
    if (!g_detached) return;
    // Ownership passes from g_detached to the root; the pointer is cleared so that destroy()
    // cannot delete a badge the tree owns.
    std::unique_ptr<Node> own(g_detached);
    g_detached = nullptr;
    tree.root()->add_child(std::move(own));
}

void LoadIndicator::detach() {
    LoadIndicator& me = get();
    Node* parent = me.parent();
    if (!parent) return;
    std::unique_ptr<Node> n = parent->remove_child(&me);
    g_detached = static_cast<LoadIndicator*>(n.release());
}

void LoadIndicator::destroy() {
    // Brings the badge back under g_detached first, so the delete below works from either state.
    detach();
    delete g_detached;
    g_detached = nullptr;
    live().reset();
}

void LoadIndicator::carry_over(Tree& tree) {
    detach();
    // A frame-clock timer fires in the next frame step, after the new root is in and before it
    // is drawn.
    tree.create_timer(0.0, false, true).on_timeout({}, [&tree] { attach(tree); });
}

} // namespace pexo
