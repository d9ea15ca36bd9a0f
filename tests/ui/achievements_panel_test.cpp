// The achievements panel as the main menu opens it: what it shows without a save, and when it
// writes the save back.

#include "../scenes/flow_fixture.h"
#include "core/achievements.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "ui/achievements_panel.h"

#include <filesystem>

namespace pexo::test {
namespace {

class AchievementsPanelTest : public FlowTest {
protected:
    AchievementsPanel* open() {
        tree().set_root(std::make_unique<Control>("Root"));
        auto* p = tree().root()->add<AchievementsPanel>();
        p->refresh();
        frame();
        return p;
    }
    static std::string status(AchievementsPanel* p, const char* id) {
        auto* card = p->list()->find_child(id);
        auto* s = card ? dynamic_cast<Label*>(card->find_child("Status")) : nullptr;
        return s ? s->text() : "";
    }
    // When the save file last reached the disk (the writer runs in the background).
    std::filesystem::file_time_type written() {
        services->saves.flush();
        return std::filesystem::last_write_time(services->saves.base_dir + "save.json");
    }
};

TEST_F(AchievementsPanelTest, WithoutASaveShowsAFreshStateAndWritesNothing) {
    services->loc.set_language("de");
    AchievementsPanel* p = open();
    EXPECT_EQ(p->summary()->text(), "0 von 21 freigeschaltet");
    EXPECT_EQ(p->total()->max_value, 21);
    struct Case {
        const char* id;
        const char* shown;
    };
    for (Case c : {Case{"team", "2 / 6"}, Case{"outfit1", "1 / 2"}, Case{"basket", "0 / 30"},
                   Case{"ch1", "Gesperrt"}, Case{"raft", "Gesperrt"}})
        EXPECT_EQ(status(p, c.id), c.shown) << c.id;
    services->saves.flush();
    EXPECT_FALSE(std::filesystem::exists(services->saves.base_dir + "save.json"));
    // Every group has its heading in the fixed order, even with nothing unlocked in it.
    std::vector<std::string> groups;
    for (const auto& c : p->list()->children())
        if (c->name() == "Group") groups.push_back(static_cast<Label*>(c.get())->text());
    EXPECT_EQ(groups, std::vector<std::string>(Achievements::GROUPS.begin(), Achievements::GROUPS.end()));
}

TEST_F(AchievementsPanelTest, WritesTheSaveOnlyWhenAdoptingRecordsSomethingNew) {
    Json d = GameManager::new_state();
    d["flags"]["ch1_done"] = true;
    d["achievements"] = Json::object();
    services->saves.save_game(d);
    const auto before = written();
    AchievementsPanel* p = open();
    EXPECT_EQ(status(p, "ch1"), "Freigeschaltet");
    auto saved = services->saves.load_game();
    ASSERT_TRUE(saved);
    EXPECT_TRUE((*saved)["achievements"].contains("ch1"));
    EXPECT_TRUE((*saved)["achievements"].contains("boss1"));
    // Opened again, everything reached is recorded already: the file stays as it is.
    const auto after_first = written();
    EXPECT_NE(after_first, before);
    p->refresh();
    EXPECT_EQ(written(), after_first);
}

} // namespace
} // namespace pexo::test
