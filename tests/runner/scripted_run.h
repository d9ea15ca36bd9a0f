// Runs `pexo` headless on an input script and checks the dump against what the script's header
// comments promise, shared by the runner's route tests and the playthrough chain:
//   # frames N             the run's length (the first line)
//   # expect step N        the story step
//   # expect area ID       the area the save is in
//   # expect flags A B ... story flags that must be set
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pexo::test {

struct ScriptHeader {
    long frames = -1;
    int step = -1;
    std::string area;
    std::vector<std::string> flags;
};

inline ScriptHeader read_script_header(const std::filesystem::path& p) {
    ScriptHeader h;
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line) && !line.empty() && line[0] == '#') {
        std::istringstream words(line.substr(1));
        std::string key, what;
        words >> key;
        if (key == "frames") words >> h.frames;
        if (key != "expect") continue;
        words >> what;
        if (what == "step") words >> h.step;
        if (what == "area") words >> h.area;
        if (what == "flags")
            for (std::string f; words >> f;)
                h.flags.push_back(f);
    }
    return h;
}

// Plays `script` for `frames` on the data folder; the dump and the log go beside it as
// NAME.json and NAME.log. Returns the dump, or a non-object when the run failed.
inline nlohmann::json run_script(const std::filesystem::path& script, long frames,
                                 const std::filesystem::path& data, const std::filesystem::path& out_dir,
                                 const std::string& name, const std::string& extra_flags = "") {
    const char* exe = std::getenv("PEXO_EXE");
    EXPECT_TRUE(exe && std::filesystem::exists(exe)) << "PEXO_EXE";
    if (!exe) return {};
    const std::filesystem::path dump = out_dir / (name + ".json");
    std::string cmd = std::string(exe) + " --headless --scene scenes/game " + extra_flags + " --data-dir " +
                      data.string() + " --input-script " + script.string() + " --frames " +
                      std::to_string(frames) + " --dump " + dump.string() + " > " +
                      (out_dir / (name + ".log")).string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
}

// Every scripted run must end with hearts left and nothing logged as an error.
inline void expect_dump_meets(const nlohmann::json& d, const ScriptHeader& h) {
    ASSERT_TRUE(d.is_object()) << "no dump";
    EXPECT_EQ(d["errors"], 0);
    EXPECT_GT(d["hearts"].get<int>(), 0);
    if (h.step >= 0) {
        EXPECT_EQ(d["story"]["step"], h.step);
    }
    // The area of the save on disk, which is what a following run plays on.
    if (!h.area.empty()) {
        EXPECT_EQ(d["state"]["area"], h.area);
    }
    for (const std::string& f : h.flags)
        EXPECT_TRUE(d["state"]["flags"].value(f, false)) << "flag " << f;
}

} // namespace pexo::test
