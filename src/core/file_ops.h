#pragma once
// The few file operations the save writer needs, behind virtual calls so tests can make any one of
// them fail. The default implementation is plain POSIX.

#include <cstddef>
#include <optional>
#include <string>

namespace pexo {

class FileOps {
public:
    // Far beyond any save or settings file; a bigger one is not read into memory at all.
    static constexpr long long MAX_READ_BYTES = 16ll << 20;

    virtual ~FileOps() = default;

    // Opens (creating or truncating) a file for writing; -1 on failure.
    virtual int open_write(const std::string& path);
    // Bytes written, or -1; may write fewer than asked.
    virtual long write(int fd, const char* data, size_t size);
    // Flushes the file's data to the disk.
    virtual bool sync(int fd);
    virtual bool close(int fd);
    virtual bool rename(const std::string& from, const std::string& to);
    virtual bool remove(const std::string& path);
    // Makes a rename inside the folder durable.
    virtual bool sync_dir(const std::string& dir);
    // The whole file; nothing when it is missing or larger than MAX_READ_BYTES.
    virtual std::optional<std::string> read(const std::string& path);
    virtual bool exists(const std::string& path);
    virtual bool make_dirs(const std::string& dir);

    // The shared POSIX implementation.
    static FileOps& system();
};

} // namespace pexo
