#pragma once
// The UI kit's tests share the engine controls' fixture.

#include "../engine/ui/ui_fixture.h"

#include <string>
#include <vector>

namespace pexo::test {

// A small flat level for the HUD's game scene: ten open rows over two rows of ground.
inline std::vector<std::string> flat() {
    std::vector<std::string> rows(10, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

} // namespace pexo::test
