/*
 * Turns a format and its typed arguments into text in one left-to-right pass. `fill` copies
 * ordinary characters, parses each placeholder and takes the next argument for it; `convert` makes
 * the argument's text, looking at its stored type before the placeholder's letter, and `pad`
 * widens the result. Arguments are used strictly in order, a placeholder kept as written uses
 * none, and arguments left over are ignored.
 */
#include "core/text_format.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace pexo {

namespace {

constexpr int MAX_WIDTH = 99;
constexpr int MAX_PRECISION = 20;

std::string int_text(int64_t v) {
    return std::to_string(v);
}

std::string real_text(double v, int precision) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
    // The longest fixed text is a sign, 309 digits, a point and MAX_PRECISION (20) decimals, 331
    // characters in all, so 400 is enough.
    char buf[400];
    // A negative precision asks for the shortest digits that read back as the same double: 0.1
    // gives "0.1".
    auto res = precision < 0 ? std::to_chars(buf, buf + sizeof buf, v)
                             : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    if (res.ec != std::errc()) return "?";
    return std::string(buf, res.ptr);
}

// Casting a double outside the int64_t range is undefined, so both ends are cut off first, a
// little inside the true limit. NaN gives 0; 2.9 gives 2 and -2.9 gives -2.
int64_t truncated(double v) {
    if (!(v == v)) return 0;
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(v);
}

std::string convert(const FormatArg& arg, char conv, int precision) {
    const auto& v = arg.value();
    if (const auto* s = std::get_if<std::string>(&v)) return *s; // a text fits any placeholder
    if (conv == 's') {
        if (const auto* i = std::get_if<int64_t>(&v)) return int_text(*i);
        return real_text(std::get<double>(v), -1);
    }
    if (conv == 'd' || conv == 'i') {
        if (const auto* i = std::get_if<int64_t>(&v)) return int_text(*i);
        return int_text(truncated(std::get<double>(v)));
    }
    double d =
        std::holds_alternative<int64_t>(v) ? static_cast<double>(std::get<int64_t>(v)) : std::get<double>(v);
    return real_text(d, precision < 0 ? 6 : precision);
}

void pad(std::string& out, std::string text, int width, bool left, bool zero) {
    int missing = width - static_cast<int>(text.size());
    if (missing > 0) {
        if (left)
            text.append(missing, ' ');
        else if (zero) {
            // Zeros go between the sign and the digits: -5 at width 4 becomes "-005".
            size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
            text.insert(at, missing, '0');
        } else
            text.insert(0, missing, ' ');
    }
    out += text;
}

} // namespace

std::string TextFormat::fill(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    auto next = args.begin();
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %[-0][width][.precision](s|d|i|f)
        size_t j = i + 1;
        bool left = false, zero = false;
        while (j < format.size() && (format[j] == '-' || format[j] == '0')) {
            (format[j] == '-' ? left : zero) = true;
            ++j;
        }
        int width = 0, precision = -1;
        // Reading stops once the value passes the limit, so it peaks at 999 and cannot overflow;
        // the check below then refuses it.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width <= MAX_WIDTH)
            width = width * 10 + (format[j++] - '0');
        if (j < format.size() && format[j] == '.') {
            ++j;
            precision = 0;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9' && precision <= MAX_PRECISION)
                precision = precision * 10 + (format[j++] - '0');
        }
        char conv = j < format.size() ? format[j] : '\0';
        bool known = conv == 's' || conv == 'd' || conv == 'i' || conv == 'f';
        if (!known || width > MAX_WIDTH || precision > MAX_PRECISION || next == args.end()) {
            // Not ours, or no argument left: keep the text as written.
            size_t end = known ? j + 1 : i + 1;
            // After an unknown letter just the '%' is copied and scanning resumes behind it: in
            // "%5%d" the "%5" stays and the "%d" is still filled.
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        pad(out, convert(*next++, conv, precision), width, left, zero);
        i = j + 1;
    }
    return out;
}

} // namespace pexo
