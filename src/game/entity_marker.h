#pragma once
// A world object whose behaviour comes later: it keeps its entity record, stands at its foot point
// and draws a small labelled marker, so a level can be laid out and seen before the kind works.

#include <memory>
#include <string>

#include "core/json_read.h"
#include "engine/node.h"

namespace pexo {

class Font;

class EntityMarker : public Node {
public:
    EntityMarker(std::string kind, Json record, Vec2 size = {48.0f, 48.0f});

    std::string kind;
    Json record;
    Vec2 size;
    Color color{0.95f, 0.75f, 0.2f, 0.85f};

    void draw(Canvas& canvas) override;

private:
    std::shared_ptr<Font> font_;
};

} // namespace pexo
