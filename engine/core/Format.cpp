// Format: the composite-format helper.
#include "engine/core/Format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
// Expands placeholders such as {0} or {1:F2} in a format string with the arguments given.
// FormatList scans the string once, copies plain text and hands each valid placeholder's argument
// and pattern to Apply, which picks a notation from the pattern's first character. Anything it
// can't resolve stays in the output as written, so a bad format string shows up in the text and
// doesn't fail.
std::string FormatReal(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Apply(const FormatArg& a, std::string_view pattern) {
    if (pattern.empty()) {
        if (a.kind == FormatArg::Kind::Text) return a.text;
        if (a.kind == FormatArg::Kind::Integer) return std::to_string(a.integer);
        // The general format of a float: the shortest text that reads back as the same float,
        // but never more than seven significant digits (33.399998 shows as 33.4).
        char buf[64];
        for (int p = 1; p <= 7; ++p) {
            std::snprintf(buf, sizeof buf, "%.*g", p, a.real);
            // "1e+02" reads back as 100 too, but the general format writes exponents only
            // beyond the digits it shows.
            const double mag = std::fabs(a.real);
            const bool exponent = std::strchr(buf, 'e') != nullptr && mag >= 1e-5 && mag < 1e15;
            // Compares as floats, so a float 0.1 widened to double is already matched by "0.1" at
            // p = 1. For 100, "1e+02" is turned down until p = 3 prints "100". If no precision
            // matches, the seven-digit text stands.
            if (!exponent && static_cast<float>(std::strtod(buf, nullptr)) == static_cast<float>(a.real))
                break;
        }
        return buf;
    }
    double value = a.kind == FormatArg::Kind::Integer ? static_cast<double>(a.integer) : a.real;
    if (a.kind == FormatArg::Kind::Text) return a.text;
    char c = pattern[0];
    if (c == 'F' || c == 'f' || c == 'N' || c == 'n') {
        // "F1" gives one decimal and a bare "F" gives two.
        int d = pattern.size() > 1 ? std::atoi(std::string(pattern.substr(1)).c_str()) : 2;
        return FormatReal(value, d);
    }
    if (c == 'D' || c == 'd') {
        int d = pattern.size() > 1 ? std::atoi(std::string(pattern.substr(1)).c_str()) : 0;
        long long iv = static_cast<long long>(std::llround(value));
        std::string digits = std::to_string(iv < 0 ? -iv : iv);
        while (static_cast<int>(digits.size()) < d) digits = "0" + digits;
        // The sign is added after the padding and doesn't count toward the width: -7 with "D3"
        // becomes "-007".
        return iv < 0 ? "-" + digits : digits;
    }
    if (c == '0' || c == '#') {
        size_t dot = pattern.find('.');
        // Each character after the dot is one decimal place: "0.00" has size 4 and its dot at 1,
        // which gives 2.
        int d = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
        return FormatReal(value, d);
    }
    // An unknown pattern falls back to the general format; the empty pattern ends the recursion
    // there.
    return Apply(a, {});
}
}  // namespace

std::string FormatList(std::string_view f, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(f.size() + 16);
    for (size_t i = 0; i < f.size(); ++i) {
        char ch = f[i];
        if (ch == '{' && i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (ch == '}' && i + 1 < f.size() && f[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (ch == '{') {
            size_t close = f.find('}', i);
            if (close == std::string_view::npos) {
                out += f.substr(i);
                break;
            }
            std::string_view inner = f.substr(i + 1, close - i - 1);
            size_t colon = inner.find(':');
            std::string_view num = inner.substr(0, colon);
            std::string_view pattern =
                colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1);
            bool digits = !num.empty();
            for (char d : num) digits = digits && d >= '0' && d <= '9';
            // A number that is empty or not all digits gets the index args.size(), which fails the
            // test below, so the placeholder is copied whole, braces included.
            size_t index = digits ? static_cast<size_t>(std::atoi(std::string(num).c_str())) : args.size();
            if (index < args.size())
                out += Apply(args[index], pattern);
            else
                out += f.substr(i, close - i + 1);
            // Stops on the closing brace; the loop's own increment then steps past it.
            i = close;
            continue;
        }
        out += ch;
    }
    return out;
}

}  // namespace engine
