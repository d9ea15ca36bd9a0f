#include "ui/boot.h"

#include "core/game_manager.h"
#include "core/input_manager.h"
#include "core/loc.h"
#include "core/services.h"
#include "engine/gfx/blur.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/screen_layer.h"
#include "engine/gfx/texture.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/video/video_player.h"
#include "ui/language_picker.h"
#include "ui/ui_theme.h"

#include <algorithm>

namespace pexo {

namespace {

constexpr int BOOT_LAYER = 1;
constexpr int PICKER_LAYER = 5;
constexpr float DEFAULT_ASPECT = 16.0f / 9.0f;

// The hint's box, measured from the bottom-right corner.
constexpr float HINT_LEFT = 300, HINT_RIGHT = 20, HINT_TOP = 44, HINT_BOTTOM = 14;
constexpr int HINT_SIZE = 18;
constexpr Color HINT_COLOR{1, 1, 1, 0.45f};

constexpr Color BLACK{0, 0, 0, 1};

// The video's own picture, blurred and dimmed, filling the window behind it.
class CoverCopy : public Control {
public:
    explicit CoverCopy(VideoPlayer* video) : Control("Cover"), video_(video) {
        mouse_filter = MouseFilter::Ignore;
    }

protected:
    void _draw(Canvas& c) override {
        auto tex = video_ ? video_->texture() : nullptr;
        if (!tex) return;
        // A film of the window's own shape hides its cover completely: no blur then.
        Vec2 view = Control::viewport_size();
        Rect2 shown(video_->position, video_->size);
        bool hidden = video_->visible && video_->draw_modulate().a >= 1.0f && shown.pos.x <= 0.5f &&
                      shown.pos.y <= 0.5f && shown.end().x >= view.x - 0.5f && shown.end().y >= view.y - 0.5f;
        if (hidden) return;
        blur_.draw(c, tex, {{}, get_size()});
    }

private:
    VideoPlayer* video_;
    Blur blur_;
};

ColorRect* full_black(Node* parent, const char* name) {
    auto* r = parent->add<ColorRect>(BLACK);
    r->set_name(name);
    r->set_anchors_preset(Control::LayoutPreset::FullRect);
    r->mouse_filter = Control::MouseFilter::Ignore;
    return r;
}

} // namespace

Boot::Boot(std::string video_path) : Node("Boot"), video_path_(std::move(video_path)) {}

Boot::~Boot() = default;

void Boot::ready() {
    // The screen layer and its elements, bottom to top.
    layer_ = add<ScreenLayer>(BOOT_LAYER, "BootLayer");
    full_black(layer_, "Backdrop");
    clip_ = layer_->add<Control>("Clip");
    clip_->set_anchors_preset(Control::LayoutPreset::FullRect);
    clip_->clip_contents = true;
    clip_->mouse_filter = Control::MouseFilter::Ignore;
    video_ = clip_->add<VideoPlayer>("Video");
    cover_ = clip_->add<CoverCopy>(video_);
    // The cover copy goes under the video.
    clip_->move_child(cover_, 0);
    video_->set_bus("Master");
    video_->open(video_path_);
    video_->finished.connect(handle(), [this] { _leave(); });

    // The skip hint, faded in later.
    auto hint = UITheme::label(HINT_TEXT, HINT_SIZE, HINT_COLOR, 0);
    hint->set_name("Hint");
    hint->horizontal_alignment = HAlign::Right;
    hint->vertical_alignment = VAlign::Center;
    hint->mouse_filter = Control::MouseFilter::Ignore;
    hint->anchor_left = hint->anchor_right = hint->anchor_top = hint->anchor_bottom = 1;
    hint->offset_left = -HINT_LEFT;
    hint->offset_right = -HINT_RIGHT;
    hint->offset_top = -HINT_TOP;
    hint->offset_bottom = -HINT_BOTTOM;
    hint->modulate.a = 0.0f;
    hint_ = static_cast<Label*>(layer_->add_child(std::move(hint)));
    fade_ = full_black(layer_, "Fade");

    // Play, take the length, lay out and fade in from black.
    video_->play();
    if (video_->length() > 0.0) max_len = static_cast<float>(video_->length()) + LENGTH_MARGIN;
    _layout();
    Tween& in = fade_->create_tween();
    in.tween_opacity(fade_, 0.0f, FADE);
    fade_in_ = in.handle();

    InputManager* im = InputManager::get();
    _listen(im ? im->input() : Input::get());

    // The language picker's pictures, read while the logo plays.
    if (Loc* loc = Loc::get(); loc && loc->needs_choice())
        picker_pictures_ = std::make_unique<PictureReadAhead>(LanguagePicker::pictures());
}

void Boot::_listen(Input& input) {
    Handle<Node> me = handle();
    input.touch.connect(me, [this](const TouchEvent& e) {
        if (e.phase == TouchPhase::down) press();
    });
    input.mouse.connect(me, [this](const MouseEvent& e) {
        if (e.kind == MouseKind::down) press();
    });
    input.key.connect(me, [this](const KeyEvent& e) {
        if (e.down && !e.repeat) press();
    });
    input.pad_button.connect(me, [this](int) { press(); });
}

void Boot::process(float dt) {
    // Laid out again whenever the window or the picture changes.
    _layout();
    // The clock, the hint and the end of the film.
    t += dt;
    if (!hint_shown_ && !done && t >= HINT_DELAY) {
        hint_shown_ = true;
        hint_->create_tween().tween_opacity(hint_, 1.0f, HINT_FADE);
    }
    if (t > max_len) _leave();
    // The picker's pictures go to the GL on a light frame of the logo, not on the picker's first.
    if (picker_pictures_ && picker_pictures_->ready()) _adopt_picker_pictures();
}

void Boot::_adopt_picker_pictures() {
    if (!picker_pictures_) return;
    picker_pictures_->adopt();
    picker_pictures_.reset();
}

void Boot::press() {
    // Too early a press is taken for an accident.
    if (t < HINT_DELAY) return;
    _leave();
}

void Boot::_layout() {
    const Vec2 view = Control::viewport_size();
    const Vec2 pic = video_->picture_size();
    if (view == laid_view_ && pic == laid_pic_) return;
    laid_view_ = view;
    laid_pic_ = pic;
    const float aspect = pic.y > 0 ? pic.x / pic.y : DEFAULT_ASPECT;
    // Contained: full width unless that makes it taller than the window.
    Vec2 fit{view.x, view.x / aspect};
    if (fit.y > view.y) fit = {view.y * aspect, view.y};
    video_->size = fit;
    video_->position = (view - fit) * 0.5f;
    // Covering: full width unless that leaves it shorter than the window; then a little larger.
    Vec2 cover{view.x, view.x / aspect};
    if (cover.y < view.y) cover = {view.y * aspect, view.y};
    cover = cover * COVER_ENLARGE;
    cover_->set_rect({(view - cover) * 0.5f, cover});
}

void Boot::_leave() {
    // Only once.
    if (done) return;
    done = true;
    start(_leave_run());
}

Task Boot::_leave_run() {
    if (Tween* in = fade_in_.get()) in->kill();
    Tween& out = fade_->create_tween();
    out.tween_opacity(fade_, 1.0f, FADE);
    VideoPlayer* v = video_;
    out.parallel().tween_method<float>([v](float db) { v->set_volume_db(db); }, v->volume_db(),
                                       LEAVE_VOLUME_DB, FADE);
    co_await out;
    video_->stop();
    Loc* loc = Loc::get();
    if (loc && loc->needs_choice()) {
        _adopt_picker_pictures();
        auto* layer = add<ScreenLayer>(PICKER_LAYER, "PickerLayer");
        picker_ = layer->add<LanguagePicker>();
        co_await picker_->chosen;
    }
    if (Services* s = Services::get())
        s->game.goto_scene(GameManager::MENU_SCENE);
    else
        log_error("boot: no services to lead to %s", GameManager::MENU_SCENE);
}

} // namespace pexo
