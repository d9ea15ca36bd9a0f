/*
 * Checks which language the game ends up in, how a text is looked up, what the audit log records,
 * and what a scan of the node tree adds to that log. All but the broken-table test go through Rig,
 * which writes a small table, stores the chosen language and only then builds the Loc from both.
 * Lookups are static calls answered by a living Loc, so a test must keep its rig in scope while it
 * translates.
 */
#include "core/loc.h"

#include "core/save_manager.h"
#include "core_test_util.h"
#include "engine/tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/translation.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pexo;
using pexo::test::TempDir;

namespace {

// Member order matters: the manager needs the folder's path, and the Loc needs the manager.
// Destruction runs the other way, so the folder is still there while the other two shut down.
struct Rig {
    TempDir dir;
    SaveManager saves{dir.path};
    std::unique_ptr<Loc> loc;

    explicit Rig(std::string system = "de", bool audit = false, std::string language = "") {
        // The number under "Zahl" is there on purpose: a lookup must treat a non-text entry like a
        // missing one.
        dir.write("en.json", R"({"Weiter":"Next","Punkte: %d":"Points: %d","Zahl":7})");
        // An empty language leaves the setting alone, so the Loc has to go by the system language.
        if (!language.empty()) saves.settings["language"] = language;
        Loc::Options o;
        o.en_file = dir.file("en.json");
        o.system_language = system;
        // An empty path switches the audit off.
        o.audit_out = audit ? dir.file("audit.tsv") : "";
        loc = std::make_unique<Loc>(saves, o);
    }
    std::string log() const { return dir.read("audit.tsv"); }
};

} // namespace

TEST(Language, CurrentTable) {
    struct Case {
        const char* system;
        const char* chosen;
        bool audit;
        const char* current;
    };
    // A known stored code beats the system language. An empty or unknown one falls back to it,
    // where "en" gives English and the other systems tried give German: "fr" with "xx" ends at
    // "de". The last row has German twice and still expects "en", because the audit is on.
    const Case cases[] = {
        {"en", "", false, "en"},   {"fr", "", false, "de"},   {"de", "", false, "de"},
        {"en", "de", false, "de"}, {"de", "en", false, "en"}, {"en", "xx", false, "en"},
        {"fr", "xx", false, "de"}, {"de", "de", true, "en"},
    };
    for (const auto& c : cases) {
        Rig rig(c.system, c.audit, c.chosen);
        EXPECT_EQ(rig.loc->current(), c.current) << c.system << "/" << c.chosen << "/" << c.audit;
        EXPECT_EQ(rig.loc->active(), c.current);
        // Only an empty setting asks for a choice. The unknown "xx" does not, although it is
        // passed over when the language is picked.
        EXPECT_EQ(rig.loc->needs_choice(), std::string(c.chosen).empty());
    }
}

TEST(Language, TranslateFollowsTheActiveLanguage) {
    Rig rig("de");
    EXPECT_EQ(Loc::t("Weiter"), "Weiter");
    rig.loc->set_language("en");
    EXPECT_EQ(Loc::t("Weiter"), "Next");
    EXPECT_EQ(Loc::t("Punkte: %d"), "Points: %d");
    EXPECT_EQ(Loc::t("Ohne Eintrag"), "Ohne Eintrag");
    EXPECT_EQ(Loc::t("Zahl"), "Zahl") << "a non-text entry is no translation";
    EXPECT_EQ(Translation::tr("Weiter"), "Next") << "controls translate through the same table";
    // Without a Loc there is no table, so the lookup hands back its German key.
    rig.loc.reset();
    EXPECT_EQ(Loc::t("Weiter"), "Weiter");
}

TEST(Language, SetLanguageStoresSignalsAndIgnoresUnknownCodes) {
    Rig rig("de");
    std::vector<std::string> got;
    auto conn = rig.loc->language_changed.connect({}, [&](const std::string& c) { got.push_back(c); });
    // The table covers only "en", and German needs none, so "fr" must neither signal nor write a
    // file.
    rig.loc->set_language("fr");
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(rig.dir.has("settings.json"));
    rig.loc->set_language("en");
    EXPECT_EQ(got, std::vector<std::string>{"en"});
    // The setting is written in the background. Without this wait the second manager could read
    // the folder before the file is there.
    rig.saves.flush();
    SaveManager fresh(rig.dir.path);
    fresh.load_settings();
    EXPECT_EQ(fresh.settings["language"], "en");
    EXPECT_FALSE(rig.loc->needs_choice());
}

TEST(Language, BrokenTableLeavesTheGameGerman) {
    TempDir dir;
    // This is valid JSON but a list, not an object. The table stays empty, and each lookup returns
    // its key although English is stored.
    dir.write("en.json", R"(["Weiter","Next"])");
    SaveManager saves(dir.path);
    saves.settings["language"] = "en";
    Loc loc(saves, {dir.file("en.json"), "", "en"});
    EXPECT_EQ(loc.table_size(), 0u);
    EXPECT_EQ(Loc::t("Weiter"), "Weiter");
}

TEST(Language, LooksGermanTable) {
    // Listed words count only whole and in the listed case: "Weiter" matches, "weiter" and
    // "Weiterleitung" do not. Digits and underscores belong to a word, so "zu2" is not "zu", while
    // punctuation ends one.
    const std::pair<const char*, bool> cases[] = {
        {"Schließe Kapitel 1 ab.", true},
        {"Öffnen", true},
        {"Tippen to start", true},
        {"Weiter", true},
        {"Weiter!", true},
        {"(Weiter)", true},
        {"Weiterleitung", false},
        {"weiter", false},
        {"Und", false},
        {"Tom und Jerry", true},
        {"Next", false},
        {"Points: %d", false},
        {"du_bist", false},
        {"zu2", false},
        // Words glued to punctuation outside ASCII still count.
        {"„und“", true},
        {"Weiter…", true},
        {"Zeit–Ziel", true},
        {"«Treffer»", true},
        {"Zeitlupe…", false},
        {"", false},
    };
    Rig rig("de", true);
    for (auto [text, german] : cases)
        EXPECT_EQ(rig.loc->looks_german(text), german) << text;
    // With the audit off the answer is false even for a text with "ß".
    Rig off("de", false);
    EXPECT_FALSE(off.loc->looks_german("Schließe"));
}

TEST(Language, AuditLogFile) {
    Rig rig("de", true);
    rig.loc->record("ui", "Zurück zum Menü", "Back@Panel");
    rig.loc->record("ui", "Zurück zum Menü", "Other@Panel"); // same kind and text: once
    rig.loc->record("ui", "Settings", "Title@Panel");        // looks English: not logged
    rig.loc->record("dialog", "Hello there", "Pexo");        // dialogue lines always
    rig.loc->record("choice", "Ja", "");
    // The line break must come out as a backslash and an "n", or one record would fill two rows of
    // the file.
    rig.loc->record("film", "Zeile eins\nkomm mit", "Erzählerin");
    rig.loc->record("cutscene", "   ", "Pexo"); // blank: nothing
    EXPECT_EQ(Loc::t("Weiter"), "Next");        // translated: nothing
    // A lookup that finds no entry logs itself under the kind "loc_t" with an empty context, but
    // only if the text looks German.
    EXPECT_EQ(Loc::t("Nicht übersetzt"), "Nicht übersetzt");
    EXPECT_EQ(Loc::t("Untranslated"), "Untranslated");
    EXPECT_EQ(rig.log(), "# kind\tgerman\tcontext\ttext\n"
                         "ui\t1\tBack@Panel\tZurück zum Menü\n"
                         "dialog\t0\tPexo\tHello there\n"
                         "choice\t0\t\tJa\n"
                         "film\t1\tErzählerin\tZeile eins\\nkomm mit\n"
                         "loc_t\t1\t\tNicht übersetzt\n");
}

TEST(Language, AuditForcesEnglishEvenWhenGermanIsChosen) {
    Rig rig("de", true, "de");
    // Asking for German again changes nothing: under the audit the stored setting reads "en" as
    // well, not just the active language.
    rig.loc->set_language("de");
    EXPECT_EQ(rig.loc->active(), "en");
    EXPECT_EQ(rig.saves.settings["language"], "en");
}

TEST(Language, AuditScanLogsVisibleTextsOnce) {
    Rig rig("de", true);
    Tree tree;
    auto* panel = tree.root()->add_child(std::make_unique<Node>("Panel"));
    panel->add_child(std::make_unique<Button>("Zurück"))->set_name("Back");
    panel->add_child(std::make_unique<Label>("Weiter"))->set_name("Next"); // shows its translation
    panel->add_child(std::make_unique<Label>("Alle Münzen"))->set_name("Coins");
    // A control built by a screen is named after the screen, not its container.
    auto* screen = tree.root()->add_child(std::make_unique<Node>("Settings"));
    auto* box = screen->add_child(std::make_unique<Node>("Box"));
    auto* quit = box->add_child(std::make_unique<Button>("Schließen"));
    quit->set_name("Close");
    // The owner decides the name after the "@", so the row reads "Close@Settings" and not
    // "Close@Box".
    quit->owner = screen->handle();
    auto* hidden = tree.root()->add_child(std::make_unique<Node>("Hidden"));
    hidden->visible = false;
    hidden->add_child(std::make_unique<Label>("Versteckt und still"))->set_name("Secret");
    rig.loc->start_scan(tree);
    // 120 frames of 0.05 s make 6 seconds of tree time, long enough for a repeated scan to show up
    // as a second row.
    for (int i = 0; i < 120; ++i) {
        tree.frame(0.05f);
        tree.end_of_frame();
    }
    std::string log = rig.log();
    EXPECT_NE(log.find("ui\t1\tBack@Panel\tZurück\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ui\t1\tCoins@Panel\tAlle Münzen\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ui\t1\tClose@Settings\tSchließen\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Next@"), std::string::npos) << log;
    EXPECT_EQ(log.find("loc_t"), std::string::npos) << "what controls show is the scan's: " << log;
    EXPECT_EQ(log.find("Secret@"), std::string::npos) << "hidden with its parent: " << log;
    // The first and the last match are at the same place only if there is exactly one.
    EXPECT_EQ(log.find("ui\t1\tBack"), log.rfind("ui\t1\tBack"))
        << "logged once however long it stays: " << log;
}
