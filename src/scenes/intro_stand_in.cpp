/*
 * Shows a centred name card and counts time until it runs out or a key press ends it early. Both
 * ways meet in _end, which acts once and sends the player to the menu or the game according to the
 * game manager's intro_next.
 */
#include "scenes/intro_stand_in.h"

#include "core/game_manager.h"
#include "core/input_manager.h"
#include "core/load_indicator.h"
#include "core/services.h"
#include "engine/gfx/canvas.h"
#include "engine/tree.h"
#include "engine/ui/center_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {
constexpr int NAME_SIZE = 44;
} // namespace

IntroStandIn::IntroStandIn() : Control("IntroFilm") {
    set_anchors_preset(LayoutPreset::FullRect);
    theme = UITheme::make();
}

void IntroStandIn::ready() {
    auto* center = add<CenterContainer>();
    center->set_anchors_preset(LayoutPreset::FullRect);
    auto* panel = center->add<PanelContainer>();
    auto name = UITheme::label(GameManager::INTRO_SCENE, NAME_SIZE);
    name->auto_translate = false;
    panel->add_child(std::move(name));
    update_layout({{}, viewport_size()});
    if (tree()) LoadIndicator::attach(*tree());
    LoadIndicator::get().finish();
}

void IntroStandIn::process(float dt) {
    Control::process(dt);
    if (finished) return;
    clock += dt;
    InputManager* in = InputManager::get();
    if (in && (in->just("ui_accept") || in->just("jump") || in->just("action"))) skip_film();
    // Can follow a skip in the same step; the finished flag makes the second call harmless.
    if (clock >= LENGTH) _end();
}

void IntroStandIn::skip_film() {
    // Presses in the first 0.3 seconds are ignored, so one carried over from the previous scene
    // does not end the card.
    if (finished || clock < SKIP_AFTER) return;
    _end();
}

void IntroStandIn::_end() {
    if (finished) return;
    finished = true;
    Services* sv = Services::get();
    if (!sv) return;
    std::string dest = sv->game.intro_next;
    // The destination is read first and then reset, so a request for the menu holds for one
    // showing.
    sv->game.intro_next = "game";
    sv->game.goto_scene(dest == "menu" ? GameManager::MENU_SCENE : GameManager::GAME_SCENE);
}

void IntroStandIn::_draw(Canvas& canvas) {
    canvas.draw_rect({{}, get_size()}, UITheme::NIGHT);
}

} // namespace pexo
