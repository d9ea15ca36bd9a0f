// The committed content against its manifest: every listed asset exists, was built from the sources
// as they are now, and every fixed asset path in the code is one the pipeline makes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content_files.h"
#include "core/audio_manager.h"
#include "core/loc.h"
#include "core/party_kinds.h"
#include "game/interactable.h"
#include "game/level_builder.h"
#include "ui/intro_film.h"

namespace fs = std::filesystem;
using content::read_file;

namespace {

// Writes two lower-case digits per byte, high half first, so the byte 0x2f becomes "2f". The
// result is compared with the manifest's hash as plain text, so the case of the digits matters.
std::string hex(const unsigned char* d, unsigned n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (unsigned i = 0; i < n; ++i) {
        s += digits[d[i] >> 4];
        s += digits[d[i] & 15];
    }
    return s;
}

// SHA-256 of the listed files' contents, read in order; empty when one is missing.
std::string sources_hash(const fs::path& root, const std::vector<std::string>& sources) {
    // One digest runs over the contents of all files in turn. Names are not fed in, so moving a
    // file to another place in the list changes the hash, while its name alone does not.
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    bool ok = true;
    for (const auto& s : sources) {
        std::string data;
        if (!read_file(root / s, data)) {
            ok = false;
            // Leaves the loop instead of returning, so that the context is still finished and
            // freed below.
            break;
        }
        EVP_DigestUpdate(ctx, data.data(), data.size());
    }
    // The buffer has room for the largest digest OpenSSL makes; n receives the real length, 32
    // bytes for SHA-256, which hex turns into 64 characters.
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    EVP_DigestFinal_ex(ctx, md, &n);
    EVP_MD_CTX_free(ctx);
    // After a missing file the partial digest is dropped. An empty string can't be mistaken for a
    // hash, because even an empty source list gives 64 digits.
    return ok ? hex(md, n) : std::string();
}

// One row of the manifest, holding the output path, the sources in hashing order and the hash
// recorded for them.
struct Entry {
    std::string path;
    std::vector<std::string> sources;
    std::string hash;
};

// Loads the manifest into entries. gtest makes a new fixture for each test, so the file is read
// afresh every time and no test sees another's changes. A failed ASSERT in SetUp keeps the test
// body from running.
class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = content::root();
        std::string text;
        ASSERT_TRUE(read_file(root / "tools/content/manifest.json", text)) << "no manifest under " << root;
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // line turns into a readable failure.
        auto j = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "manifest.json does not parse";
        ASSERT_TRUE(j.contains("assets") && j["assets"].is_array());
        for (const auto& e : j["assets"]) {
            Entry en;
            // An absent path or hash becomes an empty string and is caught later: an empty path
            // lacks the "assets/" prefix, and an empty hash equals no digest.
            en.path = e.value("path", "");
            en.hash = e.value("hash", "");
            // A row without a source array keeps an empty list, which
            // NoSourceChangedSinceItsOutputWasBuilt rejects.
            if (e.contains("sources") && e["sources"].is_array())
                for (const auto& s : e["sources"])
                    if (s.is_string()) en.sources.push_back(s.get<std::string>());
            entries.push_back(en);
        }
    }

    // Exact comparison of the whole path, including case, folder and extension.
    bool listed(const std::string& path) const {
        for (const auto& e : entries)
            if (e.path == path) return true;
        return false;
    }

    // compare cuts each path to the prefix's length, so a path shorter than the prefix doesn't
    // match. An empty prefix would match every entry.
    bool listed_under(const std::string& prefix) const {
        for (const auto& e : entries)
            if (e.path.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }

    fs::path root;
    std::vector<Entry> entries;
};

TEST_F(ManifestTest, EveryListedAssetExistsOnceUnderAssets) {
    // Without this an empty manifest would pass, since the loop would have nothing to check.
    ASSERT_FALSE(entries.empty());
    std::set<std::string> seen;
    for (const auto& e : entries) {
        // rfind from position 0 can match only at the very start, so this is a starts-with check.
        EXPECT_EQ(e.path.rfind("assets/", 0), 0u) << e.path;
        EXPECT_TRUE(seen.insert(e.path).second) << "listed twice: " << e.path;
        // The error_code overloads don't throw for a missing file. file_size then returns the
        // largest value of its type, which is above 0, so a missing file is reported as missing
        // and not also as empty.
        std::error_code ec;
        EXPECT_TRUE(fs::is_regular_file(root / e.path, ec)) << "missing: " << e.path;
        EXPECT_GT(fs::file_size(root / e.path, ec), 0u) << "empty: " << e.path;
    }
}

TEST_F(ManifestTest, NoSourceChangedSinceItsOutputWasBuilt) {
    // Outputs share their sources, so each distinct source list is hashed once.
    std::map<std::vector<std::string>, std::string> cache;
    for (const auto& e : entries) {
        // An empty list must be stopped here, because hashing no bytes still gives a valid-looking
        // digest.
        ASSERT_FALSE(e.sources.empty()) << e.path;
        auto it = cache.find(e.sources);
        // The key is the whole list in its order, as the hash depends on that order too. Two
        // entries share a result only when their lists are identical.
        if (it == cache.end()) it = cache.emplace(e.sources, sources_hash(root, e.sources)).first;
        // A missing source ends the test, while a differing hash below lets the loop go on and
        // name every outdated output.
        ASSERT_FALSE(it->second.empty()) << "a source of " << e.path << " is missing";
        EXPECT_EQ(it->second, e.hash)
            << e.path << " is older than its sources: run bash tools/content/build.sh";
    }
}

// A literal with an extension must be a listed file; a name prefix that code completes (no extension)
// must begin at least one. Folder prefixes ending in "/" and patterns ("%s", "<kind>") are completed from
// tables; the families below expand those.
TEST_F(ManifestTest, FixedAssetPathsInCodeAreListed) {
    // Group 1 is the path without its quotes. The class excludes quotes and backslashes, so a
    // literal with an escape in it doesn't match.
    const std::regex literal("\"(assets/[^\"\\\\]*)\"");
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root / "src", ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const auto ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text;
        if (!read_file(it->path(), text)) continue;
        // The match iterator points into text, which therefore has to stay unchanged during the
        // loop. The default-made end marks the finish.
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
            const std::string p = (*m)[1].str();
            // back() is valid here, since every match holds at least "assets/".
            if (p.find_first_of("%<{*") != std::string::npos || p.back() == '/') continue;
            if (p.rfind("assets/shaders/", 0) == 0) continue; // shader files are code, not built content
            const auto slash = p.find_last_of('/');
            // The search for a dot starts at the last slash, so a dot in a folder name doesn't
            // count: "assets/v1.2/icon" has no extension, "assets/v1/icon.png" has one.
            const bool has_ext = p.find('.', slash) != std::string::npos;
            if (has_ext)
                EXPECT_TRUE(listed(p)) << p << " (in " << it->path().string() << ") is not in the manifest";
            else
                EXPECT_TRUE(listed_under(p))
                    << "nothing in the manifest begins with " << p << " (in " << it->path().string() << ")";
        }
    }
}

// The range constructor makes each string explicitly from its string_view, a conversion that C++
// doesn't do implicitly.
std::vector<std::string> ids(std::initializer_list<std::string_view> list) {
    return {list.begin(), list.end()};
}

// Keeps the table's row order, which the caller relies on when it skips the first row.
// emplace_back lets field return anything a string can be built from.
template <class Table, class Field> std::vector<std::string> column(const Table& table, Field field) {
    std::vector<std::string> out;
    for (const auto& row : table)
        out.emplace_back(field(row));
    return out;
}

// Path families: a pattern with "%s" and the ids that fill it, from the tables that name them.
TEST_F(ManifestTest, EveryPathOfEachFamilyIsListed) {
    const auto kinds = column(pexo::PartyKinds::ROWS, [](const auto& r) { return r.kind; });
    // All kinds but the first row's. begin() + 1 needs the table to have at least one row.
    std::vector<std::string> clones(kinds.begin() + 1, kinds.end());
    const auto tracks = column(pexo::AudioManager::AREA_TRACK, [](const auto& r) { return r.track; });
    // The opening film's pictures by key, and the one its title shows.
    std::vector<std::string> film{"P14"};
    // Entries of imgs may be null and are skipped, since a string must not be built from a null
    // pointer.
    for (const auto& scene : pexo::IntroFilm::SCENES())
        for (const char* key : scene.imgs)
            if (key) film.emplace_back(key);
    const struct {
        std::string pattern;
        std::vector<std::string> ids;
    } families[] = {
        {"assets/audio/%s.wav", column(pexo::AudioManager::SFX, [](auto id) { return id; })},
        {"assets/music/%s.ogg", tracks},
        {"assets/chars/%s/idle0.png", kinds},
        {"assets/ui/portrait_%s.png", kinds},
        {"assets/ui/p116_%s.png", clones},
        {"assets/ui/p116_pexo_%s.png", ids({"happy", "angry", "sad", "surprised"})},
        {"assets/ui/p116_shadow_%s.png", ids({"smug", "angry", "sad", "surprised"})},
        {"assets/chars/shadow/%s.png", ids({"idle", "run0", "run1", "jump", "throw", "defeated"})},
        {"assets/scooter/%s.png", ids({"ride", "fast", "jump"})},
        {"assets/ui/icons/%s.png", ids({"map", "settings", "swap", "dev"})},
        {"assets/ui/p116_%s.png", ids({"baker", "fisher", "kid", "corgi", "boss"})},
        {"assets/ui/portrait_r_%s.png", ids({"baker", "mechanic", "kid", "granny", "shop", "mayor"})},
        {"assets/npc7/%s.png", ids({"baker", "mechanic", "kid", "granny", "shop", "mayor"})},
        {"assets/npc/%s.png",
         ids({"gardener", "postman", "kiteboy", "dj", "noodle", "lifeguard", "sandgirl", "scientist"})},
        // Pictures of the interactables, decorations and pickups of the game scene.
        {"assets/%s.png",
         ids({"props/terminal",        "props/switch",       "props/door",         "props/door_city",
              "props/npc_fisher",      "props/npc_baker",    "props/npc_kid",      "props/npc_corgi",
              "props/crate_w",         "props/signpost",     "props/cracked_wall", "props/hoop",
              "props/coffee_counter",  "props/checkpoint",   "props/lamp",         "props/shadow_pexo",
              "props4/tank",           "props4/keycard",     "props4/door_closed", "props4/door_open",
              "props4/neon_sign",      "props6/palace_gate", "props7/board",       "props113/hatch",
              "props113/bread_basket", "props113/crane",     "props113/hook",      "props113/control_box",
              "map/icon_secret"})},
        // Every picture the interactable kinds can name.
        {"assets/%s.png", pexo::Interactable::all_pictures()},
        {"assets/ui/flag_%s.png", column(pexo::Loc::LANGS, [](auto c) { return c; })},
        {"assets/props113/mid_%s.png", ids({"wohn", "night", "strand", "labor"})},
        {"assets/tiles4/%s_fill.png", ids({"wohn", "night", "strand", "labor"})},
        {"assets/intro/%s.jpg", film},
    };
    for (const auto& f : families) {
        // A table that yields no ids would otherwise pass without a single path being checked.
        ASSERT_FALSE(f.ids.empty()) << f.pattern;
        const auto at = f.pattern.find("%s");
        for (const auto& id : f.ids) {
            // Replaces the two characters "%s": in "assets/tiles4/%s_fill.png" at is 14, so "wohn"
            // gives "assets/tiles4/wohn_fill.png". An id may hold a folder, as "props/lamp" does.
            const std::string p = f.pattern.substr(0, at) + id + f.pattern.substr(at + 2);
            EXPECT_TRUE(listed(p)) << p << " is not in the manifest";
        }
    }
    // Far backgrounds of every area's theme, and of a theme the table does not know.
    for (const auto& row : pexo::AudioManager::AREA_TRACK)
        EXPECT_TRUE(listed(pexo::LevelBuilder::far_picture(row.area))) << row.area;
    EXPECT_TRUE(listed(pexo::LevelBuilder::far_picture("no such theme")));
}

// Level files name pictures of decorations by id; each must be content we ship.
TEST_F(ManifestTest, PicturesNamedByLevelFilesAreListed) {
    std::error_code ec;
    // Looks only at files directly in data, not in its subfolders.
    for (const auto& file : fs::directory_iterator(root / "data", ec)) {
        if (file.path().extension() != ".json") continue;
        std::string text;
        ASSERT_TRUE(read_file(file.path(), text));
        const auto level = nlohmann::json::parse(text, nullptr, false);
        // JSON without an entity array is not treated as a level. A discarded parse result is not
        // an object either, so it is passed over here.
        if (!level.is_object() || !level.contains("entities") || !level["entities"].is_array()) continue;
        for (const auto& e : level["entities"]) {
            const std::string kind = e.value("kind", "");
            // The type is checked by hand because value() throws when the key exists with a type
            // that doesn't convert to a string.
            const std::string img =
                e.contains("img") && e["img"].is_string() ? e["img"].get<std::string>() : "";
            if (img.empty()) continue;
            // The kind selects the folder: "decor4" with "tank" gives "assets/props4/tank.png",
            // while "prop" carries its folder inside img. Other kinds are skipped.
            std::string p;
            if (kind == "decor")
                p = "assets/props/" + img + ".png";
            else if (kind == "decor4")
                p = "assets/props4/" + img + ".png";
            else if (kind == "prop")
                p = "assets/" + img + ".png";
            else
                continue;
            EXPECT_TRUE(listed(p)) << p << " (" << file.path().filename().string() << ")";
        }
    }
}

} // namespace
