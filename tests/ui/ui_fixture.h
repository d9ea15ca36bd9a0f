#pragma once
// The UI kit's tests share the engine controls' fixture.

#include "../engine/ui/ui_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/services.h"
#include "engine/input.h"
#include "game/minigame_panel.h"

namespace pexo::test {

// A small flat level for the HUD's game scene: ten open rows over two rows of ground.
inline std::vector<std::string> flat() {
    std::vector<std::string> rows(10, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

// A minigame that only counts how often it was aborted.
struct FakeMinigame : MinigamePanel {
    FakeMinigame() : MinigamePanel("fake") {}
    int aborts = 0;
    void abort() override { ++aborts; }
    int score() const override { return 0; }
};

// The running services over a scratch data folder, removed with them.
struct RunningServices {
    Tree tree;
    Input input;
    std::string dir;
    std::unique_ptr<Services> services;

    explicit RunningServices(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
        if (mkdtemp(pattern.data())) dir = pattern + "/";
        services = std::make_unique<Services>(tree, input, dir);
    }
    ~RunningServices() {
        services.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

} // namespace pexo::test
