// Asset: the base of every settings asset, material, mesh description, animator graph or
// curve loaded from a content file. An asset is loaded once per content path and shared.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    // Content path it was loaded from ("settings/fire.json"), empty when made in code.
    const std::string& ContentPath() const { return contentPath_; }
    void SetContentPath(std::string path) { contentPath_ = std::move(path); }
    // Called once after every field was read; for assets that derive data (a sampled path, a
    // mesh's vertices). Report problems through the registry's validators instead.
    virtual void OnLoaded() {}

private:
    std::string contentPath_;
};

// A shared, read-only reference to a loaded asset.
template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace engine
