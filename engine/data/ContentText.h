// ContentText: small helpers that the content loader's messages share. Internal to the loader.
#pragma once

#include <string>
#include <vector>

#include "engine/data/ContentError.h"
#include "engine/data/LoadChain.h"

namespace engine {

inline std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Why a referenced asset or template cannot be used: its first error; the others go to `more`.
inline std::string CannotUse(const char* kind, const std::string& path, const ContentErrors& inner,
                             ContentErrors* more) {
    if (more) more->insert(more->end(), inner.begin() + (inner.empty() ? 0 : 1), inner.end());
    return std::string(kind) + " " + Quote(path) +
           " cannot be used: " + (inner.empty() ? std::string("it has errors") : inner.front().Text());
}

inline std::string JoinNames(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

inline const std::string& ValueTooDeepText() {
    static const std::string text =
        "the value is nested too deeply (more than " + std::to_string(kMaxContentDepth) + " levels)";
    return text;
}

}  // namespace engine
