// LibraryContext: loads of assets and templates from field values.
#include "engine/data/LibraryContext.h"

#include <algorithm>

#include "engine/data/ContentLibrary.h"
#include "engine/data/ContentText.h"
#include "engine/data/LoadChain.h"

namespace engine {

// Loads the assets and templates that field values name, either inside the caller's LoadChain or,
// without one, through the library's public calls. With a chain, the starting level is copied from
// it once, and maxLevel rises from there as templates load. Failures from the inner load are
// turned into one error text by CannotUse.
LibraryContext::LibraryContext(ContentLibrary* lib, ContentErrors* more, LoadChain* chain)
    : lib_(lib), more_(more), chain_(chain), level_(chain ? chain->level : 0), maxLevel(level_) {}

std::shared_ptr<Asset> LibraryContext::LoadAsset(const std::string& path, std::string& error) {
    if (!lib_) return (error = "the content library is gone", nullptr);
    ContentErrors inner;
    auto a = chain_ ? lib_->LoadAssetImpl(path, inner, *chain_) : lib_->LoadAsset(path, inner);
    if (!a) error = CannotUse("asset", path, inner, more_);
    return a;
}

std::shared_ptr<const ObjectTemplate> LibraryContext::LoadTemplate(const std::string& path,
                                                                   std::string& error) {
    if (!lib_) return (error = "the content library is gone", nullptr);
    ContentErrors inner;
    auto t =
        chain_ ? lib_->LoadTree(path, false, level_ + 1, inner, *chain_) : lib_->LoadTemplate(path, inner);
    if (t && chain_) {
        // The template's root sits one level below this file's: at level 150, a template with 60
        // levels reaches 211 and is refused, while one with 49 reaches exactly 200 and passes.
        if (level_ + 1 + t->Levels() > kMaxContentDepth) {  // cached, and too deep for here
            chain_->MarkTooDeep(path);
            t = nullptr;
        } else {
            maxLevel = std::max(maxLevel, level_ + 1 + t->Levels());
        }
    }
    if (!t) error = CannotUse("template", path, inner, more_);
    return t;
}

bool LibraryContext::OverLimit() const {
    return chain_ && chain_->overLimit;
}

}  // namespace engine
