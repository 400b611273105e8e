// ContentLibrary: reading content files, the cache of templates and assets, the build list and
// the whole-content check. A tree is parsed (TemplateParser), then checked with stand-in
// components off the main thread (TreeCheck); building on the main thread repeats the reads
// into the real components (TreeBuild). Assets load in ContentAssets.cpp.
#include "engine/data/ContentLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/data/ContentRules.h"
#include "engine/data/JsonText.h"
#include "engine/data/LoadChain.h"
#include "engine/data/TemplateParser.h"
#include "engine/data/TreeCheck.h"
#include "engine/platform/PackagedFile.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
constexpr int kMaxDepth = kMaxContentDepth;

// Keeps the first of errors that read the same: a broken template instanced twice in a file
// reports its other errors once, not once per instance (which would double at each level of
// templates that instance each other).
void DropRepeats(ContentErrors& errors) {
    if (errors.size() < 2) return;
    ContentErrors unique;
    std::set<std::string> seen;
    for (auto& e : errors) {
        if (seen.insert(e.Text()).second) unique.push_back(std::move(e));
    }
    errors = std::move(unique);
}
}  // namespace

ContentLibrary::ContentLibrary(std::string root) : root_(std::move(root)) {}

std::shared_ptr<ContentLibrary> ContentLibrary::Create(std::string root) {
    // The constructor is private, so make_shared cannot be used. The object has to be owned by a
    // shared_ptr: LoadTree takes a weak link from it, and shared_from_this in MakeBuildEntries
    // throws without an owner.
    return std::shared_ptr<ContentLibrary>(new ContentLibrary(std::move(root)));
}

void ContentLibrary::SetFileText(const std::string& path, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    overrides_[path] = std::move(text);
    scenes_.clear();  // any kept scene may use the file
}

bool ContentLibrary::ReadText(const std::string& path, std::string& text, std::string& error) const {
    {
        // Overrides are looked up before the path is checked or the disk is touched, so an
        // override needs no file behind it. The text is copied while the lock is held.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = overrides_.find(path);
        if (it != overrides_.end()) {
            text = it->second;
            return true;
        }
    }
    fs::path p(path);
    // Whole path parts are compared: "a/../b.json" is refused even though it would end up inside
    // the folder, while a file named "a..b.json" passes.
    if (path.empty() || p.is_absolute() ||
        std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; })) {
        error = "content paths are relative to the content folder and stay inside it";
        return false;
    }
    // Through SDL's file layer, so that on a phone the content is read from inside the app's
    // package as well as from a folder.
    if (!ReadPackagedFile((fs::path(root_) / p).string(), text)) {
        error = "the file cannot be read (missing?)";
        return false;
    }
    return true;
}

std::shared_ptr<const ObjectTemplate> ContentLibrary::LoadTree(const std::string& path, bool scene, int level,
                                                               ContentErrors& errors, LoadChain& chain) {
    if (!scene) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = templates_.find(path);
        if (it != templates_.end()) {
            errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
            return it->second.tmpl;
        }
    } else if (level == 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = scenes_.find(path);
        if (it != scenes_.end()) return it->second;
    }
    if (chain.overLimit) return nullptr;
    if (chain.Contains(path)) {
        errors.push_back({path, "", "", "", "template cycle: " + chain.CycleText(path)});
        return nullptr;
    }
    if (level > kMaxDepth || static_cast<int>(chain.files.size()) >= kMaxDepth) {
        chain.MarkTooDeep(path);
        return nullptr;
    }
    ContentErrors found;
    auto tree = std::make_shared<ObjectTemplate>();
    tree->path_ = path;
    tree->isScene_ = scene;
    std::string text, error;
    auto document = std::make_shared<Json>();
    if (!ReadText(path, text, error) || !ParseJsonText(text, *document, error)) {
        found.push_back({path, "", "", "", error});
    } else {
        tree->document_ = document;  // the tree's field values point into it
        chain.files.push_back(path);
        const int outerLevel = chain.level;
        chain.level = level;
        int reached = ParseTree(*this, *tree, *document, scene, found, chain);
        // Values too, so that one run lists every error; the fields' own loads go one level down.
        if (!chain.overLimit) reached = std::max(reached, CheckTree(*this, *tree, found, chain));
        tree->levels_ = reached - level;
        chain.level = outerLevel;
        chain.files.pop_back();
    }
    DropRepeats(found);
    const bool ok = found.empty() && !chain.overLimit;
    std::shared_ptr<const ObjectTemplate> result = ok ? tree : nullptr;
    if (ok) {
        tree->library_ = weak_from_this();
        for (auto& n : tree->nodes_) {
            for (auto& c : n.components) c.checked = true;
        }
    }
    errors.insert(errors.end(), found.begin(), found.end());
    if (!scene && !chain.overLimit) {  // a chain over a limit may fit where it is used from elsewhere
        std::lock_guard<std::mutex> lock(mutex_);
        templates_.emplace(path, CachedTemplate{result, found});
    } else if (scene && level == 0 && result) {
        std::lock_guard<std::mutex> lock(mutex_);
        scenes_.emplace(path, result);
    }
    return result;
}

std::shared_ptr<const ObjectTemplate> ContentLibrary::LoadScene(const std::string& path,
                                                                ContentErrors& errors) {
    return WithFreshChain(errors, [&](LoadChain& chain, ContentErrors& found) {
        return LoadTree(path, true, 0, found, chain);
    });
}

std::shared_ptr<const ObjectTemplate> ContentLibrary::LoadTemplate(const std::string& path,
                                                                   ContentErrors& errors) {
    return WithFreshChain(errors, [&](LoadChain& chain, ContentErrors& found) {
        return LoadTree(path, false, 0, found, chain);
    });
}

bool ContentLibrary::ReadBuildList(std::vector<std::string>& scenes, ContentErrors& errors) {
    const std::string file = "build.json";
    std::string text, error;
    Json j;
    if (!ReadText(file, text, error) || !ParseJsonText(text, j, error)) {
        errors.push_back({file, "", "", "", error});
        return false;
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty()) {
        errors.push_back(
            {file, "", "", "scenes", "expected a non-empty list of scene paths, the main scene first"});
        return false;
    }
    // Cleared only once the list has the right shape. A bad entry further on returns false with
    // the earlier paths already added, so the list counts only when the result is true.
    scenes.clear();
    for (const auto& s : j["scenes"]) {
        if (!s.is_string()) {
            errors.push_back({file, "", "", "scenes", "each entry is the content path of a scene file"});
            return false;
        }
        scenes.push_back(s);
    }
    return true;
}

SceneRecipe ContentLibrary::PrepareScene(const std::string& path) {
    ContentErrors errors;
    auto tree = LoadScene(path, errors);
    if (!tree) return {JoinErrors(errors), nullptr};
    // The builder holds the tree by shared_ptr, so it still works after SetFileText has emptied
    // the scene cache.
    return {"", [tree](Scene& scene) { BuildSceneObjects(*tree, scene); }};
}

std::vector<BuildEntry> ContentLibrary::MakeBuildEntries(const std::vector<std::string>& scenes) {
    std::vector<BuildEntry> entries;
    // Each entry holds the library strongly and so keeps it alive until the entry is gone. Nothing
    // is read here; that waits until the entry is called.
    std::shared_ptr<ContentLibrary> self = shared_from_this();
    for (const auto& s : scenes) entries.push_back({s, [self, s] { return self->PrepareScene(s); }});
    return entries;
}

ContentErrors ContentLibrary::CheckAll() {
    ContentErrors errors;
    std::vector<std::string> scenes;
    if (!ReadBuildList(scenes, errors)) return errors;
    for (size_t i = 0; i < scenes.size(); ++i) {
        auto tree = LoadScene(scenes[i], errors);
        if (tree) ContentRules::Run({*tree, static_cast<int>(i), scenes}, errors);
    }
    DropRepeats(errors);  // a broken template used by several scenes is reported once
    return errors;
}

}  // namespace engine
