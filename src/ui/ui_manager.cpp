#include "ui/ui_manager.h"

#include <algorithm>

#include "core/loc.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"
#include "game/game.h"
#include "game/quest_manager.h"

namespace pexo {

namespace {
constexpr int HUD_LAYER = 10;
constexpr const char* HUD_FONT = "assets/fonts/LilitaOne-Regular.ttf";
constexpr int HUD_FONT_SIZE = 26;
constexpr float TOAST_TIME = 2.6f;
constexpr float FLASH_TIME = 0.35f;
constexpr float FADE_SPEED = 2.5f;
} // namespace

UIManager::UIManager() : ScreenLayer(HUD_LAYER, "HUD") {}

void UIManager::toast(const std::string& text, bool warn) {
    toast_ = text;
    warn_ = warn;
    toast_t_ = TOAST_TIME;
}

void UIManager::flash_hint(const std::string& text) {
    toast(text);
}

void UIManager::flash_screen(Color c) {
    flash_ = c;
    flash_t_ = FLASH_TIME;
}

void UIManager::fade_out() {
    fading_ = true;
}

void UIManager::refresh_all() {
    Game* g = game.get();
    objective_ = g && g->quest ? g->quest->objective() : "";
}

void UIManager::process(float dt) {
    toast_t_ = std::max(0.0f, toast_t_ - dt);
    flash_t_ = std::max(0.0f, flash_t_ - dt);
    if (fading_) fade_ = std::min(1.0f, fade_ + FADE_SPEED * dt);
}

void UIManager::draw(Canvas& canvas) {
    if (!font_) font_ = Font::get(HUD_FONT, HUD_FONT_SIZE);
    Vec2 view = canvas.view_size();
    Game* g = game.get();
    if (font_ && g) {
        std::string hearts;
        for (int i = 0; i < g->hearts; ++i)
            hearts += "♥ ";
        canvas.draw_string(*font_, {24, 18}, hearts, Color{1.0f, 0.35f, 0.45f});
        if (!objective_.empty())
            canvas.draw_string(*font_, {24, 56}, Loc::t(objective_), Color{1, 1, 1, 0.9f});
        if (toast_t_ > 0.0f && !toast_.empty()) {
            Vec2 size = font_->measure(Loc::t(toast_));
            Color c = warn_ ? Color{1.0f, 0.6f, 0.3f} : Color{1, 1, 1};
            canvas.draw_rect({view.x / 2 - size.x / 2 - 14, view.y - 120, size.x + 28, size.y + 16},
                             Color{0.1f, 0.05f, 0.2f, 0.7f});
            canvas.draw_string(*font_, {view.x / 2 - size.x / 2, view.y - 112}, Loc::t(toast_), c);
        }
    }
    if (flash_t_ > 0.0f)
        canvas.draw_rect({0, 0, view.x, view.y}, flash_.with_alpha(flash_t_ / FLASH_TIME * 0.6f));
    if (fade_ > 0.0f) canvas.draw_rect({0, 0, view.x, view.y}, Color{0, 0, 0, fade_});
}

} // namespace pexo
