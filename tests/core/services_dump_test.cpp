// The game as a whole: the services start, read the settings from --data-dir and show the game
// state and the settings in the runner's dump.
#include "core/save_manager.h"
#include "core_test_util.h"
#include "engine/os.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace pexo;
using pexo::test::TempDir;

TEST(ServicesDump, StateAndSettingsFromTheDataFolder) {
    auto exe = Os::env("PEXO_EXE");
    if (!exe || !Files::exists(*exe)) GTEST_SKIP() << "no game executable";
    TempDir dir;
    SaveManager saves(dir.path);
    saves.set_setting("language", "en");
    saves.set_setting("music", 0.25);
    // The writer runs in the background; the game must find the file on disk.
    ASSERT_TRUE(saves.flush());
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + *exe + "' --headless --frames 3 --data-dir '" +
                            dir.path + "' --dump '" + dir.file("dump.json") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto dump = parse_json(dir.read("dump.json"));
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["state"], Json::object()) << "no game was started";
    EXPECT_EQ((*dump)["settings"]["language"], "en");
    EXPECT_EQ((*dump)["settings"]["music"], 0.25);
    EXPECT_EQ((*dump)["settings"].size(), 9u);
}
