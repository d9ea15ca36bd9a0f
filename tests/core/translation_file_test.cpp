// Checks on the shipped English table: it is the flat object the game reads, every text the
// services show has an entry, and no translation drops or reorders a placeholder.
#include "core/achievements.h"
#include "core/json_read.h"
#include "engine/files.h"

#include <gtest/gtest.h>

#include <regex>

using namespace pexo;

namespace {

Json english() {
    auto text = Files::read_file(Files::content_path("i18n/en.json"));
    if (!text) return Json();
    return parse_json(*text).value_or(Json());
}

std::vector<std::string> placeholders(const std::string& s) {
    static const std::regex re("%[-0]*[0-9]*(\\.[0-9]+)?[sdif%]");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

} // namespace

TEST(TranslationFile, FlatTextsWithMatchingPlaceholders) {
    Json en = english();
    ASSERT_TRUE(en.is_object());
    for (auto& [de, text] : en.items()) {
        ASSERT_TRUE(text.is_string()) << de;
        EXPECT_FALSE(text.get<std::string>().empty()) << de;
        EXPECT_EQ(placeholders(de), placeholders(text.get<std::string>())) << de;
    }
}

TEST(TranslationFile, EveryAchievementTextHasAnEntry) {
    Json en = english();
    std::vector<std::string> texts{"Erfolg freigeschaltet: %s", "Erfolge freigeschaltet: %s"};
    for (auto g : Achievements::GROUPS)
        texts.emplace_back(g);
    for (const auto& row : Achievements::LIST()) {
        texts.emplace_back(row.title);
        texts.emplace_back(row.description);
    }
    for (const auto& t : texts)
        EXPECT_TRUE(en.contains(t)) << t;
}
