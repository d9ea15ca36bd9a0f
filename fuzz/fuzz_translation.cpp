// The English table as the game reads it, and the lookups and fills that use it.

#include "core/file_ops.h"
#include "core/loc.h"
#include "core/save_manager.h"
#include "core/text_format.h"
#include "engine/files.h"
#include "engine/log.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

using namespace pexo;

namespace {
std::string table_path() {
    return "/tmp/pexo_fuzz_en_" + std::to_string(::getpid()) + ".json";
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    set_log_quiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = table_path();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    SaveManager saves("");
    saves.settings["language"] = "en";
    Loc::Options o;
    o.en_file = path;
    o.audit_out = "";
    o.system_language = "en";
    Loc loc(saves, o);
    // Keys the game asks for, and the input's own text as a key.
    const std::string own(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
    size_t n = 0;
    for (std::string_view key :
         {std::string_view("Weiter"), std::string_view("Punkte: %d"),
          std::string_view("%s wartet hier.  (Folgen ruft alle)"), std::string_view(own)}) {
        std::string shown = Loc::t(key);
        n += TextFormat::fill(shown, {42, "Pexo", 2.5}).size();
        n += Loc::german_text(shown);
    }
    std::remove(path.c_str());
    return n == 1;
}
