// The automated playthrough: every NN-*.txt beside this file is one link of the story, played in
// name order on one data folder, so each link continues the save the one before it left. A link
// states what the dump must show at its end in its header comments (see scripted_run.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "../runner/scripted_run.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> links() {
    std::vector<fs::path> out;
    const std::regex name(R"(\d\d-.*\.txt)");
    for (const auto& e : fs::directory_iterator(fs::path(PEXO_SOURCE_DIR) / "tests/playthrough"))
        if (std::regex_match(e.path().filename().string(), name)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(Playthrough, EveryLinkContinuesTheSaveOfTheOneBefore) {
    fs::path dir = fs::temp_directory_path() / ("pexo_playthrough_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data";
    std::vector<fs::path> chain = links();
    ASSERT_FALSE(chain.empty());
    for (const fs::path& p : chain) {
        pexo::test::ScriptHeader h = pexo::test::read_script_header(p);
        std::string name = p.filename().string();
        SCOPED_TRACE(name);
        ASSERT_GT(h.frames, 0) << "the first line must be \"# frames N\"";
        pexo::test::expect_dump_meets(pexo::test::run_script(p, h.frames, data, dir, name), h);
        ASSERT_FALSE(::testing::Test::HasFailure()) << "the chain stops at " << name;
    }
    fs::remove_all(dir);
}
