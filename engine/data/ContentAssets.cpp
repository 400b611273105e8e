// ContentAssets: the library's asset loads: one settings asset, material, mesh description,
// animator graph or curve per file, read field by field into a new asset of its kind, validated,
// cached and shared.
#include "engine/data/ContentLibrary.h"
#include "engine/data/ContentText.h"
#include "engine/data/JsonText.h"
#include "engine/data/LibraryContext.h"
#include "engine/data/LoadChain.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

using Json = nlohmann::json;

namespace {
constexpr int kMaxDepth = kMaxContentDepth;
}  // namespace

namespace {
class AssetContext : public LibraryContext {
public:
    AssetContext(ContentLibrary& lib, LoadChain& chain) : LibraryContext(&lib, nullptr, &chain) {}
    // Fails for each reference, whatever its target, and never uses the callback; the text in
    // error is what the field loop can report for that field.
    bool Reference(const std::string&, ApplyReference, std::string& error) override {
        error = "assets cannot refer to objects";
        return false;
    }
};
}  // namespace

std::shared_ptr<Asset> ContentLibrary::LoadAsset(const std::string& path, ContentErrors& errors) {
    return WithFreshChain(
        errors, [&](LoadChain& chain, ContentErrors& found) { return LoadAssetImpl(path, found, chain); });
}

// The path goes through the cache, the chain checks, reading, validation and OnLoaded, and only
// then into the cache. Problems gather in found first, so that the cache keeps this file's own
// errors apart from those the caller already had.
std::shared_ptr<Asset> ContentLibrary::LoadAssetImpl(const std::string& path, ContentErrors& errors,
                                                     LoadChain& chain) {
    {
        // The lock covers the lookup alone: ReadText below takes the same non-recursive mutex, so
        // holding it further would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = assets_.find(path);
        if (it != assets_.end()) {
            // Failed loads are cached too, as a null asset with its errors, so each later caller
            // gets the same errors without a new read.
            errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
            return it->second.asset;
        }
    }
    if (chain.overLimit) return nullptr;
    // The chain holds the files whose fields are still being read. If a.json refers to b.json and
    // b.json back to a.json, the second request for a.json ends here.
    if (chain.Contains(path)) {
        errors.push_back({path, "", "", "", "asset cycle: " + chain.CycleText(path)});
        return nullptr;
    }
    if (static_cast<int>(chain.files.size()) >= kMaxDepth) {
        chain.MarkTooDeep(path);
        return nullptr;
    }
    ContentErrors found;
    std::shared_ptr<Asset> asset;
    std::string text, error;
    Json j;
    if (!ReadText(path, text, error) || !ParseJsonText(text, j, error)) {
        found.push_back({path, "", "", "", error});
    } else if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
        found.push_back({path, "", "", "", "an asset file is an object with \"asset\": \"Kind\""});
    } else {
        std::string kind = j["asset"];
        const TypeInfo* type = TypeRegistry::Instance().Find(kind);
        if (!type || !type->isAsset) {
            found.push_back(
                {path, "", kind, "",
                 "unknown asset kind (kinds: " + JoinNames(TypeRegistry::Instance().Names(true)) + ")"});
        } else {
            asset = type->makeAsset();
            asset->SetContentPath(path);
            // On the chain only while the fields are read: nested loads see this file as an
            // ancestor, while two fields naming the same asset are no cycle. The pop after the
            // loop must match.
            chain.files.push_back(path);
            AssetContext ctx(*this, chain);
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() == "asset") continue;
                // A fresh text per field; the loop goes on after a failure, so one load lists
                // every bad field.
                std::string e;
                if (NestsDeeperThan(it.value(), kMaxDepth))
                    e = ValueTooDeepText();
                else if (type->ReadField(asset.get(), it.key(), it.value(), ctx, e) || chain.overLimit)
                    continue;
                found.push_back({path, "", kind, it.key(), e});
            }
            chain.files.pop_back();
            // Validation sees only assets whose fields were all read.
            if (found.empty() && !chain.overLimit) {
                FieldErrors fe;
                type->Validate(asset.get(), fe);
                for (const auto& e : fe.All()) found.push_back({path, "", kind, e.field, e.message});
            }
            // Checked again because Validate may have added errors; OnLoaded derives data from
            // validated values only.
            if (found.empty() && !chain.overLimit) asset->OnLoaded();
        }
    }
    // A partly filled asset never leaves this function.
    if (!found.empty() || chain.overLimit) asset.reset();
    errors.insert(errors.end(), found.begin(), found.end());
    if (chain.overLimit) return nullptr;  // not cached: it may fit where it is used from elsewhere
    std::lock_guard<std::mutex> lock(mutex_);
    auto [it, inserted] = assets_.emplace(path, CachedAsset{asset, found});
    return it->second.asset;  // another thread may have been first: everyone shares its asset
}

}  // namespace engine
