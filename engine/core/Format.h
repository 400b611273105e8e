// Format: composite formats as the game's texts use them: "Level {0}", "{0} %", "{0:F1}".
// Supports {N}, {N:Fk} (k decimals), {N:Dk} (k digits, zero padded), {N:0} and {N:0.0...}, and
// "{{" / "}}" for braces. A placeholder without an argument is kept as written.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct FormatArg {
    enum class Kind { Integer, Real, Text } kind;
    long long integer = 0;
    double real = 0.0;
    std::string text;

    FormatArg(const char* s) : kind(Kind::Text), text(s) {}
    FormatArg(std::string s) : kind(Kind::Text), text(std::move(s)) {}
    FormatArg(std::string_view s) : kind(Kind::Text), text(s) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) : kind(Kind::Integer), integer(static_cast<long long>(v)) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T v) : kind(Kind::Real), real(static_cast<double>(v)) {}
    FormatArg(bool b) : kind(Kind::Text), text(b ? "True" : "False") {}
};

std::string FormatList(std::string_view format, const std::vector<FormatArg>& args);

template <class... A>
std::string Format(std::string_view format, A&&... args) {
    return FormatList(format, std::vector<FormatArg>{FormatArg(std::forward<A>(args))...});
}

}  // namespace engine
