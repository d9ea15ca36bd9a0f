/*
 * Draws a night-coloured card with the scene path in its centre and, if told to, finishes the
 * loading badge once the card is laid out.
 */
#include "scenes/placeholder_scene.h"

#include "core/load_indicator.h"
#include "engine/gfx/canvas.h"
#include "engine/ui/center_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {
constexpr int NAME_SIZE = 44;
} // namespace

PlaceholderScene::PlaceholderScene(std::string path, bool ends_loading)
    : Control("Placeholder"), path_(std::move(path)), ends_loading_(ends_loading) {
    set_anchors_preset(LayoutPreset::FullRect);
    theme = UITheme::make();
}

void PlaceholderScene::ready() {
    auto* center = add<CenterContainer>();
    center->set_anchors_preset(LayoutPreset::FullRect);
    auto* panel = center->add<PanelContainer>();
    auto name = UITheme::label(path_, NAME_SIZE);
    // A path, not a German text.
    name->auto_translate = false;
    panel->add_child(std::move(name));
    update_layout({{}, viewport_size()});
    if (tree()) LoadIndicator::attach(*tree());
    // The indicator is attached in either case; with ends_loading false it keeps its current
    // phase, so finishing it is left to whoever comes next.
    if (ends_loading_) LoadIndicator::get().finish();
}

void PlaceholderScene::_draw(Canvas& canvas) {
    canvas.draw_rect({{}, get_size()}, UITheme::NIGHT);
}

} // namespace pexo
