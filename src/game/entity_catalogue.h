#pragma once
// The entity catalogue: one row per level entity kind, from the kind's name to the builder that turns
// one record of the level file into its world objects. To add a kind, write its builder (reading its
// record with its own defaults) in entity_catalogue.cpp and add one row to the table there.

#include <span>
#include <string>
#include <string_view>

#include "core/json_read.h"
#include "engine/math.h"

namespace pexo {

class Game;

// One entity record as a builder gets it: the record itself, with its kind, foot point and id (as
// text; empty without one) already read.
struct EntityRecord {
    const Json& data;
    const std::string& kind;
    Vec2 pos;
    std::string id;
};

using EntityBuilder = void (*)(Game& game, const EntityRecord& e);

struct EntityKind {
    std::string_view kind;
    EntityBuilder build;
};

// Every row, in the order of the table.
std::span<const EntityKind> entity_kinds();
// The row of a kind, or null for a kind outside the catalogue.
const EntityKind* find_entity_kind(std::string_view kind);
// Builds every entity record of the scene's level, in file order; a kind outside the catalogue is
// skipped and logged once per area. Then joins what needs every record: the barrel chain and the
// area's own gates.
void build_entities(Game& game);

} // namespace pexo
