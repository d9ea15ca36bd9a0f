/*
 * Holds one translator for the whole program and a counter that rises when the translator or
 * language changes, by which cached texts can be found stale.
 */
#include "engine/ui/translation.h"

namespace pexo {

uint64_t Translation::epoch_ = 1;

Translation::Translator& Translation::_fn() {
    // Built on first use, so a translator can be set even during static initialisation.
    static Translator fn;
    return fn;
}

void Translation::set_translator(Translator fn) {
    _fn() = std::move(fn);
    ++epoch_;
}

std::string Translation::tr(const std::string& source) {
    const Translator& fn = _fn();
    return fn && !source.empty() ? fn(source) : source;
}

void Translation::language_changed() {
    ++epoch_;
}

uint64_t Translation::epoch() {
    return epoch_;
}

} // namespace pexo
