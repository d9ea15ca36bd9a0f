#pragma once
// Non-throwing JSON helpers for outside input (saves, settings, translations): parsing that reports
// failure as nothing, checked getters that fall back to a default, and the one dump form we write
// (compact, sorted keys, UTF-8 kept raw, invalid UTF-8 replaced).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace pexo {

using Json = nlohmann::json;

// Deeper documents are refused: no file of ours comes near it.
constexpr int MAX_JSON_DEPTH = 100;

// The parsed text, or nothing when it is not valid JSON or nested deeper than MAX_JSON_DEPTH.
std::optional<Json> parse_json(std::string_view text);
// Compact text with sorted keys; never throws.
std::string dump_json(const Json& value);

// The member of an object, or nullptr when value is no object or lacks the key.
const Json* json_find(const Json& value, std::string_view key);

// Checked getters: the fallback when the value has another type. Reals are truncated toward zero
// and clamped to the int range.
int json_int(const Json* value, int fallback);
double json_real(const Json* value, double fallback);
bool json_bool(const Json* value, bool fallback);
std::string json_str(const Json* value, std::string_view fallback);
inline int json_int(const Json& obj, std::string_view key, int fallback) {
    return json_int(json_find(obj, key), fallback);
}
inline double json_real(const Json& obj, std::string_view key, double fallback) {
    return json_real(json_find(obj, key), fallback);
}
inline bool json_bool(const Json& obj, std::string_view key, bool fallback) {
    return json_bool(json_find(obj, key), fallback);
}
inline std::string json_str(const Json& obj, std::string_view key, std::string_view fallback) {
    return json_str(json_find(obj, key), fallback);
}
// The same for an object that may be missing.
inline int json_int(const Json* obj, std::string_view key, int fallback) {
    return obj ? json_int(*obj, key, fallback) : fallback;
}
inline bool json_bool(const Json* obj, std::string_view key, bool fallback) {
    return obj ? json_bool(*obj, key, fallback) : fallback;
}

// The value as an int when it is a number with no fractional part inside the int range.
std::optional<int> json_exact_int(const Json& value);
// True when both hold the same JSON type; integers and reals count as one type.
bool json_same_type(const Json& a, const Json& b);
// True when the list holds the string.
bool json_list_has(const Json& list, std::string_view text);

} // namespace pexo
