// Ref<T>: a weak reference to an engine object (or to an interface that an engine object
// implements). It reads as empty once its target has been removed, so a removed singleton
// counts as "no instance". Copying a Ref never allocates.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    // The target, or nullptr once it has been removed.
    T* Get() const { return (live_ && live_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        live_.reset();
        if (!target) return;
        const Object* obj = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            obj = target;
        } else {
            obj = dynamic_cast<const Object*>(target);
        }
        if (obj)
            live_ = obj->Token();
        else
            ptr_ = nullptr;  // not an engine object: nothing can tell us when it goes away
    }

private:
    std::shared_ptr<const Liveness> live_;
    T* ptr_ = nullptr;
};

}  // namespace engine
