// The story step and its tables: what set_step and force announce, the objective text's rules and
// clamping, and that the tables hold what the story reads from them.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/quest_manager.h"

using namespace pexo;

namespace {

// Drives a bare QuestManager and its static tables without any scene. The Recorder logs each step
// and text that the changed signal emits, so the first test can compare the order and number of
// announcements with its calls. The other tests read texts, headers and rows directly through
// static functions and tables. The connected lambda captures the Recorder's address, so the
// Recorder must not be copied or moved once listen has run.
struct Recorder {
    std::vector<std::pair<int, std::string>> seen;
    Node owner;
    void listen(QuestManager& q) {
        q.changed.connect(owner.handle(), [this](int s, const std::string& t) { seen.emplace_back(s, t); });
    }
};

Json with_flags(Json flags) {
    return {{"flags", std::move(flags)}};
}

} // namespace

// Of the six calls, four announce: both force(5), set_step(6) and force(2). After step 5,
// set_step(5) and set_step(3) leave the step and the log alone.
TEST(QuestManagerTest, SetStepAnnouncesOnlyForwardMovesAndForceAlwaysAnnounces) {
    QuestManager q;
    Json st = with_flags({{"ch2_trail", true}});
    q.state = &st;
    Recorder r;
    r.listen(q);
    q.force(5);
    q.force(5); // the same step still announces
    q.set_step(5);
    q.set_step(3);
    EXPECT_EQ(q.step, 5);
    q.set_step(6);
    q.force(2); // force may go back
    // This must be an ASSERT, because the lines below index seen up to 3 and would read past its
    // end if an announcement were missing.
    ASSERT_EQ(r.seen.size(), 4u);
    EXPECT_EQ(r.seen[0], (std::pair<int, std::string>{5, std::string(QuestManager::STEPS[5].text)}));
    EXPECT_EQ(r.seen[1].first, 5);
    EXPECT_EQ(r.seen[2],
              (std::pair<int, std::string>{6, "Repariere das Terminal – das kann nur Technik-Pexo"}));
    EXPECT_EQ(r.seen[3].first, 2);
    EXPECT_EQ(q.step, 2);
}

TEST(QuestManagerTest, TextFollowsTheTrailFlagTheReplacementsAndClamps) {
    Json none = Json::object();
    Json trail = with_flags({{"ch2_trail", true}});
    struct Case {
        int step;
        // A reference, so none and trail have to outlive the cases; both are named locals declared
        // before the table.
        const Json& state;
        std::string want;
    };
    const std::vector<Case> cases = {
        {1, none, "Finde mit Technik-Pexo heraus, wohin das Helfer-Gerät verschwunden ist"},
        {1, trail, "Geh mit Technik-Pexo zur Fabrik (Tür rechts)"},
        {17, none, "Gewinne Sport-Pexos Wettrennen: vom Steg hinter dem Fischerschuppen bis zum Wegweiser"},
        {29, none, "Folge der Drohne aufs Dach – über die Leiter am Hafenende"},
        {37, none, "Der Kran läuft wieder – weiter ins Wohnviertel!"},
        {-4, none, "(entfällt seit v0.8.1 – passiert im Intro-Film)"},
        {90, none, "Kapitel 5 geschafft! Pexo City feiert – Bürgermeister Albrecht plant ein Stadtfest"},
        {12, none, "Geh zur Steuerhalle am Ende der Fabrik"},
    };
    // With 68 rows, step -4 reads row 0 and step 90 reads row 67.
    for (const Case& c : cases)
        EXPECT_EQ(QuestManager::text_at(c.step, c.state), c.want) << "step " << c.step;

    // Without a state the instance reads as no flags set.
    QuestManager q;
    q.force(1);
    EXPECT_EQ(q.text(), cases[0].want);
    // Only the state pointer changes here. The step remains 1, yet text() switches to the trail
    // wording, so the text is worked out from the flags at each call.
    q.state = &trail;
    EXPECT_EQ(q.text(), cases[1].want);
}

// Missions are indexed from 0 while headers count from 1: step 67 belongs to mission 20 and shows
// M21. Side stages clamp too, so 7 reads stage 3 and -1 reads the empty stage 0, while an unknown
// id gives an empty text.
TEST(QuestManagerTest, MissionAndHeaderClampToTheTable) {
    EXPECT_EQ(QuestManager::header_at(0), "M1 · Ein kleines Missgeschick");
    EXPECT_EQ(QuestManager::header_at(-1), QuestManager::header_at(0));
    EXPECT_EQ(QuestManager::header_at(67), "M21 · Die Kontrollzentrale");
    EXPECT_EQ(QuestManager::header_at(68), QuestManager::header_at(67));
    EXPECT_EQ(QuestManager::mission_at(50), 13);
    EXPECT_EQ(QuestManager::side_text("corgi", 7), "Erledigt");
    EXPECT_EQ(QuestManager::side_text("corgi", -1), "");
    EXPECT_EQ(QuestManager::side_text("corgi", 1), "Finde Timos Corgi Keks am Hafen");
    EXPECT_EQ(QuestManager::side_text("nobody", 1), "");
}

TEST(QuestManagerTest, TablesAreWhole) {
    // Every mission covers one run of consecutive steps, in order, and every mission has a step.
    ASSERT_EQ(QuestManager::STEPS.size(), 68u);
    ASSERT_EQ(QuestManager::MISSIONS.size(), 21u);
    int last = 0;
    for (const StepRow& row : QuestManager::STEPS) {
        EXPECT_TRUE(row.mission == last || row.mission == last + 1) << row.text;
        EXPECT_FALSE(row.text.empty());
        last = row.mission;
    }
    // No row may jump ahead by more than one, so ending on 20, the last index of 21 missions,
    // proves none was skipped on the way.
    EXPECT_EQ(last, 20);
    const std::vector<std::pair<int, int>> first_steps = {{2, 5}, {13, 50}, {18, 60}, {20, 64}};
    for (auto [mission, step] : first_steps) {
        EXPECT_EQ(QuestManager::STEPS[static_cast<size_t>(step)].mission, mission);
        // The row before must belong to the previous mission, which pins the exact boundary: step
        // 49 is mission 12 and step 50 is mission 13.
        EXPECT_EQ(QuestManager::STEPS[static_cast<size_t>(step - 1)].mission, mission - 1);
    }

    // Quest rows: unique ids, stage 0 empty, stage 3 done, a task and a hand-in text.
    std::set<std::string_view> ids;
    auto check_stages = [](const std::array<std::string_view, 4>& st, std::string_view id) {
        EXPECT_EQ(st[0], "") << id;
        EXPECT_FALSE(st[1].empty()) << id;
        EXPECT_FALSE(st[2].empty()) << id;
        EXPECT_EQ(st[3], "Erledigt") << id;
    };
    ASSERT_EQ(QuestManager::SIDE.size(), 14u);
    for (size_t i = 0; i < QuestManager::SIDE.size(); ++i) {
        const SideRow& row = QuestManager::SIDE[i];
        // insert reports false for a duplicate. The city loop below uses the same set, so an id
        // may not appear in both tables either.
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        check_stages(row.stages, row.id);
        // The first six givers stand where the story puts them; the last eight name their area.
        EXPECT_EQ(row.area.empty(), i < 6) << row.id;
        EXPECT_EQ(row.items[0].empty(), i < 6) << row.id;
    }
    ASSERT_EQ(QuestManager::CITY.size(), 12u);
    for (size_t i = 0; i < QuestManager::CITY.size(); ++i) {
        const CityRow& row = QuestManager::CITY[i];
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        check_stages(row.stages, row.id);
        EXPECT_EQ(row.src, i < 6 ? "resident" : "board") << row.id;
        // Compares two conditions, so it fails both for a board quest with another giver and for a
        // resident quest given by the board.
        EXPECT_EQ(row.giver == "Schwarzes Brett", row.src == "board") << row.id;
    }
    EXPECT_EQ(QuestData::city("c_tools")->outfit, "mechanikerin");
    // Items count from 0, so the fourth marble sits at index 3.
    EXPECT_EQ(QuestData::city("c_marbles")->items[3], "marble4");
    EXPECT_EQ(QuestData::city("c_donate")->gears, 2);
    EXPECT_EQ(QuestManager::CH3_TEXT.size(), 3u);
}
