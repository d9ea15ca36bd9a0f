#pragma once
// Fills the placeholders of a (translated) format: %s, %d and %i, %f and %.Nf, optional '-'/'0'
// flags and a width, and %%. Never printf: a translation with missing, extra or mismatched
// placeholders still gives a text (a placeholder with no argument stays as written).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace pexo {

class FormatArg {
public:
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(const std::string& v) : value_(v) {}
    FormatArg(int v) : value_(static_cast<int64_t>(v)) {}
    FormatArg(long v) : value_(static_cast<int64_t>(v)) {}
    FormatArg(long long v) : value_(static_cast<int64_t>(v)) {}
    FormatArg(unsigned v) : value_(static_cast<int64_t>(v)) {}
    FormatArg(float v) : value_(static_cast<double>(v)) {}
    FormatArg(double v) : value_(v) {}

    const std::variant<std::string, int64_t, double>& value() const { return value_; }

private:
    std::variant<std::string, int64_t, double> value_;
};

class TextFormat {
public:
    static std::string fill(std::string_view format, std::initializer_list<FormatArg> args);
};

} // namespace pexo
