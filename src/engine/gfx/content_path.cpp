/*
 * Resolves a path to an existing regular file by trying a fixed order of places, and reads whole
 * files through that same lookup.
 */
#include "engine/gfx/content_path.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pexo {

std::string find_content_file(const std::string& path) {
    namespace fs = std::filesystem;
    // Passing ec makes a failing file check return false instead of throwing.
    std::error_code ec;
    if (path.empty()) return {};
    if (fs::is_regular_file(path, ec)) return path;
    if (fs::path(path).is_absolute()) return {};
    if (const char* dir = std::getenv("PEXO_CONTENT_DIR")) {
        fs::path p = fs::path(dir) / path;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
#ifdef PEXO_SOURCE_DIR
    fs::path p = fs::path(PEXO_SOURCE_DIR) / path;
    if (fs::is_regular_file(p, ec)) return p.string();
#endif
    return {};
}

bool read_text_file(const std::string& path, std::string& out) {
    std::string found = find_content_file(path);
    if (found.empty()) return false;
    std::ifstream in(found, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, yet str() still gives an empty text and the result is
    // true.
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

} // namespace pexo
