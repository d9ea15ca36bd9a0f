/*
 * Reads outside JSON without throwing: the raw text passes a depth scan, then the parser, and the
 * getters pick values out of the result. A missing key travels as a null pointer from json_find
 * into the getters, which answer it with the fallback just as they do a wrong type.
 */
#include "core/json_read.h"

#include <cmath>
#include <limits>

namespace pexo {

namespace {

// Copying and dumping a value recurse once per level, so a hand-made file nested a hundred
// thousand deep would overflow the stack long after it parsed.
bool nested_too_deep(std::string_view text) {
    // Counts open brackets without building anything. Brackets inside strings are ignored, and the
    // character after a backslash is skipped so that an escaped quote does not end the string.
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // The 100th open level passes, the 101st is refused.
            if (++depth > MAX_JSON_DEPTH) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

std::optional<Json> parse_json(std::string_view text) {
    if (nested_too_deep(text)) return std::nullopt;
    // The last argument turns exceptions off; bad text then comes back as a discarded value.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

std::string dump_json(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const Json* json_find(const Json& value, std::string_view key) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

int json_int(const Json* value, int fallback) {
    if (!value || !value->is_number()) return fallback;
    if (value->is_number_integer()) {
        if (value->is_number_unsigned()) {
            // Read as unsigned first, since a value of 2^63 or more would turn negative as
            // int64_t; 3000000000 gives 2147483647.
            auto u = value->get<uint64_t>();
            return u > static_cast<uint64_t>(std::numeric_limits<int>::max())
                       ? std::numeric_limits<int>::max()
                       : static_cast<int>(u);
        }
        auto i = value->get<int64_t>();
        if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(i);
    }
    double d = std::trunc(value->get<double>());
    // Only NaN differs from itself. It would slip past both range checks below and reach the cast,
    // which is undefined for it.
    if (!(d == d)) return fallback;
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

double json_real(const Json* value, double fallback) {
    if (!value || !value->is_number()) return fallback;
    return value->get<double>();
}

bool json_bool(const Json* value, bool fallback) {
    if (!value || !value->is_boolean()) return fallback;
    return value->get<bool>();
}

std::string json_str(const Json* value, std::string_view fallback) {
    if (!value || !value->is_string()) return std::string(fallback);
    return value->get<std::string>();
}

std::optional<int> json_exact_int(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    double d = value.get<double>();
    // 3.0 passes and 3.5 does not; NaN fails here too, as it equals nothing.
    if (value.is_number_float() && std::trunc(d) != d) return std::nullopt;
    if (d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min()) return std::nullopt;
    return json_int(&value, 0);
}

bool json_same_type(const Json& a, const Json& b) {
    // The library stores 12 and 0.0 as different types, so without this a whole number would not
    // match a real default.
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}

bool json_list_has(const Json& list, std::string_view text) {
    if (!list.is_array()) return false;
    for (const auto& v : list)
        if (v.is_string() && v.get_ref<const std::string&>() == text) return true;
    return false;
}

} // namespace pexo
