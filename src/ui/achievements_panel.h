#pragma once
// The main menu's "Erfolge": the 21 achievements by group, each as a card that is unlocked or shows
// its progress, under a summary line and a total bar. Opened outside a running game, it reads the
// save itself; when adopting the save records achievements the file did not hold yet, it writes the
// save again.

#include "core/json_read.h"
#include "ui/screen_panel.h"

namespace pexo {

class Label;
class ScrollContainer;
class TapButton;
class VBoxContainer;

// A rounded bar without a percentage: the background, and the fill for value / max.
class ProgressBar : public Control {
public:
    explicit ProgressBar(Color fill = {1, 1, 1, 1});
    Color fill;
    float max_value = 1, value = 0;
    Vec2 get_minimum_size() const override { return {120, 14}; }

protected:
    void _draw(Canvas& canvas) override;
};

class AchievementsPanel : public ScreenPanel {
public:
    static constexpr Color GOLD{1, 0.82f, 0.4f};
    static constexpr const char* SUMMARY_FORMAT = "%d von %d freigeschaltet";

    AchievementsPanel();

    // The game state shown: the adopted save, or a fresh state when there is none.
    Json state = Json::object();

    void refresh() override;
    void ready() override;

    Label* summary() const { return summary_; }
    ProgressBar* total() const { return total_; }
    VBoxContainer* list() const { return list_; }
    TapButton* close_button() const { return close_; }

private:
    void _card(Control* grid, const struct AchievementRow& row);

    Label* summary_ = nullptr;
    ProgressBar* total_ = nullptr;
    ScrollContainer* scroll_ = nullptr;
    VBoxContainer* list_ = nullptr;
    TapButton* close_ = nullptr;
};

} // namespace pexo
