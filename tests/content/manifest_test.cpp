// The committed content against its manifest: every listed asset exists, was built from the sources
// as they are now, and every fixed asset path in the code is one the pipeline makes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path content_root() {
    const char* env = std::getenv("PEXO_CONTENT_DIR");
    return env && *env ? fs::path(env) : fs::path(PEXO_SOURCE_DIR);
}

bool read_file(const fs::path& p, std::string& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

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
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    bool ok = true;
    for (const auto& s : sources) {
        std::string data;
        if (!read_file(root / s, data)) {
            ok = false;
            break;
        }
        EVP_DigestUpdate(ctx, data.data(), data.size());
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    EVP_DigestFinal_ex(ctx, md, &n);
    EVP_MD_CTX_free(ctx);
    return ok ? hex(md, n) : std::string();
}

struct Entry {
    std::string path;
    std::vector<std::string> sources;
    std::string hash;
};

class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = content_root();
        std::string text;
        ASSERT_TRUE(read_file(root / "tools/content/manifest.json", text)) << "no manifest under " << root;
        auto j = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "manifest.json does not parse";
        ASSERT_TRUE(j.contains("assets") && j["assets"].is_array());
        for (const auto& e : j["assets"]) {
            Entry en;
            en.path = e.value("path", "");
            en.hash = e.value("hash", "");
            if (e.contains("sources") && e["sources"].is_array())
                for (const auto& s : e["sources"])
                    if (s.is_string()) en.sources.push_back(s.get<std::string>());
            entries.push_back(en);
        }
    }

    bool listed(const std::string& path) const {
        for (const auto& e : entries)
            if (e.path == path) return true;
        return false;
    }

    bool listed_under(const std::string& prefix) const {
        for (const auto& e : entries)
            if (e.path.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }

    fs::path root;
    std::vector<Entry> entries;
};

TEST_F(ManifestTest, EveryListedAssetExistsOnceUnderAssets) {
    ASSERT_FALSE(entries.empty());
    std::set<std::string> seen;
    for (const auto& e : entries) {
        EXPECT_EQ(e.path.rfind("assets/", 0), 0u) << e.path;
        EXPECT_TRUE(seen.insert(e.path).second) << "listed twice: " << e.path;
        std::error_code ec;
        EXPECT_TRUE(fs::is_regular_file(root / e.path, ec)) << "missing: " << e.path;
        EXPECT_GT(fs::file_size(root / e.path, ec), 0u) << "empty: " << e.path;
    }
}

TEST_F(ManifestTest, NoSourceChangedSinceItsOutputWasBuilt) {
    // Outputs share their sources, so each distinct source list is hashed once.
    std::map<std::vector<std::string>, std::string> cache;
    for (const auto& e : entries) {
        ASSERT_FALSE(e.sources.empty()) << e.path;
        auto it = cache.find(e.sources);
        if (it == cache.end()) it = cache.emplace(e.sources, sources_hash(root, e.sources)).first;
        ASSERT_FALSE(it->second.empty()) << "a source of " << e.path << " is missing";
        EXPECT_EQ(it->second, e.hash)
            << e.path << " is older than its sources: run bash tools/content/build.sh";
    }
}

// A literal with an extension must be a listed file; one without (a folder or a name prefix that code
// completes) must begin at least one listed file. Patterns ("%s", "<kind>") come from tables and are skipped.
TEST_F(ManifestTest, FixedAssetPathsInCodeAreListed) {
    const std::regex literal("\"(assets/[^\"\\\\]*)\"");
    std::error_code ec;
    int checked = 0;
    for (auto it = fs::recursive_directory_iterator(root / "src", ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const auto ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text;
        if (!read_file(it->path(), text)) continue;
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
            const std::string p = (*m)[1].str();
            if (p.find_first_of("%<{*") != std::string::npos) continue;
            if (p.rfind("assets/shaders/", 0) == 0) continue; // shader files are code, not built content
            ++checked;
            const auto slash = p.find_last_of('/');
            const bool has_ext = p.find('.', slash == std::string::npos ? 0 : slash) != std::string::npos;
            if (has_ext)
                EXPECT_TRUE(listed(p)) << p << " (in " << it->path().string() << ") is not in the manifest";
            else
                EXPECT_TRUE(listed_under(p))
                    << "nothing in the manifest begins with " << p << " (in " << it->path().string() << ")";
        }
    }
    SUCCEED() << checked << " fixed asset paths checked";
}

} // namespace
