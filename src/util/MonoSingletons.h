// MonoSingletons<T>: base of a component type T of which one instance publishes itself in
// Instance() when it is created. The first live instance keeps the place; a later duplicate is
// neither registered nor removed; once the registered one is removed the place counts as empty
// and the next instance created takes it. A derived OnCreate must call MonoSingletons<T>::OnCreate().
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "util/SingletonSlot.h"

template <class T>
class MonoSingletons : public engine::Component {
public:
    // The registered instance, or nullptr (with an information line in the log).
    static T* Instance() {
        T* current = instance_.Get();
        if (!current) engine::Log::Info(TypeName() + " MonoSingletons is null");
        return current;
    }

    void OnCreate() override { ClaimInstance(instance_, dynamic_cast<T*>(this)); }

protected:
    MonoSingletons() = default;

private:
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }

    static inline engine::Ref<T> instance_;
};
