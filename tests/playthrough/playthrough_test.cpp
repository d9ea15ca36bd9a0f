// The automated playthrough: every NN-*.txt beside this file is one link of the story, played in
// name order on one data folder, so each link continues the save the one before it left. A link
// states what the dump must show at its end in header comments:
//   # frames N             the run's length (the first line)
//   # expect step N        the story step
//   # expect area ID       the area the save is in
//   # expect flags A B ... story flags that must be set
// Every link must also end with hearts left and no errors logged.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Link {
    fs::path script;
    long frames = -1;
    int step = -1;
    std::string area;
    std::vector<std::string> flags;
};

Link read_link(const fs::path& p) {
    Link l{p};
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line) && !line.empty() && line[0] == '#') {
        std::istringstream words(line.substr(1));
        std::string key;
        words >> key;
        if (key == "frames") {
            words >> l.frames;
        } else if (key == "expect") {
            std::string what;
            words >> what;
            if (what == "step") words >> l.step;
            if (what == "area") words >> l.area;
            if (what == "flags")
                for (std::string f; words >> f;)
                    l.flags.push_back(f);
        }
    }
    return l;
}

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
    const char* exe = std::getenv("PEXO_EXE");
    ASSERT_TRUE(exe && fs::exists(exe));
    fs::path dir = fs::temp_directory_path() / ("pexo_playthrough_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data";
    std::vector<fs::path> chain = links();
    ASSERT_FALSE(chain.empty());
    for (const fs::path& p : chain) {
        Link l = read_link(p);
        std::string name = p.filename().string();
        SCOPED_TRACE(name);
        ASSERT_GT(l.frames, 0) << "the first line must be \"# frames N\"";
        fs::path dump = dir / (name + ".json");
        std::string cmd = std::string(exe) + " --headless --scene scenes/game --data-dir " + data.string() +
                          " --input-script " + p.string() + " --frames " + std::to_string(l.frames) +
                          " --dump " + dump.string() + " > " + (dir / (name + ".log")).string() + " 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(dump);
        nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(d.is_object());
        EXPECT_EQ(d["errors"], 0);
        EXPECT_GT(d["hearts"].get<int>(), 0);
        if (l.step >= 0) EXPECT_EQ(d["story"]["step"], l.step);
        // The save on disk is what the next link plays on.
        if (!l.area.empty()) EXPECT_EQ(d["state"]["area"], l.area);
        for (const std::string& f : l.flags)
            EXPECT_TRUE(d["state"]["flags"].value(f, false)) << "flag " << f;
        ASSERT_FALSE(::testing::Test::HasFailure()) << "the chain stops at " << name;
    }
    fs::remove_all(dir);
}
