#include "core/services.h"

#include "engine/files.h"
#include "engine/runner.h"

namespace pexo {

namespace {
Services* g_current = nullptr;

std::string loaded_settings_dir(std::string dir) {
    return dir.empty() ? Files::user_dir() : dir;
}
} // namespace

Services::Services(Tree& tree, Input& in, std::string data_dir)
    : saves(loaded_settings_dir(std::move(data_dir))), audio((saves.load_settings(), saves)), loc(saves),
      input(in, &tree), game(saves), dev(saves, game, &tree), previous_(g_current) {
    g_current = this;
    loc.start_scan(tree);
    // Through our own dump form, so a stray invalid byte cannot break the dump writer.
    add_dump_provider("state", [this] { return parse_json(dump_json(game.state)).value_or(Json::object()); });
    add_dump_provider("settings",
                      [this] { return parse_json(dump_json(saves.settings)).value_or(Json::object()); });
}

Services::~Services() {
    remove_dump_provider("state");
    remove_dump_provider("settings");
    audio.shutdown();
    if (g_current == this) g_current = previous_;
}

Services* Services::get() {
    return g_current;
}

} // namespace pexo
