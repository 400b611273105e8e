// ReadContext: what field readers need from the file being loaded: references to objects of the
// same file by path, and assets and templates by content path. The loader implements it twice:
// once off the main thread to check a file, once on the main thread to build it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Asset;
class Component;
class ObjectTemplate;
class SceneObject;

class ReadContext {
public:
    virtual ~ReadContext() = default;

    // `apply` receives the object at `path` (relative to the file's roots) once it exists. While
    // a file is only being checked, `object` is null and `components` are stand-ins of the same
    // types. `apply` returns false with `error` set when the target does not fit.
    using ApplyReference = std::function<bool(SceneObject* object, const std::vector<Component*>& components,
                                              std::string& error)>;
    virtual bool Reference(const std::string& path, ApplyReference apply, std::string& error) = 0;

    // A loaded asset (kind-checked by the caller); nullptr with `error` set when it cannot load.
    virtual std::shared_ptr<Asset> LoadAsset(const std::string& contentPath, std::string& error) = 0;
    virtual std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& contentPath,
                                                               std::string& error) = 0;
};

}  // namespace engine
