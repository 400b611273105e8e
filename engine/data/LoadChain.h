// LoadChain: the files being loaded inside one another (a scene, the templates it uses, their
// assets), outermost first, and how deep the load has gone. It finds cycles and bounds how deep
// loads may nest, so that no content can run the loader's recursion off the stack. Internal to
// the content loader.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/ContentError.h"

namespace engine {

// Objects nested in a file, template instances inside one another and files referring to
// files count toward one limit.
constexpr int kMaxContentDepth = 200;

struct LoadChain {
    std::vector<std::string> files;
    int level = 0;  // the nesting level at which the innermost file's root sits
    // Set once the limit is passed: everything on the chain fails, is not cached (it may fit
    // where it is used from elsewhere), and only this error is reported.
    std::optional<ContentError> tooDeep;

    bool Contains(const std::string& path) const {
        return std::find(files.begin(), files.end(), path) != files.end();
    }

    void MarkTooDeep(const std::string& next) {
        if (tooDeep) return;
        std::vector<std::string> all = files;
        if (!next.empty()) all.push_back(next);
        if (all.empty()) all.push_back(next);
        std::string message = "objects and templates are nested too deeply (more than " +
                              std::to_string(kMaxContentDepth) + " levels) on the way from " + all.front();
        if (all.size() > 1) message += " through " + all[1];
        if (all.size() > 3) message += ", ...";
        if (all.size() > 2) message += " to " + all.back();
        message += " (" + std::to_string(all.size()) + " files)";
        tooDeep = ContentError{all.front(), "", "", "", message};
    }

    // "a -> b -> a" when `path` closes a cycle.
    std::string CycleText(const std::string& path) const {
        std::string text;
        for (const auto& f : files) text += f + " -> ";
        return text + path;
    }
};

// Runs a load (chain, errors) -> result with a fresh chain; a chain that went too deep fails
// the load and reports that alone, first.
template <class Load>
auto WithFreshChain(ContentErrors& errors, Load load) {
    LoadChain chain;
    ContentErrors found;
    auto result = load(chain, found);
    if (chain.tooDeep) {
        errors.push_back(*chain.tooDeep);
        result = nullptr;
    }
    errors.insert(errors.end(), found.begin(), found.end());
    return result;
}

}  // namespace engine
