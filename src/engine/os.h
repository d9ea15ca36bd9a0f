#pragma once
// Operating-system facilities: environment, user arguments, build feature tags, locale, clocks,
// safe area, links and the quit request.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pexo {

// Screen insets in window points that the system keeps for itself (notch, rounded corners).
struct SafeArea {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class Os {
public:
    // The value of an environment variable, or nothing when it is unset.
    static std::optional<std::string> env(const char* name);
    static bool has_env(const char* name) { return env(name).has_value(); }

    // Arguments meant for the game rather than the runner ("--dev", everything after "--").
    static const std::vector<std::string>& user_args();
    static void set_user_args(std::vector<std::string> args);
    static bool has_user_arg(std::string_view arg);

    // Build feature tags: "mobile" on phone builds, "dev" on developer builds, and "desktop" otherwise.
    static bool has_feature(std::string_view tag);
    // Switches a tag on for this run (the runner's --mobile tests phone behaviour on the desktop).
    static void force_feature(std::string_view tag);
    static void clear_forced_features();

    // The system's preferred locale as "ll" or "ll_CC" ("de_DE"); "en" when the system names none.
    static std::string locale();
    // Only the language part of locale() ("de").
    static std::string locale_language();

    // Wall-clock seconds since 1970.
    static int64_t unix_time();
    // Milliseconds since the platform started.
    static uint64_t ticks_msec();

    // Zero on desktop; a phone build may set the real insets.
    static SafeArea safe_area();
    static void set_safe_area(SafeArea area);

    // Opens a link in the system browser; false when the system refused.
    static bool open_url(const std::string& url);

    // Asks the main loop to stop after the current frame.
    static void request_quit();
    static bool quit_requested();
    static void clear_quit_request();
    // The process's exit code once the loop ends; 0 unless something failed for good.
    static void set_exit_code(int code);
    static int exit_code();
    // The first SIGINT or SIGTERM asks the loop to stop; a second one ends the process at once, so
    // a frame that hangs cannot keep it alive. Call before the platform starts.
    static void install_quit_signals();
};

} // namespace pexo
