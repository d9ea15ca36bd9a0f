#pragma once
// The hook through which controls show their source text in the active language. The game sets the
// translator; until then texts show as written. Every change of language bumps the epoch, and each
// control re-resolves its text when it sees a newer one.

#include <cstdint>
#include <functional>
#include <string>

namespace pexo {

class Translation {
public:
    using Translator = std::function<std::string(const std::string&)>;

    static void set_translator(Translator fn);
    static std::string tr(const std::string& source);
    // Call after the language has changed; shown texts follow on their next layout or draw.
    static void language_changed();
    static uint64_t epoch();

private:
    static Translator& _fn();
    static uint64_t epoch_;
};

} // namespace pexo
