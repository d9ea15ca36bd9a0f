#pragma once
// Reading the repository's own sources and texts from tests: the source root, whole files, the
// English table and the string literals of a C++ text.

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/json_read.h"

namespace pexo::test {

namespace fs = std::filesystem;

inline fs::path source_root() {
    const char* env = std::getenv("PEXO_SOURCE_DIR");
    return env && *env ? fs::path(env) : fs::path(PEXO_SOURCE_DIR);
}

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline Json english() {
    return parse_json(slurp(source_root() / "i18n/en.json")).value_or(Json::object());
}

// Adjacent literals joined, with the escapes the sources use.
inline std::vector<std::string> literals(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    bool joining = false;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (c == '\'') { // a character literal
            i = text.find('\'', i + 1 + (text[i + 1] == '\\' ? 1 : 0)) + 1;
            continue;
        }
        if (c == '"') {
            if (!joining) cur.clear();
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    char e = text[++i];
                    cur += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    cur += text[i];
                }
            }
            ++i;
            joining = true;
            continue;
        }
        if (joining && !std::isspace(static_cast<unsigned char>(c))) {
            out.push_back(cur);
            joining = false;
        }
        ++i;
    }
    if (joining) out.push_back(cur);
    return out;
}

} // namespace pexo::test
