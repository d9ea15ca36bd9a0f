/*
 * Writes printf-style messages to stderr, ending each with a newline, and keeps a running count of
 * errors that callers can read or reset. The quiet flag mutes info messages alone; warnings and
 * errors still print.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace pexo {

namespace {

std::atomic<int> g_errors{0};
std::atomic<bool> g_quiet{false};

void write_line(const char* level, const char* fmt, va_list args) {
    char buf[2048];
    // A longer message is cut to 2047 characters, which leaves room for the terminating null.
    std::vsnprintf(buf, sizeof buf, fmt, args);
    std::fprintf(stderr, "%s%s\n", level, buf);
}

} // namespace

void log_info(const char* fmt, ...) {
    if (g_quiet) return;
    va_list args;
    va_start(args, fmt);
    write_line("", fmt, args);
    va_end(args);
}

void log_warning(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    write_line("WARNING: ", fmt, args);
    va_end(args);
}

void log_error(const char* fmt, ...) {
    ++g_errors;
    va_list args;
    va_start(args, fmt);
    write_line("ERROR: ", fmt, args);
    va_end(args);
}

int error_count() {
    return g_errors;
}
void reset_error_count() {
    g_errors = 0;
}
void set_log_quiet(bool quiet) {
    g_quiet = quiet;
}

} // namespace pexo
