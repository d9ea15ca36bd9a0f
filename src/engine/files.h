#pragma once
// File access: the per-user data folder, the read-only content folder, whole-file reads, folder
// listings and the SHA-256 digest. Failures return nothing or false; nothing throws.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pexo {

class Files {
public:
    // Name of the game's folder inside the system's data folder ("pexo").
    static void set_app_name(std::string name);

    // The per-user data folder, ending in '/'; created on first use. The runner's --data-dir or
    // set_user_dir wins over $XDG_DATA_HOME/<app>, which wins over SDL's preference path.
    static std::string user_dir();
    static void set_user_dir(std::string dir);
    // user_dir() joined with a relative path.
    static std::string user_path(std::string_view rel);

    // The read-only content folder, ending in '/': $PEXO_CONTENT_DIR when set, else the first folder
    // at or above the executable's that holds "assets/" or "data/", else the working directory.
    static std::string content_dir();
    static void set_content_dir(std::string dir);
    static std::string content_path(std::string_view rel);

    // The whole file as bytes, or nothing when it cannot be read.
    static std::optional<std::string> read_file(const std::string& path);
    // The entries of a folder (names only, sorted; folders end in '/'); empty when it cannot be read.
    static std::vector<std::string> list_dir(const std::string& path);
    // Writes the bytes to "<path>.tmp", flushes them to the disk and renames the result over path,
    // so a crash leaves either the old file or the new one. False (and no temp file) on failure.
    // A device or pipe at path is written in place instead.
    static bool write_file_atomic(const std::string& path, std::string_view data);
    // Copies a whole file through write_file_atomic; false when from cannot be read.
    static bool copy_file(const std::string& from, const std::string& to);
    // True when the file is gone afterwards (also when it never existed).
    static bool remove_file(const std::string& path);
    static bool exists(const std::string& path);
    static bool is_dir(const std::string& path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool make_dirs(const std::string& path);
};

// Lower-case hex SHA-256 of the bytes.
std::string sha256_hex(std::string_view data);

} // namespace pexo
