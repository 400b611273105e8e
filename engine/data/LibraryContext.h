// LibraryContext: the ReadContext part that every content read shares: assets and templates load
// through the library (cached), and while a file is checked its loads continue the file's chain.
// Internal to the content loader.
#pragma once

#include "engine/data/ContentError.h"
#include "engine/data/ReadContext.h"

namespace engine {

class ContentLibrary;
struct LoadChain;

// Assets and templates load through the library (cached); errors beyond the first go to `more`.
// While a file is checked, its loads continue the file's chain one level below its root.
class LibraryContext : public ReadContext {
public:
    LibraryContext(ContentLibrary* lib, ContentErrors* more, LoadChain* chain = nullptr);
    std::shared_ptr<Asset> LoadAsset(const std::string& path, std::string& error) override;
    std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& path, std::string& error) override;
    // The chain passed a limit: everything on it fails, and only that is reported.
    bool OverLimit() const;

private:
    ContentLibrary* lib_;
    ContentErrors* more_;
    LoadChain* chain_;
    int level_;

public:
    int maxLevel;  // the deepest level the templates loaded here reach
};

}  // namespace engine
