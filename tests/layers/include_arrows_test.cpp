// The layers of src/ point one way: engine <- core <- game <- ui, minigames, scenes <- app. This
// reads every quoted #include under src/ and fails on an arrow back up:
// - engine includes nothing outside engine;
// - core includes nothing from game, ui, minigames or scenes;
// - game includes nothing from ui, minigames or scenes (the HUD reads the game and is bound from
//   above; the game announces through game/game_hud.h);
// - ui, minigames and scenes are one layer and may use each other, and nothing below includes app;
// - minigames stay out of the game's internals: a panel reports its result to the story that opened
//   it and writes no game state, so of src/game it may include only the headers in MINIGAME_API.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Plain contract headers of the game layer a minigame may include: the panel contract and the
// outfit table the café dresses its barista from.
const std::set<std::string> MINIGAME_API = {"game/minigame_panel.h", "game/outfits.h"};

const std::map<std::string, int> RANK = {
    {"engine", 0}, {"core", 1}, {"game", 2}, {"ui", 3}, {"minigames", 3}, {"scenes", 3}, {"app", 4},
};

// The layer a path below src/ belongs to ("" for a folder that is no layer, such as a library's).
std::string layer_of(const std::string& path) {
    size_t slash = path.find('/');
    std::string first = slash == std::string::npos ? "" : path.substr(0, slash);
    if (first.empty()) return path == "main.cpp" ? "app" : "";
    return RANK.count(first) ? first : "";
}

// Why `from` (a file below src/) may not include `to` (the quoted include), or "" when it may.
std::string back_arrow(const std::string& from, const std::string& to) {
    std::string a = layer_of(from);
    std::string b = layer_of(to);
    if (a.empty() || b.empty() || a == b) return "";
    if (RANK.at(b) > RANK.at(a)) return a + " must not include " + b;
    if (a == "minigames" && b == "game" && !MINIGAME_API.count(to))
        return "minigames may include only the game headers listed in MINIGAME_API";
    return "";
}

struct Include {
    std::string file;
    int line = 0;
    std::string target;
};

std::vector<Include> includes_under(const fs::path& src) {
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inc") continue;
        std::string rel = fs::relative(entry.path(), src).generic_string();
        std::ifstream f(entry.path());
        std::string text;
        for (int n = 1; std::getline(f, text); ++n) {
            std::smatch m;
            if (!std::regex_search(text, m, INCLUDE)) continue;
            std::string target = m[1];
            // A name without a folder is a neighbour in the same folder.
            if (target.find('/') == std::string::npos)
                target = fs::path(rel).parent_path().generic_string() + "/" + target;
            out.push_back({rel, n, target});
        }
    }
    return out;
}

TEST(IncludeArrows, RulesCatchEveryBackArrow) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case CASES[] = {
        {"core/dev_mode.h", "engine/math.h", true},
        {"game/game.cpp", "core/services.h", true},
        {"ui/ui_manager.cpp", "game/game.h", true},
        {"scenes/scene_registry.cpp", "ui/ui_manager.h", true},
        {"minigames/mg_kit.cpp", "ui/ui_theme.h", true},
        {"app/demo_ui.cpp", "scenes/scene_registry.h", true},
        {"main.cpp", "game/game.h", true},
        {"engine/gfx/canvas.cpp", "engine/math.h", true},
        {"engine/node.cpp", "core/services.h", false},
        {"engine/gfx/canvas.cpp", "game/game.h", false},
        {"core/dev_mode.h", "game/game.h", false},
        {"core/services.cpp", "ui/ui_manager.h", false},
        {"core/services.cpp", "scenes/scene_registry.h", false},
        {"core/services.cpp", "minigames/mg_kit.h", false},
        {"game/game_loop.cpp", "ui/ui_manager.h", false},
        {"game/game.cpp", "scenes/scene_registry.h", false},
        {"game/game.cpp", "minigames/basket_game.h", false},
        {"ui/ui_manager.cpp", "app/demo_ui.h", false},
        {"minigames/basket_game.cpp", "game/pexo.h", false},
        {"minigames/basket_game.cpp", "game/game.h", false},
    };
    for (const Case& c : CASES)
        EXPECT_EQ(back_arrow(c.from, c.to).empty(), c.allowed) << c.from << " -> " << c.to;
}

TEST(IncludeArrows, SourcesPointOneWay) {
    fs::path src = fs::path(PEXO_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::vector<Include> all = includes_under(src);
    ASSERT_GT(all.size(), 100u) << "the scan found the sources";
    for (const Include& i : all) {
        std::string why = back_arrow(i.file, i.target);
        EXPECT_TRUE(why.empty()) << "src/" << i.file << ":" << i.line << " includes \"" << i.target
                                 << "\": " << why;
    }
}

} // namespace
