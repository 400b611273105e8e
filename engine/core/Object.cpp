// Object: liveness tokens and type names for log lines.
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {

// Ties each object to a shared token that is set on construction and cleared on destruction, and
// shortens type names for logs.
Object::Object() : live_(std::make_shared<Liveness>()) {
    live_->object = this;
}

Object::~Object() {
    live_->object = nullptr;
}

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : type.name();
    // __cxa_demangle returns malloc'ed memory, and free accepts the null of a failure.
    std::free(raw);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
