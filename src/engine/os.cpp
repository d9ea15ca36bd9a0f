#include "engine/os.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace pexo {

namespace {
constexpr const char* DEFAULT_LOCALE = "en";

std::vector<std::string>& args_store() {
    static std::vector<std::string> args;
    return args;
}
SafeArea& safe_area_store() {
    static SafeArea area;
    return area;
}
bool& quit_flag() {
    static bool flag = false;
    return flag;
}
} // namespace

std::optional<std::string> Os::env(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

const std::vector<std::string>& Os::user_args() {
    return args_store();
}

void Os::set_user_args(std::vector<std::string> args) {
    args_store() = std::move(args);
}

bool Os::has_user_arg(std::string_view arg) {
    const auto& a = args_store();
    return std::find(a.begin(), a.end(), arg) != a.end();
}

bool Os::has_feature(std::string_view tag) {
#ifdef PEXO_FEATURE_MOBILE
    if (tag == "mobile") return true;
#else
    if (tag == "desktop") return true;
#endif
#ifdef PEXO_FEATURE_DEV
    if (tag == "dev") return true;
#endif
    return false;
}

std::string Os::locale() {
    SDL_Locale* list = SDL_GetPreferredLocales();
    std::string out;
    if (list && list[0].language && list[0].language[0]) {
        out = list[0].language;
        if (list[0].country && list[0].country[0]) out += std::string("_") + list[0].country;
    }
    SDL_free(list);
    // "C" and "POSIX" say nothing about a language.
    if (out.empty() || out == "C" || out == "POSIX") return DEFAULT_LOCALE;
    return out;
}

std::string Os::locale_language() {
    std::string l = locale();
    auto cut = l.find_first_of("_-");
    return cut == std::string::npos ? l : l.substr(0, cut);
}

int64_t Os::unix_time() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

uint64_t Os::ticks_msec() {
    return SDL_GetTicks64();
}

SafeArea Os::safe_area() {
    return safe_area_store();
}

void Os::set_safe_area(SafeArea area) {
    safe_area_store() = area;
}

bool Os::open_url(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

void Os::request_quit() {
    quit_flag() = true;
}
bool Os::quit_requested() {
    return quit_flag();
}
void Os::clear_quit_request() {
    quit_flag() = false;
}

} // namespace pexo
