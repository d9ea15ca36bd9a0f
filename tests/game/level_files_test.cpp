// Checks every level file the game ships: the builder reads it without repairs and the records hold
// what the game relies on (warps that lead somewhere, unique pickups, rising checkpoints, labels with
// English entries, spawns the story and the developer jumps name).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "core/json_read.h"
#include "engine/files.h"
#include "engine/log.h"
#include "game/level_builder.h"

using namespace pexo;

namespace {

// Entry points named from code: new game, fast travel, developer jumps, the story.
const std::vector<std::pair<std::string, std::string>> NAMED_SPAWNS = {
    {"workshop", "start"},
    {"factory", "from_workshop"},
    {"boss", "start"},
};
// Ids of these kinds share one namespace across every level file, so a coin in one area may not
// reuse the id of a gear in another.
const std::set<std::string> PICKUP_KINDS = {"coin", "gear", "secret"};
const std::set<std::string> LABELLED_KINDS = {"warp", "shop"};

// The environment variable wins over the source directory compiled in; both the level files and
// the English texts are looked up below the result, so one setting moves them together.
std::string repo() {
    const char* dir = std::getenv("PEXO_CONTENT_DIR");
    return dir ? dir : PEXO_SOURCE_DIR;
}

struct Level {
    std::string area;
    LevelBuilder b;
};

// The error count is reset before each file, so a repair is charged to the level that needed it. A
// level that fails these checks is still added, and the later checks run on it too.
std::vector<Level> load_all() {
    std::vector<Level> out;
    for (const std::string& name : Files::list_dir(repo() + "/data")) {
        // Six characters are the shortest useful name: "a.json" passes and ".json" is skipped. The
        // length test comes first because size() - 5 would wrap around on a shorter name.
        if (name.size() < 6 || name.substr(name.size() - 5) != ".json") continue;
        Level l;
        l.area = name.substr(0, name.size() - 5);
        reset_error_count();
        EXPECT_TRUE(l.b.load_level(repo() + "/data/" + name)) << name;
        EXPECT_EQ(error_count(), 0) << name << " needed repairs";
        out.push_back(std::move(l));
    }
    std::sort(out.begin(), out.end(), [](const Level& a, const Level& b) { return a.area < b.area; });
    return out;
}

// Ids may be written as text or as whole numbers, and 7 and "7" come out the same, so the two
// spellings also collide as duplicates. Anything else, such as 1.5 or no id, takes the fallback.
std::string id_text(const Json& e) {
    const Json* id = json_find(e, "id");
    if (!id) return "";
    if (id->is_string()) return id->get<std::string>();
    if (id->is_number_integer()) return std::to_string(id->get<long long>());
    return "";
}

std::set<std::string> spawns_of(const Level& l) {
    std::set<std::string> s;
    for (const Json& e : l.b.data["entities"])
        if (json_str(e, "kind", "") == "spawn") s.insert(id_text(e));
    return s;
}

} // namespace

// The spawns of all levels are gathered before any level is checked, because a warp can lead to a
// level that sorts after its own.
TEST(LevelFiles, EveryLevelHoldsTogether) {
    std::vector<Level> levels = load_all();
    ASSERT_FALSE(levels.empty());
    std::map<std::string, std::set<std::string>> spawns;
    for (const Level& l : levels)
        spawns[l.area] = spawns_of(l);

    std::optional<Json> en;
    if (auto text = Files::read_file(repo() + "/i18n/en.json")) en = parse_json(*text);
    ASSERT_TRUE(en && en->is_object()) << "i18n/en.json";

    // Declared outside the level loop so that duplicates are caught across files as well as within
    // one.
    std::map<std::string, std::string> pickup_owner;
    for (const Level& l : levels) {
        SCOPED_TRACE(l.area);
        const Json& d = l.b.data;
        EXPECT_TRUE(json_find(d, "theme") && d["theme"].is_string());
        EXPECT_FALSE(spawns[l.area].empty()) << "no spawn";
        const Json& ents = d["entities"];
        ASSERT_TRUE(ents.is_array());
        if (!ents.empty()) {
            EXPECT_EQ(json_str(ents[0], "kind", ""), "spawn") << "the first entity is a spawn";
        }

        // Starts again for each level. Ids must be above 0 and strictly rising but may leave gaps:
        // 1, 2, 4 passes, while 1, 3, 3 fails at the third.
        int last_checkpoint = 0;
        for (const Json& e : ents) {
            std::string kind = json_str(e, "kind", "");
            SCOPED_TRACE(kind + " " + id_text(e));
            ASSERT_FALSE(kind.empty());
            const Json* pos = json_find(e, "pos");
            // The order matters: the type and size are known before the two elements are read. A
            // failed ASSERT ends the whole test, since the lines below could not read the
            // position.
            ASSERT_TRUE(pos && pos->is_array() && pos->size() == 2 && (*pos)[0].is_number() &&
                        (*pos)[1].is_number());
            double x = (*pos)[0].get<double>(), y = (*pos)[1].get<double>();
            // Cells are 64 px and both edges count as inside: a level of 40 x 8 cells allows x
            // from 0 to 2560 and y from 0 to 512.
            EXPECT_TRUE(x >= 0 && x <= l.b.w * 64.0 && y >= 0 && y <= l.b.h * 64.0) << "outside the level";

            if (kind == "warp") {
                std::string to = json_str(e, "to", "");
                // Must come before the lookup below, as indexing the map with an unknown name
                // would insert an empty entry for it.
                ASSERT_TRUE(spawns.count(to)) << "warp to a missing level " << to;
                EXPECT_TRUE(spawns[to].count(json_str(e, "spawn", ""))) << "warp to a missing spawn";
            }
            if (LABELLED_KINDS.count(kind)) {
                std::string label = json_str(e, "label", "");
                EXPECT_FALSE(label.empty()) << "no label";
                EXPECT_TRUE(json_find(*en, label)) << "no English for " << label;
            }
            if (PICKUP_KINDS.count(kind)) {
                std::string id = id_text(e);
                EXPECT_FALSE(id.empty());
                // emplace leaves an existing entry alone, so on a duplicate the iterator points at
                // the level that claimed the id first, which the message names.
                auto [it, fresh] = pickup_owner.emplace(id, l.area);
                EXPECT_TRUE(fresh) << "pickup id " << id << " also in " << it->second;
            }
            if (kind == "checkpoint") {
                // A missing id and one that is no exact integer both end as nullopt, so one ASSERT
                // covers both before the value is read.
                std::optional<int> id = json_find(e, "id") ? json_exact_int(e["id"]) : std::nullopt;
                ASSERT_TRUE(id.has_value()) << "checkpoint id is no integer";
                EXPECT_GT(*id, last_checkpoint) << "checkpoint ids rise along the route";
                last_checkpoint = *id;
            }
        }
    }
    for (const auto& [area, spawn] : NAMED_SPAWNS) {
        ASSERT_TRUE(spawns.count(area)) << "missing level " << area;
        EXPECT_TRUE(spawns[area].count(spawn)) << area << " lacks spawn " << spawn;
    }
}
