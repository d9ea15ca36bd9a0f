#pragma once
// Shared fixtures of the core tests: a scratch data folder and a file seam that fails or dies on
// the n-th call that changes the disk.

#include "core/file_ops.h"
#include "engine/files.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pexo::test {

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pexo_core_XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        path = made ? std::string(made) + "/" : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return path + name; }
    std::string read(const std::string& name) const {
        return Files::read_file(file(name)).value_or("<missing>");
    }
    bool has(const std::string& name) const { return std::filesystem::exists(file(name)); }
    void write(const std::string& name, const std::string& text) const {
        int fd = FileOps::system().open_write(file(name));
        FileOps::system().write(fd, text.data(), text.size());
        FileOps::system().close(fd);
    }

    std::string path;
};

// Thrown by DyingOps to stand for the process being killed mid-write.
struct Killed : std::runtime_error {
    Killed() : std::runtime_error("killed") {}
};

// Passes every call to the real files, except that the n-th call changing the disk (1-based)
// fails, or with `kill` set throws Killed; a write that dies first writes half of its bytes.
class DyingOps : public FileOps {
public:
    int fail_at = 0; // 0: never
    bool kill = false;
    bool fail_renames = false;
    int calls = 0;

    int open_write(const std::string& p) override { return hit() ? -1 : FileOps::open_write(p); }
    long write(int fd, const char* d, size_t n) override {
        if (++calls != fail_at) return FileOps::write(fd, d, n);
        if (kill) {
            FileOps::write(fd, d, n / 2);
            throw Killed();
        }
        return -1;
    }
    bool sync(int fd) override { return !hit() && FileOps::sync(fd); }
    bool close(int fd) override {
        if (hit()) {
            FileOps::close(fd);
            return false;
        }
        return FileOps::close(fd);
    }
    bool rename(const std::string& a, const std::string& b) override {
        return !hit() && !fail_renames && FileOps::rename(a, b);
    }
    bool sync_dir(const std::string& d) override { return !hit() && FileOps::sync_dir(d); }

private:
    // True when this call is the one to fail; dies instead when `kill` is set.
    bool hit() {
        if (++calls != fail_at) return false;
        if (kill) throw Killed();
        return true;
    }
};

} // namespace pexo::test
