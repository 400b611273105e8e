// Object: the base of everything the engine removes (scene objects, components, scenes).
// Each object owns a small shared liveness token; Ref<T> holds the token, so a reference to a
// removed object reads as empty instead of dangling.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every Ref to it; `object` is cleared when the object is freed.
struct Liveness {
    Object* object = nullptr;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // A short description for log lines: the object path, and the type for components.
    virtual std::string Describe() const = 0;

    const std::shared_ptr<Liveness>& Token() const { return live_; }

protected:
    Object();

private:
    std::shared_ptr<Liveness> live_;
};

// Demangled C++ type name of a polymorphic object, without the namespace.
std::string TypeNameOf(const std::type_info& type);

}  // namespace engine
