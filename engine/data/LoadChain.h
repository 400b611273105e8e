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
// The objects one file may expand to, template instances copied in (a level has about a
// thousand); templates that instance each other more than once multiply fast.
constexpr size_t kMaxContentObjects = 50000;

struct LoadChain {
    std::vector<std::string> files;
    int level = 0;  // the nesting level at which the innermost file's root sits
    // Set once a limit is passed (nested too deeply, or a file expanding to too many objects):
    // everything on the chain fails, is not cached (it may fit where it is used from
    // elsewhere), and only this error is reported.
    std::optional<ContentError> overLimit;
    // The error waits for the object of the outermost file where the expansion starts.
    bool placeOpen = false;

    bool Contains(const std::string& path) const {
        return std::find(files.begin(), files.end(), path) != files.end();
    }

    void MarkTooDeep(const std::string& next) {
        if (overLimit) return;
        std::vector<std::string> all = files;
        if (!next.empty()) all.push_back(next);
        if (all.empty()) all.push_back(next);
        std::string message = "objects and templates are nested too deeply (more than " +
                              std::to_string(kMaxContentDepth) + " levels) on the way from " + all.front();
        if (all.size() > 1) message += " through " + all[1];
        if (all.size() > 3) message += ", ...";
        if (all.size() > 2) message += " to " + all.back();
        message += " (" + std::to_string(all.size()) + " files)";
        overLimit = ContentError{all.front(), "", "", "", message};
    }

    // The innermost file expands past kMaxContentObjects at `object` (`field` "template" for an
    // instance): `what` says how. The error names the outermost file, and the object there that
    // the expansion starts at once the chain is back in it.
    void MarkTooMany(const std::string& object, const std::string& field, const std::string& what) {
        if (overLimit) return;
        std::string message = "the objects this expands to pass " + std::to_string(kMaxContentObjects);
        if (files.size() > 1) {
            message += " on the way " + files.front() + " -> " + files[1];
            if (files.size() > 3) message += " -> ...";
            if (files.size() > 2) message += " -> " + files.back();
            message += " (" + std::to_string(files.size()) +
                       " files; templates that instance each other more than once multiply): in " +
                       files.back() + " at " + object + ", " + what;
        } else {
            message += ": " + what;
        }
        const bool here = files.size() <= 1;
        overLimit = ContentError{files.empty() ? "" : files.front(), here ? object : "", "",
                                 here ? field : "", message};
        placeOpen = !here;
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
    if (chain.overLimit) {
        errors.push_back(*chain.overLimit);
        result = nullptr;
    }
    errors.insert(errors.end(), found.begin(), found.end());
    return result;
}

}  // namespace engine
