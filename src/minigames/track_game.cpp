/*
 * Drives a run in equal ticks whatever the frame rate and draws what the track games share.
 * process() reads the keys, then advance() turns frame time into calls of the subclass's _tick(),
 * which may end the round. Each run has to begin with _begin_track(), as it clears the leftover
 * time and the old message. The info pill is refilled from _info() on every advance(), also
 * between rounds.
 */
#include "minigames/track_game.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/style_box.h"
#include "engine/gfx/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "minigames/mg_kit.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {

constexpr Vec2 INFO_AT{30, 16};
constexpr float INFO_RADIUS = 20, INFO_MARGIN_X = 22, INFO_MARGIN_Y = 6;
constexpr int INFO_TEXT = 26, INFO_OUTLINE = 6;

constexpr Vec2 GIVE_UP_MIN{170, 60};
constexpr float GIVE_UP_LEFT = -210, GIVE_UP_RIGHT = -40, GIVE_UP_TOP = 24, GIVE_UP_BOTTOM = 84;

constexpr int FLASH_SIZE = 40;
constexpr Color FLASH_INK{1, 0.95f, 0.5f};
constexpr float FLASH_FADE = 0.25f;

constexpr float BLINK_HALF = 0.08f;
constexpr Color HIT_TINT{1, 0.6f, 0.6f};

// Ticks due are counted with this much slack, so float noise in the frame times never shifts one.
constexpr float TICK_SLACK = 1e-3f;

} // namespace

TrackGame::TrackGame(std::string id) : MinigamePanel(std::move(id)) {}

TrackGame::~TrackGame() = default;

void TrackGame::ready() {
    MinigamePanel::ready();
    theme = UITheme::make();

    auto* pill = add<PanelContainer>();
    pill->set_name("InfoPill");
    auto box = UITheme::glass_panel(INFO_RADIUS);
    box->set_content_margins(INFO_MARGIN_X, INFO_MARGIN_X, INFO_MARGIN_Y, INFO_MARGIN_Y);
    pill->add_stylebox_override("panel", box);
    pill->mouse_filter = MouseFilter::Ignore;
    pill->offset_left = INFO_AT.x;
    pill->offset_top = INFO_AT.y;
    info_ = static_cast<Label*>(pill->add_child(UITheme::label("", INFO_TEXT, {1, 1, 1, 1}, INFO_OUTLINE)));
    info_->mouse_filter = MouseFilter::Ignore;
    // The pill shows filled formats, already translated.
    info_->auto_translate = false;

    give_up_ = add<TapButton>(GIVE_UP);
    give_up_->set_name("GiveUp");
    give_up_->custom_minimum_size = GIVE_UP_MIN;
    UITheme::style_hud_button(*give_up_, false);
    // Keys and pads play the game: the focus never lands on giving up.
    give_up_->focus_mode = FocusMode::None;
    give_up_->anchor_left = give_up_->anchor_right = 1.0f;
    give_up_->offset_left = GIVE_UP_LEFT;
    give_up_->offset_right = GIVE_UP_RIGHT;
    give_up_->offset_top = GIVE_UP_TOP;
    give_up_->offset_bottom = GIVE_UP_BOTTOM;
    give_up_->pressed.connect(give_up_->handle(), [this] { abort(); });
    info_->set_text(_info());
}

void TrackGame::abort() {
    // Does nothing once the round is over, so a late press cannot end it twice.
    if (running()) _end_round(_lost());
}

void TrackGame::_begin_track() {
    acc_ = 0;
    flash.clear();
    flash_t = 0;
    _begin_round();
    if (info_) info_->set_text(_info());
}

void TrackGame::process(float dt) {
    MinigamePanel::process(dt);
    // Read before the ticks, so a press already acts in this frame.
    if (running() && is_visible_in_tree()) _keys();
    advance(dt);
}

void TrackGame::advance(float dt) {
    if (running()) {
        acc_ += std::clamp(dt, 0.0f, MAX_FRAME);
        // A 1/60 s frame owes two ticks; if rounding leaves 1.9999, the slack still yields 2, and
        // the max below catches the tiny negative remainder. At 1/144 s the first frame reaches
        // 0.83 and runs none, the second 1.67 and runs one.
        int due = static_cast<int>(std::floor(acc_ / TICK + TICK_SLACK));
        acc_ = std::max(0.0f, acc_ - static_cast<float>(due) * TICK);
        // _tick() can end the round, so running() is asked before each one and the ticks still due
        // are dropped.
        for (int i = 0; i < due && running(); ++i)
            _tick(TICK);
        if (!running()) acc_ = 0;
    }
    // The message fades by the frame's time, also after the round.
    flash_t = std::max(0.0f, flash_t - dt);
    if (info_) info_->set_text(_info());
}

void TrackGame::_flash(const std::string& shown) {
    flash = shown;
    flash_t = FLASH_TIME;
}

void TrackGame::_sound(const char* name, float variation) {
    if (AudioManager* am = AudioManager::get()) am->play(name, variation);
}

void TrackGame::_draw_far(Canvas& canvas, const std::shared_ptr<Texture>& tex, Vec2 view, float scroll) {
    if (!tex || tex->height() <= 0 || view.y <= 0) return;
    // Keeps the proportions: 1600 x 900 in a 720 px high view becomes 1280 px wide. A negative
    // scroll would move the first copy right and leave a gap at the left edge.
    float w = view.y * static_cast<float>(tex->width()) / static_cast<float>(tex->height());
    if (w <= 0) return;
    // Three copies cover any view up to twice the picture's width; the scroll wraps around them.
    float x0 = -std::fmod(scroll, w);
    for (int i = 0; i < 3; ++i)
        canvas.draw_texture_rect(tex, {{x0 + static_cast<float>(i) * w, 0}, {w, view.y}});
}

bool TrackGame::_far_covers(const std::shared_ptr<Texture>& tex, Rect2& local) const {
    Vec2 view = get_size();
    if (!tex || !tex->opaque() || tex->height() <= 0 || view.y <= 0) return false;
    float w = view.y * static_cast<float>(tex->width()) / static_cast<float>(tex->height());
    // w must match the width in _draw_far(). At the worst scroll nearly one copy lies off the left
    // edge, which leaves two: at 1280 px each they fill a view up to 2560 px wide.
    if (2 * w < view.x) return false;
    local = {{}, view};
    return true;
}

void TrackGame::_draw_flash(Canvas& canvas, Vec2 at) const {
    if (flash_t <= 0 || flash.empty()) return;
    // Full strength until the last 0.25 s, then linear: 0.1 s left gives 0.4.
    float a = std::clamp(flash_t / FLASH_FADE, 0.0f, 1.0f);
    MgKit::text_raw(canvas, at, flash, FLASH_SIZE, FLASH_INK.with_alpha(a), false,
                    MgKit::OUTLINE.with_alpha(a));
}

Color TrackGame::_blink(bool blinking, float t) {
    // Even halves are pink: t = 0.20 falls in half 2 and is tinted, t = 0.10 in half 1 and is not.
    if (blinking && static_cast<int>(std::floor(t / BLINK_HALF)) % 2 == 0) return HIT_TINT;
    return {1, 1, 1, 1};
}

} // namespace pexo
