#include "core/save_manager.h"

#include "core/quest_data.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/os.h"

#include <algorithm>
#include <cmath>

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

SaveManager::SaveManager(std::string dir, FileOps* ops)
    : base_dir(std::move(dir)), settings(DEFAULT_SETTINGS()), ops_(ops ? ops : &FileOps::system()) {
    if (!base_dir.empty() && base_dir.back() != '/') base_dir += '/';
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

bool SaveManager::_backup(const std::string& from, const std::string& to) {
    auto bytes = ops_->read(from);
    // A damaged file is no backup: copying it would destroy the good one that may still be there.
    if (!bytes || !open_envelope(*bytes)) return true;
    int fd = ops_->open_write(to);
    return fd >= 0 && _write_all(fd, *bytes);
}

bool SaveManager::write_atomic(std::string_view file_name, const Json& data) {
    const std::string text = envelope(data);
    const std::string path = _path(file_name);
    const std::string tmp = path + ".tmp";
    ops_->make_dirs(base_dir);
    int fd = ops_->open_write(tmp);
    if (fd < 0) {
        log_warning("save: cannot open temp file");
        return false;
    }
    auto fail = [&] {
        ops_->remove(tmp);
        return false;
    };
    if (!_write_all(fd, text)) return fail();
    // A failed backup copy leaves the file itself untouched, so the old save still loads.
    if (ops_->exists(path) && !_backup(path, path + ".bak")) return fail();
    if (!ops_->rename(tmp, path)) return fail();
    // The new file is in place, but without the folder sync it may not survive a power cut.
    return ops_->sync_dir(base_dir);
}

std::optional<Json> SaveManager::_read_one(const std::string& path) {
    auto text = ops_->read(path);
    if (!text) return std::nullopt;
    return open_envelope(*text);
}

std::optional<Json> SaveManager::read_valid(std::string_view file_name) {
    const std::string path = _path(file_name);
    if (auto record = _read_one(path)) return record;
    return _read_one(path + ".bak");
}

bool SaveManager::save_game(Json data) {
    if (!data.is_object()) return false;
    data["settings"] = settings;
    data["saved_at"] = static_cast<double>(Os::unix_time());
    return write_atomic(SAVE_FILE, data);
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
    write_atomic(SETTINGS_FILE, settings);
    settings_changed.emit();
}

bool SaveManager::shake_enabled() const {
    return json_bool(settings, "screenshake", true);
}

} // namespace pexo
