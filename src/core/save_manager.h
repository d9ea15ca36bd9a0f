#pragma once
// The game's two files, the save and the settings, each in a checksummed envelope
// {"checksum", "data", "version"}; reads older save versions through a chain of migrations and
// holds the settings record. Writes go through a temp file and a rename, so a failed or interrupted
// write leaves the previous file in place, and the previous file becomes the ".bak".
//
// The game's saves and the settings are written by a background writer, so no fsync lands in a
// frame: the newest record of a file wins over one still waiting, reads see it at once, and the
// writer is waited for at a suspend (Services) and before the manager goes away.

#include "core/file_ops.h"
#include "core/json_read.h"
#include "engine/signal.h"

#include <memory>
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
    // Waits for the writer.
    ~SaveManager();
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    // The data folder, ending in '/' unless empty. Developer mode re-points it; records already
    // handed to the writer still go to the folder they were meant for.
    std::string base_dir;
    // The settings in use; changed only through set_setting and load_settings.
    Json settings;
    Signal<> settings_changed;

    // Writes one file in the envelope now, on this thread; false (with the old file and a valid
    // backup kept) when any step fails, which is logged once.
    bool write_atomic(std::string_view file_name, const Json& data);
    // Hands one file's record to the background writer and returns at once; a record of the same
    // file still waiting is dropped for it.
    void write_later(std::string_view file_name, Json data);
    // Waits until every record handed over so far is on the disk; false when any of those writes
    // failed since the last flush.
    bool flush();
    // The record of the first valid one of the file and its ".bak", migrated to the current version;
    // a record still waiting for the writer counts as the file.
    std::optional<Json> read_valid(std::string_view file_name);

    // Adds `settings` and `saved_at` and hands the save to the writer; false only for a record that
    // is no object (write failures are logged by the writer and reported by flush).
    bool save_game(Json data);
    std::optional<Json> load_game();
    bool has_save();

    // Rebuilds `settings` from the defaults and the settings file; emits nothing.
    void load_settings();
    // Stores one of the nine settings, writes the settings file and emits settings_changed.
    // Unknown keys and values of the wrong type are ignored.
    void set_setting(std::string_view key, Json value);
    bool shake_enabled() const;

    // Warns once when nothing can be written into the data folder; false then.
    bool check_folder();

    // The envelope text for a record (exposed for tests and the dump).
    static std::string envelope(const Json& data);
    // The migrated record inside one envelope text, or nothing when any check fails.
    static std::optional<Json> open_envelope(std::string_view text);
    // Runs the save migrations for a record stored at the given version.
    static Json migrate(Json record, int version);

private:
    class Writer;

    std::string _path(std::string_view file_name) const;
    std::optional<Json> _read_one(const std::string& path);
    bool _write_all(int fd, std::string_view text);
    // The whole write of one file into dir; false after logging the step that failed.
    bool _write_file(const std::string& dir, const std::string& path, const Json& data);

    FileOps* ops_;
    std::unique_ptr<Writer> writer_;
};

} // namespace pexo
