// ContentError: one problem in a content file, written as
//   file: object path: Component.field: what is wrong
// (parts that do not apply are left out).
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ContentError {
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;
    std::string message;

    std::string Text() const {
        std::string s = file;
        if (!objectPath.empty()) s += ": " + objectPath;
        if (!component.empty())
            s += ": " + component + (field.empty() ? "" : "." + field);
        else if (!field.empty())
            s += ": " + field;
        return s + ": " + message;
    }
};

using ContentErrors = std::vector<ContentError>;

// All errors as lines, for logs and failed operations.
inline std::string JoinErrors(const ContentErrors& errors) {
    std::string s;
    for (const auto& e : errors) s += (s.empty() ? "" : "\n") + e.Text();
    return s;
}

}  // namespace engine
