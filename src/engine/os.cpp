/*
 * Wraps environment, locale, clock and quit handling behind static functions. The settings live in
 * function-local statics shared by the whole process, with no locking around their use. A quit can
 * come from request_quit or from a signal; both merely set a flag, and the main loop has to poll
 * quit_requested to act on it.
 */
#include "engine/os.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>

namespace pexo {

namespace {
constexpr const char* DEFAULT_LOCALE = "en";

// Built on first call, so it can be used from other static initialisers whatever their order.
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
int& exit_code_store() {
    static int code = 0;
    return code;
}
// This type is what a signal handler may portably write, which is why the handler does not touch
// quit_flag().
volatile std::sig_atomic_t g_signals = 0;

void on_quit_signal(int sig) {
    // One counter serves both signals, so SIGINT followed by SIGTERM also counts as the second.
    // Restoring the default action before raising again is what ends the process.
    if (g_signals > 0) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_signals = 1;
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

// Compares whole arguments: "--dev" does not match "--dev=1".
bool Os::has_user_arg(std::string_view arg) {
    const auto& a = args_store();
    return std::find(a.begin(), a.end(), arg) != a.end();
}

namespace {
std::vector<std::string>& forced_features() {
    static std::vector<std::string> tags;
    return tags;
}
} // namespace

void Os::force_feature(std::string_view tag) {
    // A tag that is already on is not stored again.
    if (!has_feature(tag)) forced_features().emplace_back(tag);
}

void Os::clear_forced_features() {
    forced_features().clear();
}

// Forced tags come before the build's own. After force_feature("mobile") on a desktop build,
// "mobile" is true and "desktop" false, unless "desktop" was forced as well.
bool Os::has_feature(std::string_view tag) {
    for (const std::string& t : forced_features())
        if (t == tag) return true;
    // A phone run on the desktop is no longer a desktop run.
    if (tag == "desktop" && has_feature("mobile")) return false;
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
    // Only the first, most preferred entry is used. The list may be null, and the country may be
    // missing, which leaves just "de".
    if (list && list[0].language && list[0].language[0]) {
        out = list[0].language;
        if (list[0].country && list[0].country[0]) out += std::string("_") + list[0].country;
    }
    // The strings belong to the list, so they are copied into out before this.
    SDL_free(list);
    // "C" and "POSIX" say nothing about a language.
    if (out.empty() || out == "C" || out == "POSIX") return DEFAULT_LOCALE;
    return out;
}

std::string Os::locale_language() {
    std::string l = locale();
    // Cuts at either separator: "de_DE" gives "de" and "pt-BR" gives "pt".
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
    return quit_flag() || g_signals > 0;
}
// Withdraws only a request made by request_quit; after a signal quit_requested() stays true.
void Os::clear_quit_request() {
    quit_flag() = false;
}

void Os::set_exit_code(int code) {
    exit_code_store() = code;
}
int Os::exit_code() {
    return exit_code_store();
}

void Os::install_quit_signals() {
    // SDL leaves a handler that is already there alone.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGINT, on_quit_signal);
    std::signal(SIGTERM, on_quit_signal);
}

} // namespace pexo
