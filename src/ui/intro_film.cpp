/*
 * Plays the opening film by running a list of timed events against its own clock. ready() builds
 * the layer stack and then the timeline; process() advances the clock and hands each due event to
 * _run(), which calls the methods for pictures, lines, effects, card and title. Those set
 * shake_amp and flicker, which process() turns into camera movement and dimming. Pictures
 * alternate between two layers so that one can fade in over the other. The End event and a skip
 * both reach _end(), which stops voice and tweens before the scene changes.
 */
#include "ui/intro_film.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/load_indicator.h"
#include "core/loc.h"
#include "core/services.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_server.h"
#include "engine/files.h"
#include "engine/gfx/gradient.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/texture.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tree.h"
#include "engine/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <cmath>

namespace pexo {

namespace {

struct SpeakerColour {
    const char* speaker;
    Color col;
};
// Keyed by the German source name, the same text the scene table gives as speaker, so the lookup
// needs the untranslated name; an unlisted one gets white.
constexpr SpeakerColour SPEAKER_COL[] = {
    {"Erzählerin", {1, 0.85f, 0.55f}},
    {"Pexo", {1, 0.55f, 0.85f}},
    {"Technik-Pexo", {0.55f, 0.85f, 1}},
};

// A camera move: the picture's scale goes from s0 to s1 and its offset from o0 to o1. Offsets are
// shares of the overhang, from -1 to 1, where 1 puts the picture's left or top edge on the view's
// edge and -1 its right or bottom edge.
struct Move {
    const char* name;
    float s0, s1;
    Vec2 o0, o1;
};
constexpr Move MOVES[] = {
    {"pan_r", 1.18f, 1.18f, {1, 0}, {-1, 0}}, {"tilt_up", 1.22f, 1.26f, {0, -1}, {0, 0.8f}},
    {"push", 1.04f, 1.16f, {0, 0}, {0, 0}},   {"pull", 1.24f, 1.03f, {0, 0}, {0, 0}},
    {"static", 1.05f, 1.09f, {0, 0}, {0, 0}}, {"macro", 1.0f, 1.32f, {0, 0}, {-0.35f, 0.1f}},
    {"shake", 1.1f, 1.16f, {0, 0}, {0, 0}},   {"whip", 1.2f, 1.2f, {1, 0}, {-1, 0}},
};
constexpr Move OTHER_MOVE{"", 1.06f, 1.14f, {0, 0}, {0, 0}};
constexpr float WHIP_SHARE = 0.55f;

// Timeline
constexpr float SCENE_PAD = 0.4f, FIRST_LINE = 0.2f, FX_AT = 0.05f, MOVE_OVERLAP = 0.7f;
constexpr float VOICE_BREATH = 0.45f, MIN_LINE = 2.2f, LINE_PAUSE = 0.5f;
constexpr float CROSS_FADE = 0.7f, OLD_FADE_DELAY = 0.3f;
// The 1.6 s handover row is black after 0.8 x 1.6 = 1.28 s, which leaves 0.32 s of black before
// the End event.
constexpr float COVER_FADE = 0.8f, HANDOVER_SHARE = 0.8f;
constexpr float SHAKE_DECAY = 18.0f;
constexpr float FLICKER_STEADY = 0.82f, FLICKER_LOW = 0.45f, FLICKER_HIGH = 0.8f;

// Screen
constexpr float SUBS_LEFT = 0.1f, SUBS_RIGHT = 0.9f, SUBS_BOTTOM = 24, SUBS_TOP = 150;
constexpr Color SUBS_FILL{0.05f, 0.03f, 0.1f, 0.72f};
constexpr float SUBS_RADIUS = 18;
constexpr Sides SUBS_MARGIN{28, 28, 10, 12};
constexpr int NAME_SIZE = 22, TEXT_SIZE = 28, ID_SIZE = 16, SKIP_SIZE = 24;
constexpr Vec2 ID_POS{16, 10};
constexpr float SKIP_LEFT = 270, SKIP_RIGHT = 20, SKIP_TOP = 18, SKIP_BOTTOM = 78, SKIP_OPACITY = 0.75f;

const Move& move_named(std::string_view name) {
    for (const Move& m : MOVES)
        if (name == m.name) return m;
    return OTHER_MOVE;
}

ColorRect* full_rect(Node* parent, const char* name, Color c) {
    auto* r = parent->add<ColorRect>(c);
    r->set_name(name);
    r->set_anchors_preset(Control::LayoutPreset::FullRect);
    r->mouse_filter = Control::MouseFilter::Ignore;
    return r;
}

Control* full_layer(Node* parent, const char* name) {
    auto* c = parent->add<Control>(name);
    c->set_anchors_preset(Control::LayoutPreset::FullRect);
    c->mouse_filter = Control::MouseFilter::Ignore;
    return c;
}

// The id goes through std::string because %s needs a closing null, which a string_view need not
// have. INT_01_01 gives assets/vo/intro/INT_01_01.ogg before content_path().
std::string voice_path(std::string_view id) {
    char buf[128];
    std::snprintf(buf, sizeof buf, IntroFilm::VO_DIR, std::string(id).c_str());
    return Files::content_path(buf);
}

// Characters, not bytes: the reading time counts what the eye reads.
size_t char_count(std::string_view s) {
    // In UTF-8 each byte after a character's first has the top bits 10, so the mask yields 0x80
    // and the byte is left out: "Hä?!?" has 6 bytes and counts 5.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

Color IntroFilm::speaker_col(std::string_view speaker) {
    for (const SpeakerColour& s : SPEAKER_COL)
        if (speaker == s.speaker) return s.col;
    return {1, 1, 1, 1};
}

// build_timeline() and the picture case of _run() both call this, so one line has to give the same
// answer each time. Without a sound device, a file or a positive length the text decides: "Hallo."
// would read in 6 / 14 = 0.43 s, is raised to 2.2 s and gets the 0.5 s pause, 2.7 s in all.
float IntroFilm::line_duration(std::string_view id, std::string_view text) {
    if (AudioServer* server = AudioServer::current()) {
        std::string path = voice_path(id);
        if (sound_file_exists(path)) {
            double len = server->load_sound(path).length();
            if (len > 0) return static_cast<float>(len) + VOICE_BREATH;
        }
    }
    return std::max(MIN_LINE, static_cast<float>(char_count(text)) / CHARS_PER_S) + LINE_PAUSE;
}

// Walks the table with t as the start time of the current row. Rows without pictures last their
// own dur; a picture row lasts 0.4 s plus its lines, and its pictures share that time equally.
// With two lines of 2.7 s and two pictures, d is 5.8 s: the pictures start at t and t + 2.9, the
// lines at t + 0.2 and t + 2.9, and the subtitles go at t + 5.6.
std::vector<IntroFilm::Event> IntroFilm::build_timeline() {
    using K = Event::Kind;
    std::vector<Event> out;
    float t = 0.0f;
    auto scenes = SCENES();
    for (int si = 0; si < static_cast<int>(scenes.size()); ++si) {
        const FilmScene& s = scenes[static_cast<size_t>(si)];
        if (s.music && *s.music) out.push_back({t, K::Music, si});
        switch (s.form) {
        case FilmScene::Form::Card:
            out.push_back({t, K::Card, si});
            t += s.dur;
            continue;
        case FilmScene::Form::Title:
            out.push_back({t, K::Title, si});
            t += s.dur;
            continue;
        case FilmScene::Form::Handover:
            out.push_back({t, K::Handover, si});
            t += s.dur;
            continue;
        case FilmScene::Form::Picture:
            break;
        }
        float d = SCENE_PAD;
        for (const FilmLine& l : s.lines)
            d += line_duration(l.id, l.text);
        int n = 0;
        while (n < static_cast<int>(s.imgs.size()) && s.imgs[static_cast<size_t>(n)])
            ++n;
        const float seg = d / static_cast<float>(std::max(1, n));
        out.push_back({t, K::Clear, si});
        for (int i = 0; i < n; ++i)
            out.push_back({t + static_cast<float>(i) * seg, K::Picture, si, i});
        // Scene effects come 0.05 s after the first picture, so one that works on the current
        // layer finds the new picture there.
        for (int i = 0; i < static_cast<int>(s.fx.size()); ++i)
            if (s.fx[static_cast<size_t>(i)]) out.push_back({t + FX_AT, K::SceneFx, si, i});
        float lt = t + FIRST_LINE;
        for (int li = 0; li < static_cast<int>(s.lines.size()); ++li) {
            const FilmLine& l = s.lines[static_cast<size_t>(li)];
            out.push_back({lt, K::Line, si, li});
            for (int k = 0; k < static_cast<int>(l.fx.size()); ++k)
                if (l.fx[static_cast<size_t>(k)]) out.push_back({lt, K::LineFx, si, li, k});
            lt += line_duration(l.id, l.text);
        }
        out.push_back({lt, K::HideSubs, si});
        t += d;
    }
    out.push_back({t, K::End, -1});
    // A row's pictures, effects and lines are queued kind by kind and need sorting. The sort must
    // be stable, so that events of equal time keep their queued order: Clear before the first
    // Picture, a Line before its effects.
    std::stable_sort(out.begin(), out.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    return out;
}

float IntroFilm::total_length() {
    auto tl = build_timeline();
    return tl.empty() ? 0.0f : tl.back().time;
}

IntroFilm::IntroFilm() : Control("IntroFilm") {
    set_anchors_preset(LayoutPreset::FullRect);
}

IntroFilm::~IntroFilm() {
    _drop_voice();
}

// The voice belongs to the sound device, which may be gone before the film at shutdown.
void IntroFilm::_drop_voice() {
    // release() gives the player up without destroying it, so its destructor does not run against
    // a server that is no longer the current one; reset() then has nothing left to delete.
    if (voice_ && AudioServer::current() != voice_server_) (void)voice_.release();
    voice_.reset();
}

void IntroFilm::exit_tree() {
    _drop_voice();
    Control::exit_tree();
}

// Before the first layout the size is still zero; the viewport then stands in, so pictures are not
// fitted to an empty rect.
Vec2 IntroFilm::_view() const {
    Vec2 s = get_size();
    return s.x > 0 && s.y > 0 ? s : viewport_size();
}

void IntroFilm::ready() {
    Control::ready();
    // the screen, bottom to top
    theme = UITheme::make();
    clip_contents = true;
    full_rect(this, "Black", {0, 0, 0, 1});
    cam_ = full_layer(this, "Camera");
    for (int i = 0; i < 2; ++i) {
        layers_[i] = cam_->add<Control>(i == 0 ? "PictureA" : "PictureB");
        layers_[i]->mouse_filter = MouseFilter::Ignore;
        layers_[i]->modulate.a = 0.0f;
    }
    fx_layer_ = full_layer(this, "Effects");
    flash_ = full_rect(this, "Flash", {1, 1, 1, 1});
    flash_->modulate.a = 0.0f;
    cover_ = full_rect(this, "Cover", {0, 0, 0, 1});

    // the subtitle box
    subs_ = add<PanelContainer>();
    subs_->set_name("Subtitles");
    auto box = std::make_shared<UiStyleBox>();
    box->bg_color = SUBS_FILL;
    box->corner_radius = SUBS_RADIUS;
    box->content_margin = SUBS_MARGIN;
    subs_->add_stylebox_override("panel", box);
    subs_->mouse_filter = MouseFilter::Ignore;
    subs_->anchor_left = SUBS_LEFT;
    subs_->anchor_right = SUBS_RIGHT;
    subs_->anchor_top = subs_->anchor_bottom = 1.0f;
    subs_->offset_top = -SUBS_TOP;
    subs_->offset_bottom = -SUBS_BOTTOM;
    auto* col = subs_->add<VBoxContainer>();
    col->add_constant_override("separation", 2);
    col->alignment = BoxContainer::Align::End;
    col->mouse_filter = MouseFilter::Ignore;
    auto name = UITheme::label("", NAME_SIZE, {1, 1, 1, 1}, 0);
    name->set_name("Speaker");
    name->auto_translate = false;
    name->horizontal_alignment = HAlign::Center;
    name_ = static_cast<Label*>(col->add_child(std::move(name)));
    auto text = UITheme::label("", TEXT_SIZE, {1, 1, 1, 1}, 0);
    text->set_name("Text");
    // Shown already translated and quoted.
    text->auto_translate = false;
    text->autowrap = true;
    text->horizontal_alignment = HAlign::Center;
    text_ = static_cast<Label*>(col->add_child(std::move(text)));
    subs_->hide();

    // the line id, for developers
    auto id = UITheme::label("", ID_SIZE, {1, 1, 1, 0.5f}, 0);
    id->set_name("LineId");
    id->auto_translate = false;
    id->mouse_filter = MouseFilter::Ignore;
    id->set_position(ID_POS);
    id_label_ = static_cast<Label*>(add_child(std::move(id)));
    Services* sv = Services::get();
    id_label_->set_visible(sv && sv->dev.enabled);

    // the skip button
    skip_ = add<TapButton>(SKIP_TEXT);
    skip_->set_name("Skip");
    skip_->add_font_size_override("font_size", SKIP_SIZE);
    skip_->anchor_left = skip_->anchor_right = 1.0f;
    skip_->offset_left = -SKIP_LEFT;
    skip_->offset_right = -SKIP_RIGHT;
    skip_->offset_top = SKIP_TOP;
    skip_->offset_bottom = SKIP_BOTTOM;
    skip_->modulate.a = SKIP_OPACITY;
    skip_->focus_mode = FocusMode::All;
    skip_->pressed.connect(handle(), [this] { skip_film(); });

    dot_ = Gradient({{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}}).radial_texture(32, 32);

    // handle_back() ends in skip_film() as well. Should one press arrive both that way and through
    // the key signal below, the second call returns at once, because finished is set.
    add_to_group(std::string(InputManager::BACK_GROUP));
    // Escape and Backspace skip; the keys' repeats do not.
    Input& input = InputManager::get() ? InputManager::get()->input() : Input::get();
    input.key.connect(handle(), [this](const KeyEvent& e) {
        if (e.down && !e.repeat &&
            (e.scancode == SDL_SCANCODE_ESCAPE || e.scancode == SDL_SCANCODE_BACKSPACE))
            skip_film();
    });
    timeline = build_timeline();
    update_layout({{}, viewport_size()});
    skip_->grab_focus();
    create_tween().tween_opacity(cover_, 0.0f, COVER_FADE);
    if (tree()) LoadIndicator::attach(*tree());
    LoadIndicator::get().finish();
}

void IntroFilm::process(float dt) {
    Control::process(dt);
    if (finished) return;
    clock += dt;
    // A long frame can make several events due, and they run in order within the same call. next_
    // moves on before its event runs, and the loop stops as soon as one of them ends the film.
    while (next_ < timeline.size() && timeline[next_].time <= clock && !finished)
        _run(timeline[next_++]);
    if (finished) return;
    // shake
    shake_amp = std::max(0.0f, shake_amp - SHAKE_DECAY * dt);
    Services* sv = Services::get();
    bool shake_on = !sv || sv->saves.shake_enabled();
    Rng& rng = Rng::shared();
    // Without services the shake counts as on. With the setting off the amplitude still decays,
    // and the zero offset keeps the camera at its origin.
    Vec2 off;
    if (shake_on && shake_amp > 0) off = Vec2{rng.randf_range(-1, 1), rng.randf_range(-1, 1)} * shake_amp;
    cam_->set_position(off);
    // flicker
    float bright = 1.0f;
    if (flicker > 0 && rng.randf() >= FLICKER_STEADY) bright = rng.randf_range(FLICKER_LOW, FLICKER_HIGH);
    cam_->modulate = {bright, bright, bright, cam_->modulate.a};
}

void IntroFilm::_run(const Event& e) {
    using K = Event::Kind;
    auto scenes = SCENES();
    // Only the End event carries -1 and so has no row; the other cases use s without a check.
    const FilmScene* s = e.scene >= 0 ? &scenes[static_cast<size_t>(e.scene)] : nullptr;
    switch (e.kind) {
    case K::Music:
        if (AudioManager* a = AudioManager::get()) a->play_music(s->music);
        break;
    case K::Clear:
        scene = e.scene;
        _clear_fx();
        break;
    case K::Picture: {
        int n = 0;
        while (n < static_cast<int>(s->imgs.size()) && s->imgs[static_cast<size_t>(n)])
            ++n;
        float d = SCENE_PAD;
        for (const FilmLine& l : s->lines)
            d += line_duration(l.id, l.text);
        // d is worked out as in build_timeline(), so the move fits the picture's share of the row;
        // the extra 0.7 s keeps it moving while the next picture fades in. n is at least 1, since
        // only a filled slot queues a Picture event.
        _show_picture(s->imgs[static_cast<size_t>(e.item)], s->move,
                      d / static_cast<float>(n) + MOVE_OVERLAP);
        break;
    }
    case K::SceneFx:
        _fx(s->fx[static_cast<size_t>(e.item)]);
        break;
    case K::Line:
        _show_line(s->lines[static_cast<size_t>(e.item)]);
        break;
    case K::LineFx:
        _fx(s->lines[static_cast<size_t>(e.item)].fx[static_cast<size_t>(e.sub)]);
        break;
    case K::HideSubs:
        _hide_subs();
        break;
    case K::Card:
        scene = e.scene;
        _card(s->card, s->sub, s->dur);
        break;
    case K::Title:
        scene = e.scene;
        _title(s->dur);
        break;
    case K::Handover:
        create_tween().tween_opacity(cover_, 1.0f, HANDOVER_SHARE * s->dur);
        break;
    case K::End:
        _end();
        break;
    }
}

// Loads the picture into the layer not in use, fits it to cover the view, starts its move and
// cross-fades from the other layer. The fit keeps the proportions: 1600 x 1000 in a 1280 x 720
// view takes the factor max(0.8, 0.72) = 0.8, becomes 1280 x 800 and sits at y = -40.
void IntroFilm::_show_picture(std::string_view key, std::string_view move, float dur) {
    char path[96];
    std::snprintf(path, sizeof path, PICTURE, std::string(key).c_str());
    auto tex = Texture::load(path);
    if (!tex) {
        // The film goes on over the picture before.
        log_warning("film: picture %s missing, skipped", path);
        return;
    }
    // The layers swap only after the texture has loaded, so a missing file leaves the picture
    // before and its move untouched.
    Control* old = layers_[cur_];
    cur_ = 1 - cur_;
    Control* l = layers_[cur_];
    // The layer's earlier picture (and the warning plate with it) goes.
    for (const auto& c : l->children())
        c->queue_free();
    l->kill_tweens();
    auto* pic = l->add<TextureRect>();
    pic->set_name("Picture");
    pic->texture = tex;
    pic->stretch_mode = TextureRect::Stretch::Scale;
    pic->set_anchors_preset(LayoutPreset::FullRect);
    const Vec2 view = _view();
    const Vec2 tsz{static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    const float k = std::max(view.x / tsz.x, view.y / tsz.y);
    const Vec2 size = tsz * k;
    const Vec2 centred = (view - size) * 0.5f;
    l->set_rect({centred, size});
    l->pivot_offset = size * 0.5f;
    const Move& m = move_named(move);
    // In the example above, pan_r at scale 1.18 makes the width 1510.4, an overhang of 115.2 on
    // each side, so the picture slides from +115.2 to -115.2 and still covers the view. max(0,
    // ...) drops the offset where nothing hangs over.
    auto place = [view, size, centred](float s, Vec2 o) {
        return centred + Vec2{o.x * std::max(0.0f, (size.x * s - view.x) * 0.5f),
                              o.y * std::max(0.0f, (size.y * s - view.y) * 0.5f)};
    };
    l->scale = {m.s0, m.s0};
    l->set_position(place(m.s0, m.o0));
    l->update_layout({{}, view});
    Tween& tw = l->create_tween();
    tw.tween_scale(l, {m.s1, m.s1}, dur).set_trans(Trans::Sine).set_ease(Ease::InOut);
    const bool whip = move == "whip";
    tw.parallel()
        .tween_method<Vec2>([l](Vec2 p) { l->set_position(p); }, place(m.s0, m.o0), place(m.s1, m.o1),
                            whip ? WHIP_SHARE * dur : dur)
        .set_trans(whip ? Trans::Cubic : Trans::Sine)
        .set_ease(Ease::InOut);
    // the cross-fade
    cam_->move_child(l, 1);
    l->modulate.a = 0.0f;
    l->create_tween().tween_opacity(l, 1.0f, CROSS_FADE);
    old->create_tween().tween_opacity(old, 0.0f, CROSS_FADE).set_delay(OLD_FADE_DELAY);
    if (key == "P09") _attach_warning(l);
}

void IntroFilm::_show_line(const FilmLine& line) {
    subs_->show();
    const std::string who = Loc::t(line.speaker);
    name_->set_text(who);
    name_->add_color_override("font_color", speaker_col(line.speaker));
    Loc* loc = Loc::get();
    std::string shown = Loc::t(line.text);
    // The speaker is compared in the German source form, not as translated. Characters' lines get
    // the quotation marks of the shown language; the narrator's have none.
    if (std::string_view(line.speaker) != NARRATOR)
        shown = (loc && loc->is_en()) ? "\u201C" + shown + "\u201D" : "\u201E" + shown + "\u201C";
    text_->set_text(shown);
    if (loc && !loc->audit_out.empty()) loc->record("film", shown, who);
    id_label_->set_text(line.id);
    _layout_subs();
    // Stopped even if the new line has no voice file, so the voice of the line before cannot run
    // on under it.
    if (voice_) voice_->stop();
    std::string path = voice_path(line.id);
    AudioServer* server = AudioServer::current();
    if (server && sound_file_exists(path)) {
        if (!voice_) {
            voice_ = std::make_unique<AudioPlayer>(*server, std::string(AudioManager::SFX_BUS));
            voice_server_ = server;
        }
        voice_->set_sound(server->load_sound(path));
        voice_->play();
    }
}

// The box keeps its bottom edge and grows upward when the text needs more room.
void IntroFilm::_layout_subs() {
    const Vec2 view = _view();
    // The first layout, at the usual height, gives the wrapped text its width, on which its height
    // depends. The second applies the result: a need of 160 puts the top at -184, a need of 100
    // leaves it at -150.
    subs_->offset_top = -SUBS_TOP;
    subs_->update_layout({{}, view});
    float need = subs_->get_combined_minimum_size().y;
    subs_->offset_top = -SUBS_BOTTOM - std::max(SUBS_TOP - SUBS_BOTTOM, need);
    subs_->update_layout({{}, view});
}

void IntroFilm::_hide_subs() {
    subs_->hide();
}

void IntroFilm::skip_film() {
    if (finished || clock < SKIP_AFTER) return;
    _end();
}

void IntroFilm::_end() {
    if (finished) return;
    finished = true;
    if (voice_) voice_->stop();
    // Nothing of the film runs on behind the scene change.
    _clear_fx();
    // Has to follow _clear_fx(), which starts new tweens on the effects layer; this walk over the
    // whole film stops those too.
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->kill_tweens();
        for (const auto& c : n->children())
            stack.push_back(c.get());
    }
    Services* sv = Services::get();
    if (!sv) return;
    std::string dest = sv->game.intro_next;
    // Set back to the default once read, so "menu" holds for one showing only. Any value other
    // than "menu" leads to the game.
    sv->game.intro_next = "game";
    if (tree() && tree()->root() == this)
        sv->game.goto_scene(dest == "menu" ? GameManager::MENU_SCENE : GameManager::GAME_SCENE);
}

// Turns r into a centre and half extents, and vel into a unit direction with speeds from half to
// all of its length. A size of 3 gives dot scales of 0.125 to 0.25. A zero vel points up, which
// avoids a division by zero.
Node* IntroFilm::_emitter(Color c, int count, float life, Vec2 vel, Vec2 grav, float size, Rect2 r,
                          bool one_shot, float spread) {
    auto* p = fx_layer_->add<Particles>("Emitter");
    p->amount = count;
    p->lifetime = life;
    p->one_shot = one_shot;
    p->explosiveness = one_shot ? 0.9f : 0.0f;
    p->position = r.center();
    p->emission_rect_extents = r.size * 0.5f;
    const float len = vel.length();
    p->direction = len > 0 ? vel / len : Vec2{0, -1};
    p->spread = spread;
    p->initial_velocity_min = len * 0.5f;
    p->initial_velocity_max = len;
    p->gravity = grav;
    p->scale_amount_min = size / 24.0f;
    p->scale_amount_max = size / 12.0f;
    p->color = c;
    p->color_ramp = Gradient::two({1, 1, 1, 1}, {1, 1, 1, 0});
    p->texture = dot_;
    p->set_seed(static_cast<uint64_t>(Rng::shared().randi_range(1, 1 << 30)));
    particles_.push_back(p->handle());
    return p;
}

} // namespace pexo
