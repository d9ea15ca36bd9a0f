/*
 * Finds the two root folders on first demand, keeps them in one shared state under a mutex, and
 * builds relative paths on top of them. The static file calls below use no shared state and report
 * trouble through error codes and return values. Writing goes through a temporary file and a
 * rename, and copying is a read followed by such a write. The digest at the end stands apart from
 * the rest.
 */
#include "engine/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace fs = std::filesystem;

namespace pexo {

namespace {
constexpr const char* CONTENT_ENV = "PEXO_CONTENT_DIR";
constexpr const char* CONTENT_MARKERS[] = {"assets", "data"};

struct FileState {
    std::mutex mutex;
    std::string app_name = "pexo";
    std::string user_dir;
    std::string content_dir;
};

// Built on the first call, which C++ makes thread-safe, so it also works from another file's
// static initialiser.
FileState& state() {
    static FileState s;
    return s;
}

// An empty folder stays empty instead of becoming "/", the file system's root.
std::string with_slash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string find_user_dir(const std::string& app) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset. With "/data" and the app "pexo" the result
    // is "/data/pexo/".
    if (xdg && xdg[0]) return with_slash(std::string(xdg)) + app + "/";
    if (char* pref = SDL_GetPrefPath("", app.c_str())) {
        // SDL allocates this string, so it is copied before SDL_free releases it.
        std::string p = pref;
        SDL_free(pref);
        return with_slash(p);
    }
    return "./user/";
}

std::string find_content_dir() {
    const char* env = std::getenv(CONTENT_ENV);
    if (env && env[0]) return with_slash(env);
    std::error_code ec;
    fs::path dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    } else {
        dir = fs::current_path(ec);
    }
    // Climbs from the executable's folder: "/opt/game/bin" is tried before "/opt/game", then
    // "/opt". The root is its own parent, so without the break below the walk would never end
    // there.
    for (fs::path d = dir; !d.empty(); d = d.parent_path()) {
        for (const char* m : CONTENT_MARKERS)
            if (fs::is_directory(d / m, ec)) return with_slash(d.string());
        if (d == d.parent_path()) break;
    }
    return with_slash(fs::current_path(ec).string());
}
} // namespace

// Takes effect only while no user folder is cached; after that the old path stays until
// set_user_dir("") clears it.
void Files::set_app_name(std::string name) {
    std::lock_guard lock(state().mutex);
    state().app_name = std::move(name);
}

std::string Files::user_dir() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.user_dir.empty()) s.user_dir = find_user_dir(s.app_name);
    std::error_code ec;
    // Tried on every call, so a folder deleted while running comes back. A failure is ignored here
    // and shows up when a file is written.
    fs::create_directories(s.user_dir, ec);
    return s.user_dir;
}

void Files::set_user_dir(std::string dir) {
    std::lock_guard lock(state().mutex);
    // An empty argument clears the cache, and the next user_dir() searches again.
    state().user_dir = dir.empty() ? std::string() : with_slash(std::move(dir));
}

std::string Files::user_path(std::string_view rel) {
    return user_dir() + std::string(rel);
}

std::string Files::content_dir() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.content_dir.empty()) s.content_dir = find_content_dir();
    return s.content_dir;
}

void Files::set_content_dir(std::string dir) {
    std::lock_guard lock(state().mutex);
    state().content_dir = dir.empty() ? std::string() : with_slash(std::move(dir));
}

std::string Files::content_path(std::string_view rel) {
    return content_dir() + std::string(rel);
}

std::optional<std::string> Files::read_file(const std::string& path) {
    std::error_code ec;
    // Folders, devices and pipes are turned away before opening, so a pipe without a writer cannot
    // block the read.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only the input stream is checked: copying an empty file sets the fail flag on ss, yet must
    // give an empty string, not nothing.
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

std::vector<std::string> Files::list_dir(const std::string& path) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(path, ec), end;
    // Each increment sets ec anew, so a failed type check on one entry does not end the listing; a
    // failed increment does, keeping the names gathered so far.
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (it->is_directory(ec)) name += '/';
        out.push_back(std::move(name));
    }
    std::sort(out.begin(), out.end());
    return out;
}

namespace {
bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        // A write may take only part of the data, so the loop drops what was accepted and goes on.
        // An interrupted call is repeated; a result of 0 counts as failure, which avoids spinning
        // forever.
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes a rename inside the folder survive a power cut; a folder that cannot be opened is no error.
void sync_parent(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

bool Files::write_file_atomic(const std::string& path, std::string_view data) {
    if (path.empty()) return false;
    // A device or a pipe (/dev/stdout, /dev/full) is written in place: renaming over it would
    // replace it with a plain file.
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec) && !fs::is_directory(path, ec)) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = write_all(fd, data);
        // close() comes first in the condition so that the descriptor is released even after a
        // failed write.
        return ::close(fd) == 0 && ok;
    }
    // The temporary file sits beside its target because a rename is atomic only within one file
    // system.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    bool ok = write_all(fd, data) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The new file is already in place here, so the outcome of this sync does not change the
    // result.
    sync_parent(path);
    return true;
}

bool Files::copy_file(const std::string& from, const std::string& to) {
    std::optional<std::string> bytes = read_file(from);
    return bytes && write_file_atomic(to, *bytes);
}

bool Files::remove_file(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // exists() overwrites the error from remove(), so the answer rests on what is there now. A
    // folder with entries stays and gives false.
    return !fs::exists(path, ec) && !ec;
}

bool Files::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::is_dir(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::make_dirs(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories() returns false for a folder that already existed, hence the separate
    // check.
    return fs::is_directory(path, ec);
}

std::string sha256_hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // Gives an empty string if the digest fails; otherwise 32 bytes become 64 characters, the high
    // half of each byte first.
    if (EVP_Digest(data.data(), data.size(), digest, &len, EVP_sha256(), nullptr) != 1) return {};
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

} // namespace pexo
