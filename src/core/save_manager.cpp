#include "core/save_manager.h"

#include "core/quest_data.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/os.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace pexo {

namespace {

// Side-quest ids added by the migrations of versions 2 and 3 (SIDE4).
constexpr std::array<std::string_view, 6> SIDE2{"bread", "tackle", "corgi", "seagull", "cafe", "korb"};
constexpr std::array<std::string_view, 8> SIDE4{"garden",  "post",  "kite",   "records",
                                                "noodles", "crabs", "shells", "lab"};

Json all_side_quests_at_zero() {
    Json side = Json::object();
    for (const auto& row : QuestData::SIDE)
        side[std::string(row.id)] = 0;
    return side;
}

// Whole numbers stay integers in the JSON we write.
Json number(double v) {
    if (std::trunc(v) == v && std::fabs(v) < 1e15) return static_cast<int64_t>(v);
    return v;
}

// An old pickup id as text: strings as they are, whole numbers without a fraction.
std::string id_text(const Json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number()) return dump_json(number(id.get<double>()));
    return dump_json(id);
}

Json factory_ids(const Json* old) {
    Json out = Json::array();
    if (old && old->is_array())
        for (const auto& id : *old)
            out.push_back("factory_" + id_text(id));
    return out;
}

Json& object_member(Json& record, const char* key) {
    Json& v = record[key];
    if (!v.is_object()) v = Json::object();
    return v;
}

void add_side_ids(Json& record, auto ids) {
    Json& side = object_member(record, "side");
    for (auto id : ids)
        if (!side.contains(id)) side[std::string(id)] = 0;
}

Json migration_1(const Json& old) {
    Json d = Json::object();
    d["area"] = "factory";
    d["spawn"] = "from_workshop";
    d["checkpoint"] = 0;
    d["story"] = 2;
    d["flags"] = Json::object();
    d["side"] = all_side_quests_at_zero();
    d["secrets"] = Json::array();
    d["viewpoints"] = Json::array();
    d["qitems"] = Json::array();
    d["talked"] = Json::array();
    d["unlocked"] = {"orig", "tech"};
    d["outfits"] = {"klassisch"};
    d["outfit"] = "klassisch";
    d["coins"] = factory_ids(json_find(old, "coins"));
    d["gears"] = factory_ids(json_find(old, "gears"));
    d["spent"] = 0;
    d["visited"] = {"workshop", "factory"};
    d["intro_done"] = true;
    d["completed"] = false;
    d["active"] = "orig";
    d["migrated_from"] = 1;
    return d;
}

void migration_2(Json& d) {
    add_side_ids(d, SIDE2);
    if (!d.contains("bonus")) d["bonus"] = 0;
    double story = json_real(d, "story", 0.0);
    if (story >= 18 || json_bool(d, "completed", false)) {
        d["story"] = number(std::max(18.0, story));
        d["completed"] = false;
        object_member(d, "flags")["ch1_done"] = true;
    }
    if (!d.contains("migrated_from")) d["migrated_from"] = 2;
}

void migration_3(Json& d) {
    add_side_ids(d, SIDE4);
    for (const char* key : {"secrets", "viewpoints", "qitems"})
        if (!d.contains(key)) d[key] = Json::array();
    double story = json_real(d, "story", 0.0);
    if (story >= 37 || json_bool(d, "ch2_done", false)) {
        d["story"] = number(std::max(38.0, story));
        d["completed"] = false;
        d["ch2_done"] = true;
    }
    if (!(json_real(d, "migrated_from", 0.0) > 0)) d["migrated_from"] = 3;
}

void migration_4(Json& d) {
    if (json_real(d, "story", 0.0) == 49.0) d["story"] = 50;
}

} // namespace

const Json& SaveManager::DEFAULT_SETTINGS() {
    static const Json defaults = {
        {"music", 0.6},   {"sfx", 0.9},          {"vibration", true},
        {"quality", 1},   {"control_size", 1.0}, {"joystick", 0},
        {"language", ""}, {"screenshake", true}, {"tutorials_seen", Json::array()},
    };
    return defaults;
}

std::string SaveManager::_path(std::string_view file_name) const {
    return base_dir + std::string(file_name);
}

std::string SaveManager::envelope(const Json& data) {
    std::string body = dump_json(data);
    Json env = {{"version", VERSION}, {"checksum", sha256_hex(body)}, {"data", body}};
    return dump_json(env);
}

std::optional<Json> SaveManager::open_envelope(std::string_view text) {
    auto env = parse_json(text);
    if (!env || !env->is_object()) return std::nullopt;
    const Json* version = json_find(*env, "version");
    auto v = version ? json_exact_int(*version) : std::optional<int>(-1);
    if (!v || *v < 1 || *v > VERSION) return std::nullopt;
    const Json* data = json_find(*env, "data");
    if (!data || !data->is_string()) return std::nullopt;
    // The digest covers the stored text exactly as read: number forms of older writers verify too.
    const std::string& body = data->get_ref<const std::string&>();
    if (json_str(*env, "checksum", "") != sha256_hex(body)) return std::nullopt;
    auto record = parse_json(body);
    if (!record || !record->is_object()) return std::nullopt;
    return migrate(std::move(*record), *v);
}

Json SaveManager::migrate(Json record, int version) {
    if (version == 1 && record.contains("quest_step")) record = migration_1(record);
    if (version <= 2) migration_2(record);
    if (version <= 3) migration_3(record);
    if (version <= 4) migration_4(record);
    return record;
}

bool SaveManager::_write_all(int fd, std::string_view text) {
    bool ok = true;
    size_t done = 0;
    while (ok && done < text.size()) {
        long n = ops_->write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    ok = ok && ops_->sync(fd);
    // Close even after a failure so no descriptor leaks; a failed close may have lost data too.
    ok = ops_->close(fd) && ok;
    return ok;
}

bool SaveManager::_write_file(const std::string& dir, const std::string& path, const Json& data) {
    const std::string text = envelope(data);
    const std::string tmp = path + ".tmp";
    ops_->make_dirs(dir);
    int fd = ops_->open_write(tmp);
    if (fd < 0) {
        log_error("save: cannot open temp file %s", tmp.c_str());
        return false;
    }
    if (!_write_all(fd, text)) {
        ops_->remove(tmp);
        log_error("save: cannot write %s (is the disk full?)", tmp.c_str());
        return false;
    }
    // The file being replaced becomes the backup by a rename: nothing is copied, so neither a kill
    // nor a full disk can leave a damaged backup. A damaged file is no backup, and the good one that
    // may still be there stays.
    if (ops_->exists(path) && _read_one(path) && !ops_->rename(path, path + ".bak")) {
        ops_->remove(tmp);
        log_error("save: cannot keep %s as the backup", path.c_str());
        return false;
    }
    // Should this fail, the backup (the previous file) is what loads.
    if (!ops_->rename(tmp, path)) {
        ops_->remove(tmp);
        log_error("save: cannot put %s in place", path.c_str());
        return false;
    }
    // The new file is in place, but without the folder sync it may not survive a power cut.
    if (!ops_->sync_dir(dir)) {
        log_error("save: cannot flush the folder of %s", path.c_str());
        return false;
    }
    return true;
}

bool SaveManager::write_atomic(std::string_view file_name, const Json& data) {
    return _write_file(base_dir, _path(file_name), data);
}

// One thread that writes the records handed to it, newest per file, one batch at a time.
class SaveManager::Writer {
public:
    explicit Writer(SaveManager& owner) : owner_(owner) {}
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        // Whatever was handed over is written first.
        if (thread_.joinable()) thread_.join();
    }

    void put(std::string dir, std::string path, Json data) {
        {
            std::lock_guard lock(mutex_);
            queued_[std::move(path)] = Job{std::move(dir), std::move(data)};
            if (!thread_.joinable()) thread_ = std::thread([this] { _run(); });
        }
        wake_.notify_all();
    }

    std::optional<Json> pending(const std::string& path) {
        std::lock_guard lock(mutex_);
        for (const auto* jobs : {&queued_, &writing_})
            if (auto it = jobs->find(path); it != jobs->end()) return it->second.data;
        return std::nullopt;
    }

    bool flush() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queued_.empty() && writing_.empty(); });
        bool ok = ok_;
        ok_ = true;
        return ok;
    }

private:
    struct Job {
        std::string dir;
        Json data;
    };

    void _run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
            if (queued_.empty()) return;
            writing_ = std::move(queued_);
            queued_.clear();
            lock.unlock();
            // Only this thread changes writing_, and only under the lock: reading it here is safe.
            bool ok = true;
            for (const auto& [path, job] : writing_) {
                try {
                    ok = owner_._write_file(job.dir, path, job.data) && ok;
                } catch (const std::exception& e) {
                    log_error("save: writing %s failed: %s", path.c_str(), e.what());
                    ok = false;
                }
            }
            lock.lock();
            ok_ = ok_ && ok;
            writing_.clear();
            idle_.notify_all();
        }
    }

    SaveManager& owner_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::map<std::string, Job> queued_, writing_;
    bool stop_ = false;
    bool ok_ = true;
    std::thread thread_;
};

SaveManager::SaveManager(std::string dir, FileOps* ops)
    : base_dir(std::move(dir)), settings(DEFAULT_SETTINGS()), ops_(ops ? ops : &FileOps::system()),
      writer_(std::make_unique<Writer>(*this)) {
    if (!base_dir.empty() && base_dir.back() != '/') base_dir += '/';
}

SaveManager::~SaveManager() {
    writer_.reset();
}

void SaveManager::write_later(std::string_view file_name, Json data) {
    writer_->put(base_dir, _path(file_name), std::move(data));
}

bool SaveManager::flush() {
    return writer_->flush();
}

std::optional<Json> SaveManager::_read_one(const std::string& path) {
    auto text = ops_->read(path);
    if (!text) return std::nullopt;
    return open_envelope(*text);
}

std::optional<Json> SaveManager::read_valid(std::string_view file_name) {
    const std::string path = _path(file_name);
    // Through the envelope, so a record still waiting reads exactly as it will from the disk.
    if (std::optional<Json> waiting = writer_->pending(path)) return open_envelope(envelope(*waiting));
    if (auto record = _read_one(path)) return record;
    return _read_one(path + ".bak");
}

bool SaveManager::check_folder() {
    const std::string probe = base_dir + ".write_probe";
    ops_->make_dirs(base_dir);
    int fd = ops_->open_write(probe);
    bool ok = fd >= 0 && ops_->close(fd);
    if (fd >= 0) ops_->remove(probe);
    if (!ok)
        log_warning("save: the data folder %s cannot be written; nothing will be saved",
                    base_dir.empty() ? "." : base_dir.c_str());
    return ok;
}

bool SaveManager::save_game(Json data) {
    if (!data.is_object()) return false;
    data["settings"] = settings;
    data["saved_at"] = static_cast<double>(Os::unix_time());
    write_later(SAVE_FILE, std::move(data));
    return true;
}

std::optional<Json> SaveManager::load_game() {
    return read_valid(SAVE_FILE);
}

bool SaveManager::has_save() {
    auto data = load_game();
    return data && !json_bool(*data, "completed_only", false);
}

namespace {

// A stored setting of the wrong type keeps the default; a list keeps only its texts.
Json checked_setting(const Json& stored, const Json& fallback) {
    if (!json_same_type(stored, fallback)) return fallback;
    if (!stored.is_array()) return stored;
    Json out = Json::array();
    for (const auto& v : stored)
        if (v.is_string()) out.push_back(v);
    return out;
}

// A hand-edited file may hold any number: keep each inside what its control can show.
void normalise_settings(Json& s) {
    s["quality"] = std::clamp(json_int(s, "quality", 1), 0, 2);
    s["joystick"] = std::clamp(json_int(s, "joystick", 0), 0, 1);
    s["control_size"] = std::clamp(json_real(s, "control_size", 1.0), 0.5, 2.0);
    for (const char* key : {"music", "sfx"})
        s[key] = std::clamp(json_real(s, key, 1.0), 0.0, 1.0);
}

} // namespace

void SaveManager::load_settings() {
    settings = DEFAULT_SETTINGS();
    if (auto record = read_valid(SETTINGS_FILE)) {
        for (auto& [key, fallback] : DEFAULT_SETTINGS().items())
            if (const Json* v = json_find(*record, key)) settings[key] = checked_setting(*v, fallback);
    }
    normalise_settings(settings);
}

void SaveManager::set_setting(std::string_view key, Json value) {
    const Json* fallback = json_find(DEFAULT_SETTINGS(), key);
    // A value of the wrong type would reset the setting to its default: ignore it instead.
    if (!fallback || !json_same_type(value, *fallback)) return;
    settings[std::string(key)] = checked_setting(value, *fallback);
    normalise_settings(settings);
    write_later(SETTINGS_FILE, settings);
    settings_changed.emit();
}

bool SaveManager::shake_enabled() const {
    return json_bool(settings, "screenshake", true);
}

} // namespace pexo
