// Every text the game can show in English mode has its English entry: the texts of the code's tables
// (missions, steps, side quests, outfits, party names, prompts), every German-looking literal in the
// game's sources (toasts, hints, labels built in code) and the labels of the level files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/achievements.h"
#include "core/json_read.h"
#include "core/loc.h"
#include "core/party_kinds.h"
#include "core/quest_data.h"
#include "engine/files.h"
#include "game/interaction_system.h"
#include "game/outfits.h"
#include "source_scan.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// Files whose German is not shown through the table: the detector's own word list and the language
// picker's cards, which show both languages at once.
const std::set<std::string> NOT_SHOWN{"loc.h", "loc.cpp", "language_picker.h", "language_picker.cpp"};

// Texts handed straight to what shows them: literals on a line that calls toast, flash_hint or t, the
// constants such calls name, text constants (words with spaces or sentence marks) and the speakers of
// dialogue lines.
std::vector<std::string> shown_literals(const std::string& text) {
    static const std::regex call(R"((toast|flash_hint|Loc::t)\()");
    static const std::regex named(R"((toast|flash_hint|Loc::t)\(([A-Z][A-Z0-9_]*))");
    // A dialogue line's speaker shows in the name tag.
    static const std::regex speaker(R"re((DlgLine\{\s*|\.who = )"([^"]+)")re");
    std::vector<std::string> out;
    std::set<std::string> names;
    for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m)
        names.insert((*m)[2].str());
    for (std::sregex_iterator m(text.begin(), text.end(), speaker), end; m != end; ++m)
        out.push_back((*m)[2].str());
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A named text constant: words, not a path.
        static const std::regex constant(R"re(constexpr [^=]*\b[A-Z][A-Z0-9_]* = "([^"/]*[ .!?][^"/]*)";)re");
        std::smatch c;
        bool shown = std::regex_search(line, call);
        if (!shown && std::regex_search(line, c, constant)) {
            auto first = static_cast<unsigned char>(c[1].str()[0]);
            shown = std::isupper(first) || first >= 0x80;
        }
        for (const auto& n : names) {
            auto at = line.find(" " + n + " = \"");
            if (at == std::string::npos) at = line.find(" " + n + "{\"");
            if (at != std::string::npos) shown = true;
        }
        if (!shown) continue;
        for (auto& l : literals(line))
            out.push_back(l);
    }
    return out;
}

void expect_entries(const Json& en, const std::vector<std::string>& texts, const std::string& where) {
    for (const auto& t : texts)
        if (!t.empty()) EXPECT_TRUE(en.contains(t)) << "no English for \"" << t << "\" (" << where << ")";
}

} // namespace

TEST(ShownTexts, TablesHaveEnglish) {
    Json en = english();
    ASSERT_FALSE(en.empty());
    std::vector<std::string> texts;
    for (auto m : QuestData::MISSIONS)
        texts.emplace_back(m);
    for (const auto& s : QuestData::STEPS)
        texts.emplace_back(s.text);
    for (const auto& s : QuestData::SIDE) {
        texts.emplace_back(s.title);
        texts.emplace_back(s.giver);
        for (auto st : s.stages)
            texts.emplace_back(st);
    }
    for (const auto& s : QuestData::CH3_TEXT)
        texts.emplace_back(s.text);
    for (const auto& c : QuestData::CITY) {
        texts.emplace_back(c.title);
        texts.emplace_back(c.giver);
        for (auto st : c.stages)
            texts.emplace_back(st);
    }
    for (const auto& o : Outfits::LIST) {
        texts.emplace_back(o.name);
        texts.emplace_back(o.how);
    }
    for (const auto& k : PartyKinds::ROWS) {
        texts.emplace_back(k.name);
        texts.emplace_back(k.short_name);
    }
    for (auto p : InteractionSystem::prompt_texts())
        texts.emplace_back(p);
    for (const auto& row : Achievements::LIST()) {
        texts.emplace_back(row.title);
        texts.emplace_back(row.description);
    }
    expect_entries(en, texts, "tables");
}

TEST(ShownTexts, GermanLiteralsInTheGameHaveEnglish) {
    Json en = english();
    ASSERT_FALSE(en.empty());
    size_t seen = 0;
    for (const char* dir : {"src/core", "src/game", "src/ui", "src/scenes", "src/minigames"}) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(source_root() / dir, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            const auto& p = it->path();
            if (!it->is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
            if (NOT_SHOWN.count(p.filename().string())) continue;
            std::vector<std::string> german;
            const std::string text = slurp(p);
            for (const auto& s : literals(text))
                if (Loc::german_text(s)) german.push_back(s);
            for (const auto& s : shown_literals(text))
                if (s.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789") != std::string::npos &&
                    s.find_first_not_of(" .!?:-–·▶✉") != std::string::npos)
                    german.push_back(s);
            seen += german.size();
            expect_entries(en, german, p.filename().string());
        }
    }
    EXPECT_GT(seen, 0u) << "the scan found the sources";
}

TEST(ShownTexts, LevelLabelsHaveEnglish) {
    Json en = english();
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(source_root() / "data", ec)) {
        if (file.path().extension() != ".json") continue;
        auto level = parse_json(slurp(file.path()));
        ASSERT_TRUE(level && level->is_object()) << file.path();
        const Json* ents = json_find(*level, "entities");
        if (!ents || !ents->is_array()) continue;
        std::vector<std::string> labels;
        for (const Json& e : *ents)
            labels.push_back(json_str(e, "label", ""));
        expect_entries(en, labels, file.path().filename().string());
    }
}

TEST(ShownTexts, LiteralScannerJoinsAndSkips) {
    auto got = literals("a(\"Eins \"\n  \"zwei\"); // \"Kommentar\"\nc = '\"'; d(\"x\\\"y\\n\");");
    EXPECT_EQ(got, (std::vector<std::string>{"Eins zwei", "x\"y\n"}));
}
