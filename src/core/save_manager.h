#pragma once
// The game's two files, the save and the settings, each in a checksummed envelope
// {"checksum", "data", "version"}; reads older save versions through a chain of migrations and
// holds the settings record. Writes go through a temp file and a rename, so a failed or interrupted
// write leaves the previous file in place.

#include "core/file_ops.h"
#include "core/json_read.h"
#include "engine/signal.h"

#include <optional>
#include <string>
#include <string_view>

namespace pexo {

class SaveManager {
public:
    static constexpr int VERSION = 5;
    static constexpr std::string_view SAVE_FILE = "save.json";
    static constexpr std::string_view SETTINGS_FILE = "settings.json";
    // The nine settings keys with their defaults.
    static const Json& DEFAULT_SETTINGS();

    // base_dir: the data folder (created when a file is written); ops: the file seam, for tests.
    explicit SaveManager(std::string base_dir, FileOps* ops = nullptr);

    // The data folder, ending in '/' unless empty. Developer mode re-points it.
    std::string base_dir;
    // The settings in use; changed only through set_setting and load_settings.
    Json settings;
    Signal<> settings_changed;

    // Writes one file in the envelope; false (with the old file kept) when any step fails.
    bool write_atomic(std::string_view file_name, const Json& data);
    // The record of the first valid one of the file and its ".bak", migrated to the current version.
    std::optional<Json> read_valid(std::string_view file_name);

    // Adds `settings` and `saved_at` and writes the save file.
    bool save_game(Json data);
    std::optional<Json> load_game();
    bool has_save();

    // Rebuilds `settings` from the defaults and the settings file; emits nothing.
    void load_settings();
    // Stores one of the nine settings, writes the settings file and emits settings_changed.
    // Unknown keys and values of the wrong type are ignored.
    void set_setting(std::string_view key, Json value);
    bool shake_enabled() const;

    // The envelope text for a record (exposed for tests and the dump).
    static std::string envelope(const Json& data);
    // The migrated record inside one envelope text, or nothing when any check fails.
    static std::optional<Json> open_envelope(std::string_view text);
    // Runs the save migrations for a record stored at the given version.
    static Json migrate(Json record, int version);

private:
    std::string _path(std::string_view file_name) const;
    std::optional<Json> _read_one(const std::string& path);
    bool _write_all(int fd, std::string_view text);
    // Copies a valid file to its backup; a damaged one leaves the backup as it is.
    bool _backup(const std::string& from, const std::string& to);

    FileOps* ops_;
};

} // namespace pexo
