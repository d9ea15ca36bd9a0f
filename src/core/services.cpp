#include "core/services.h"

#include "engine/files.h"
#include "engine/input.h"
#include "engine/runner.h"
#include "engine/tree.h"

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
    saves.check_folder();
    // A suspended app may be killed without another word: what the frame saved reaches the disk
    // before it ends (at the end of the frame, after every listener of the suspend has saved).
    suspend_conn_ = in.suspended.connect({}, [this, &tree, alive = std::weak_ptr<bool>(alive_)] {
        tree.call_deferred([this, alive] {
            if (alive.lock()) saves.flush();
        });
    });
    loc.start_scan(tree);
    // Through our own dump form, so a stray invalid byte cannot break the dump writer.
    add_dump_provider("state", [this] { return parse_json(dump_json(game.state)).value_or(Json::object()); });
    add_dump_provider("settings",
                      [this] { return parse_json(dump_json(saves.settings)).value_or(Json::object()); });
}

Services::~Services() {
    suspend_conn_.disconnect();
    remove_dump_provider("state");
    remove_dump_provider("settings");
    audio.shutdown();
    if (g_current == this) g_current = previous_;
}

Services* Services::get() {
    return g_current;
}

} // namespace pexo
