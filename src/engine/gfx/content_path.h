#pragma once
// Finding read-only content files (pictures, fonts, shaders) from a path relative to the repo root.

#include <string>

namespace pexo {

// The path itself when it exists, else under $PEXO_CONTENT_DIR, else under the source tree; empty when
// none exists.
std::string find_content_file(const std::string& path);

// The whole file as text; false when it cannot be read.
bool read_text_file(const std::string& path, std::string& out);

} // namespace pexo
