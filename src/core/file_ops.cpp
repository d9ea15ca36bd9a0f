/*
 * Carries out each file step of a save as a thin POSIX call and turns the outcome into a bool, a
 * byte count or an optional. A descriptor from open_write goes through write and sync and ends at
 * close, which is up to the caller.
 */
#include "core/file_ops.h"

#include "engine/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pexo {

int FileOps::open_write(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

long FileOps::write(int fd, const char* data, size_t size) {
    ssize_t n;
    // A signal before any byte was written gives EINTR, so the call is repeated; a short count
    // goes back as it is.
    do {
        n = ::write(fd, data, size);
    } while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

bool FileOps::sync(int fd) {
    return ::fsync(fd) == 0;
}

bool FileOps::close(int fd) {
    return ::close(fd) == 0;
}

bool FileOps::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileOps::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool FileOps::sync_dir(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::optional<std::string> FileOps::read(const std::string& path) {
    struct stat st {};
    // Exactly 16 MiB still passes; one byte more gives nothing, before any content is read.
    if (::stat(path.c_str(), &st) != 0 || st.st_size > MAX_READ_BYTES) return std::nullopt;
    return Files::read_file(path);
}

bool FileOps::exists(const std::string& path) {
    struct stat st {};
    // A folder at this path counts as not existing.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileOps::make_dirs(const std::string& dir) {
    return dir.empty() || Files::make_dirs(dir);
}

FileOps& FileOps::system() {
    static FileOps ops;
    return ops;
}

} // namespace pexo
