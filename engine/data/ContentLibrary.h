// ContentLibrary: reads the content folder: the build list, scenes, object templates and assets.
//
// - Every file is checked completely before anything is built: unknown component types or
//   fields, values of the wrong kind, references that resolve to nothing, missing templates or
//   assets, template cycles, ambiguous paths. Each problem is one ContentError; a file with
//   errors builds nothing.
// - Templates and assets are loaded once per content path and shared (thread-safe: scene files
//   are read and checked on a worker thread). A scene that loaded cleanly is kept too, so that
//   loading a level again (a restart, the next round of levels) builds from the checked tree
//   without reading it again; SetFileText forgets the kept scenes.
// - File formats are described, with examples, in content/README.md.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Asset.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonText.h"
#include "engine/data/ObjectTemplate.h"

namespace engine {

struct LoadChain;

class ContentLibrary : public std::enable_shared_from_this<ContentLibrary> {
public:
    // `root` is the content folder; content paths ("templates/enemy.json") are relative to it.
    // Libraries are shared: the trees they read keep a weak link back for their assets.
    static std::shared_ptr<ContentLibrary> Create(std::string root);

    const std::string& Root() const { return root_; }

    // The scene paths of content/build.json, main scene first.
    bool ReadBuildList(std::vector<std::string>& scenes, ContentErrors& errors);
    // Build entries for World::SetBuildList: each reads and checks its file off the main thread.
    std::vector<BuildEntry> MakeBuildEntries(const std::vector<std::string>& scenes);

    // A checked scene tree, or nullptr with the errors added.
    std::shared_ptr<const ObjectTemplate> LoadScene(const std::string& path, ContentErrors& errors);
    std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& path, ContentErrors& errors);
    std::shared_ptr<Asset> LoadAsset(const std::string& path, ContentErrors& errors);
    template <class T>
    std::shared_ptr<T> Load(const std::string& path, ContentErrors& errors) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path, errors));
    }
    // The off-thread half of a scene load: a builder for the main thread, or an error text.
    SceneRecipe PrepareScene(const std::string& path);

    // Checks every file of the build list and everything they reference; returns every error.
    ContentErrors CheckAll();

    // Text that stands in for a file (tests and the fuzzer): reads of `path` return `text`.
    void SetFileText(const std::string& path, std::string text);

private:
    friend class TemplateParser;  // loads the templates that instances use
    friend class LibraryContext;  // loads what field values refer to, on the same chain
    explicit ContentLibrary(std::string root);
    struct CachedTemplate {
        std::shared_ptr<const ObjectTemplate> tmpl;
        ContentErrors errors;
    };
    struct CachedAsset {
        std::shared_ptr<Asset> asset;
        ContentErrors errors;
    };

    bool ReadText(const std::string& path, std::string& text, std::string& error) const;
    // `level` is the nesting level at which the tree's root sits (0 for a file loaded alone).
    std::shared_ptr<const ObjectTemplate> LoadTree(const std::string& path, bool scene, int level,
                                                   ContentErrors& errors, LoadChain& chain);
    std::shared_ptr<Asset> LoadAssetImpl(const std::string& path, ContentErrors& errors, LoadChain& chain);

    std::string root_;
    mutable std::mutex mutex_;
    std::map<std::string, CachedTemplate> templates_;
    std::map<std::string, CachedAsset> assets_;
    std::map<std::string, std::shared_ptr<const ObjectTemplate>> scenes_;
    std::map<std::string, std::string> overrides_;
};

}  // namespace engine
