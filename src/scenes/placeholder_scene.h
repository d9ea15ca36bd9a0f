#pragma once
// Stands in for a scene whose screens come later: a plain themed card that shows the scene's path.
// The menu and game stand-ins end the loading badge as the real ones will at the end of their
// start-up.

#include "engine/ui/control.h"

#include <string>

namespace pexo {

class PlaceholderScene : public Control {
public:
    PlaceholderScene(std::string path, bool ends_loading);

    const std::string& path() const { return path_; }
    void ready() override;

protected:
    void _draw(Canvas& canvas) override;

private:
    std::string path_;
    bool ends_loading_;
};

} // namespace pexo
