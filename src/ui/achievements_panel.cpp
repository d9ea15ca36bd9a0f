/*
 * Shows the achievements as cards in groups, with a summary line and a total bar above them.
 * ready() builds the fixed frame once; refresh() picks the state to show, clears the list and
 * fills it again, so it has to run after ready() for anything to appear. It may also write: a save
 * whose record of achievements lags behind its progress is adopted and saved again.
 */
#include "ui/achievements_panel.h"

#include "core/achievements.h"
#include "core/audio_manager.h"
#include "core/loc.h"
#include "core/services.h"
#include "core/text_format.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

#include <algorithm>

namespace pexo {

namespace {

constexpr Color TOTAL_PINK{1, 0.45f, 0.85f};
constexpr Color CARD_BAR{0.75f, 0.55f, 1.0f};
constexpr Color BAR_BACK{1, 1, 1, 0.12f};
constexpr float BAR_RADIUS = 7;
constexpr Vec2 CLOSE_SIZE{230, 60};
constexpr Vec2 CARD_MIN{500, 96};
constexpr Vec2 ICON_AREA{76, 76};
// In the icon's 76 by 76 area this square ends at 80, so the tick overhangs the lower right corner
// by 4.
constexpr Rect2 CHECK_AT{{46, 46}, {34, 34}};
struct CardLook {
    Color border, fill, title, desc;
};
constexpr CardLook UNLOCKED{
    AchievementsPanel::GOLD, {0.22f, 0.1f, 0.3f, 0.92f}, AchievementsPanel::GOLD, {1, 1, 1, 0.9f}};
constexpr CardLook LOCKED{
    {0.45f, 0.38f, 0.55f}, {0.08f, 0.05f, 0.12f, 0.85f}, {0.78f, 0.74f, 0.84f}, {1, 1, 1, 0.6f}};
constexpr Color LOCKED_ICON{0.32f, 0.3f, 0.38f, 0.75f};
constexpr Color DONE_COL{0.6f, 1, 0.65f};

// The labels ignore the mouse so that pointer input is not caught by them. The parent owns the
// label; the returned pointer is for further set-up only.
Label* text(Node* parent, const std::string& s, int size, Color c, int outline = 0) {
    auto l = UITheme::label(s, size, c, outline);
    l->mouse_filter = Control::MouseFilter::Ignore;
    return static_cast<Label*>(parent->add_child(std::move(l)));
}

std::string icon_path(std::string_view name) {
    std::string p(Achievements::IC);
    // The pattern must contain "%s": without it find() gives npos and replace() throws.
    p.replace(p.find("%s"), 2, name);
    return p;
}

} // namespace

ProgressBar::ProgressBar(Color fill) : Control("ProgressBar"), fill(fill) {
    mouse_filter = MouseFilter::Ignore;
}

void ProgressBar::_draw(Canvas& c) {
    UiStyleBox back;
    back.bg_color = BAR_BACK;
    back.corner_radius = BAR_RADIUS;
    back.draw(c, {{}, get_size()});
    // A maximum of zero counts as no progress, which avoids the division, and values beyond the
    // maximum are held at a full bar.
    const float share = max_value > 0 ? std::clamp(value / max_value, 0.0f, 1.0f) : 0.0f;
    // Needed because of the minimum width below, which would otherwise draw a stub at zero.
    if (share <= 0) return;
    UiStyleBox bar;
    bar.bg_color = fill;
    bar.corner_radius = BAR_RADIUS;
    // The fill is at least as wide as it is high, so its round ends keep their shape: in a bar of
    // 200 by 14 a share of 0.02 would be 4 wide and is drawn 14 wide.
    bar.draw(c, {{}, {std::max(get_size().y, get_size().x * share), get_size().y}});
}

AchievementsPanel::AchievementsPanel() : ScreenPanel("AchievementsPanel") {}

void AchievementsPanel::ready() {
    ScreenPanel::ready();
    add_stylebox_override("panel", UITheme::glass_panel());
    auto* col = add<VBoxContainer>();
    col->add_constant_override("separation", 10);
    // the header
    auto* head = col->add<HBoxContainer>();
    head->add_constant_override("separation", 16);
    Label* title = text(head, "Erfolge", 40, GOLD);
    title->size_flags_horizontal = SIZE_EXPAND_FILL;
    close_ = head->add<TapButton>("Schließen ✕");
    close_->set_name("close");
    close_->custom_minimum_size = CLOSE_SIZE;
    close_->add_font_size_override("font_size", 24);
    close_->focus_mode = FocusMode::All;
    UITheme::hover_apart(*close_);
    close_->pressed.connect(close_->handle(), [this] {
        if (AudioManager* a = AudioManager::get()) a->play("menu");
        // Only announces the wish to close; whoever listens to the signal takes the panel away.
        closed.emit();
    });
    // the summary and the total bar
    auto* sum = col->add<HBoxContainer>();
    sum->add_constant_override("separation", 16);
    summary_ = text(sum, "", 22, {1, 1, 1, 0.85f});
    // refresh() translates the format before filling in the numbers, so the finished text must not
    // be translated again.
    summary_->auto_translate = false;
    summary_->vertical_alignment = VAlign::Center;
    total_ = sum->add<ProgressBar>(TOTAL_PINK);
    total_->size_flags_horizontal = SIZE_EXPAND_FILL;
    total_->size_flags_vertical = SIZE_SHRINK_CENTER;
    // the list
    scroll_ = col->add<ScrollContainer>();
    scroll_->size_flags_vertical = SIZE_EXPAND_FILL;
    list_ = scroll_->add<VBoxContainer>();
    list_->add_constant_override("separation", 8);
    list_->size_flags_horizontal = SIZE_EXPAND_FILL;
}

void AchievementsPanel::refresh() {
    Services* sv = Services::get();
    std::optional<Json> saved = sv ? sv->saves.load_game() : std::nullopt;
    // The save is used only if it is an object without the "completed_only" flag; otherwise the
    // panel shows a new game's state.
    if (saved && saved->is_object() && !json_bool(*saved, "completed_only", false)) {
        const Json* rec = saved->contains("achievements") ? &(*saved)["achievements"] : nullptr;
        // Counted before adopting. A save without a proper record gives -1, which no count can
        // equal, so it is written again. With 3 noted and 5 unlocked after adopting it is saved;
        // with 3 and 3 the file is left alone.
        const int noted = rec && rec->is_object() ? static_cast<int>(rec->size()) : -1;
        // This replaces the running game's state with the save, not just the panel's copy.
        sv->game.adopt(*saved);
        state = sv->game.state;
        // Adopting records what the progress has reached; a file that lacked some gets them now.
        if (Achievements::count_unlocked(state) != noted) sv->game.save();
    } else {
        // Stays local to the panel: neither the running game nor the save is touched on this path.
        state = GameManager::new_state();
        Achievements::sync(state);
    }
    // Before ready() there is no list yet; the state above has been updated all the same.
    if (!list_) return;
    // Freed later, so the old rows are hidden first to keep them out of sight beside the new ones.
    for (const auto& c : list_->children()) {
        if (auto* ctl = dynamic_cast<Control*>(c.get())) ctl->hide();
        c->queue_free();
    }
    const int n = Achievements::count_unlocked(state);
    const int all = static_cast<int>(Achievements::LIST().size());
    summary_->set_text(TextFormat::fill(Loc::t(SUMMARY_FORMAT), {n, all}));
    total_->max_value = static_cast<float>(all);
    total_->value = static_cast<float>(n);
    // GROUPS sets the order of the sections and LIST the order within each. A row needs a group
    // named there to get a card, while the total counts every row.
    for (std::string_view group : Achievements::GROUPS) {
        Label* h = text(list_, std::string(group), 26, GOLD, 4);
        h->set_name("Group");
        auto* grid = list_->add<GridContainer>(2);
        grid->add_constant_override("h_separation", 10);
        grid->add_constant_override("v_separation", 8);
        grid->size_flags_horizontal = SIZE_EXPAND_FILL;
        for (const AchievementRow& row : Achievements::LIST())
            if (row.group == group) _card(grid, row);
    }
    // Each refresh starts again at the top, and the layout is done last, when all cards are in
    // place.
    scroll_->set_scroll({0, 0});
    update_layout_from_top();
}

// Both kinds of card share the frame, icon and texts; an unlocked one ends with a tick and a
// status line, a locked one with a bar and its count.
void AchievementsPanel::_card(Control* grid, const AchievementRow& row) {
    const bool unlocked = Achievements::is_unlocked(state, row.id);
    const Progress pr = Achievements::progress(state, row.id);
    const CardLook& look = unlocked ? UNLOCKED : LOCKED;
    auto* card = grid->add<PanelContainer>();
    // The card carries the achievement's id as its node name, so it can be found by id.
    card->set_name(std::string(row.id));
    card->custom_minimum_size = CARD_MIN;
    card->size_flags_horizontal = SIZE_EXPAND_FILL;
    card->mouse_filter = MouseFilter::Pass;
    card->add_stylebox_override("panel", UITheme::neon_box(16, look.border, look.fill));
    auto* rowbox = card->add<HBoxContainer>();
    rowbox->add_constant_override("separation", 12);
    auto* icon_area = rowbox->add<Control>("IconArea");
    icon_area->custom_minimum_size = ICON_AREA;
    icon_area->size_flags_vertical = SIZE_SHRINK_CENTER;
    icon_area->mouse_filter = MouseFilter::Ignore;
    auto* icon = icon_area->add<TextureRect>();
    icon->texture = Texture::load(std::string(row.icon));
    icon->stretch_mode = TextureRect::Stretch::KeepAspectCentered;
    icon->expand = true;
    icon->set_anchors_preset(LayoutPreset::FullRect);
    if (unlocked) {
        auto* check = icon_area->add<TextureRect>();
        check->set_name("Check");
        check->texture = Texture::load(icon_path("check"));
        check->stretch_mode = TextureRect::Stretch::KeepAspectCentered;
        check->expand = true;
        check->set_rect(CHECK_AT);
    } else {
        // A locked card shows the same picture, only darkened by this tint.
        icon->self_modulate = LOCKED_ICON;
    }
    auto* texts = rowbox->add<VBoxContainer>();
    texts->add_constant_override("separation", 2);
    texts->size_flags_horizontal = SIZE_EXPAND_FILL;
    text(texts, std::string(row.title), 23, look.title, 4);
    Label* desc = text(texts, std::string(row.description), 17, look.desc);
    desc->autowrap = true;
    if (unlocked) {
        text(texts, "Freigeschaltet", 17, DONE_COL)->set_name("Status");
        // An unlocked card needs no bar, so the rest is for locked ones alone.
        return;
    }
    auto* prow = texts->add<HBoxContainer>();
    prow->add_constant_override("separation", 10);
    auto* bar = prow->add<ProgressBar>(CARD_BAR);
    bar->max_value = static_cast<float>(pr.target);
    bar->value = static_cast<float>(pr.value);
    bar->size_flags_horizontal = SIZE_EXPAND_FILL;
    bar->size_flags_vertical = SIZE_SHRINK_CENTER;
    // A goal with several steps shows its count, such as "3 / 10"; a single-step goal has no
    // useful count and reads "Gesperrt".
    Label* status = pr.target > 1
                        ? text(prow, TextFormat::fill("%d / %d", {pr.value, pr.target}), 17, {1, 1, 1, 0.7f})
                        : text(prow, "Gesperrt", 17, {1, 1, 1, 0.7f});
    status->set_name("Status");
    // Only the count is kept from translation; the word for a locked goal still goes through it.
    if (pr.target > 1) status->auto_translate = false;
}

} // namespace pexo
