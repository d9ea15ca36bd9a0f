#pragma once
// Printf-style log lines to stderr. Errors are counted so a headless run can report them.

namespace pexo {

void log_info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void log_warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void log_error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Errors logged since start (or since the last reset_error_count).
int error_count();
void reset_error_count();
// Silences info lines (errors and warnings still print); for benchmarks and noisy tests.
void set_log_quiet(bool quiet);

} // namespace pexo
