// The save reader end to end: an envelope (or a record wrapped in a valid envelope, so the input gets
// past the checksum) through the migrations, adopt and the achievements, written and opened again.
// Files live in memory so each input costs no disk work.

#include "core/file_ops.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "engine/files.h"
#include "engine/log.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

using namespace pexo;

namespace {

class MemoryOps : public FileOps {
public:
    int open_write(const std::string& path) override {
        open_[next_] = path;
        files_[path].clear();
        return next_++;
    }
    long write(int fd, const char* data, size_t size) override {
        files_[open_[fd]].append(data, size);
        return static_cast<long>(size);
    }
    bool sync(int) override { return true; }
    bool close(int fd) override { return open_.erase(fd) == 1; }
    bool rename(const std::string& from, const std::string& to) override {
        auto it = files_.find(from);
        if (it == files_.end()) return false;
        files_[to] = std::move(it->second);
        files_.erase(from);
        return true;
    }
    bool remove(const std::string& path) override { return files_.erase(path) == 1; }
    bool sync_dir(const std::string&) override { return true; }
    std::optional<std::string> read(const std::string& path) override {
        auto it = files_.find(path);
        if (it == files_.end()) return std::nullopt;
        return it->second;
    }
    bool exists(const std::string& path) override { return files_.count(path) == 1; }
    bool make_dirs(const std::string&) override { return true; }

    std::map<std::string, std::string> files_;

private:
    std::map<int, std::string> open_;
    int next_ = 3;
};

std::string wrapped(int version, const std::string& body) {
    return "{\"checksum\":\"" + sha256_hex(body) + "\",\"data\":" + dump_json(body) +
           ",\"version\":" + std::to_string(version) + "}";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    set_log_quiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    MemoryOps ops;
    ops.files_["d/save.json"] = data[0] < 16 ? rest : wrapped(1 + data[0] % 5, rest);
    SaveManager saves("d/", &ops);
    GameManager gm(saves);
    std::optional<Json> loaded = saves.load_game();
    gm.adopt(loaded.value_or(Json()));
    const std::string first = dump_json(gm.state);
    gm.save();
    saves.flush();

    // What was written opens again and adopts to the same state.
    SaveManager again("d/", &ops);
    std::optional<Json> back = again.load_game();
    if (!back) std::abort();
    GameManager gm2(again);
    gm2.adopt(*back);
    if (dump_json(gm2.state) != first) std::abort();
    return 0;
}
