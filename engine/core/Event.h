// Event<Args...>: a multicast list of handlers.
//
// Contract:
// - A handler is a bound method (object, member function) or a free function. Two handlers are
//   equal when both parts match, so Remove(this, &T::Method) undoes Add(this, &T::Method).
// - Raise calls the handlers synchronously in subscription order, over the list as it stood
//   when the raise began: handlers added during a raise are not called by it, handlers removed
//   during a raise are still called by it. A raise with no subscriber does nothing.
// - A handler added twice runs twice; Remove takes away the most recent matching subscription.
// - A handler bound to an engine object (a component) that has since been removed is skipped.
// - Raising never allocates; the list is compacted after the outermost raise.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // `object` may be of a class derived from the method's class.
    template <class T, class U>
    void Add(T* object, void (U::*method)(Args...)) {
        static_assert(std::is_base_of_v<U, T>, "the method must belong to the object's class or a base");
        handlers_.push_back(MakeBound(static_cast<U*>(object), method));
    }
    void Add(void (*function)(Args...)) { handlers_.push_back(MakeFree(function)); }

    template <class T, class U>
    void Remove(T* object, void (U::*method)(Args...)) {
        static_assert(std::is_base_of_v<U, T>, "the method must belong to the object's class or a base");
        RemoveMatching(MakeBound(static_cast<U*>(object), method));
    }
    void Remove(void (*function)(Args...)) { RemoveMatching(MakeFree(function)); }

    bool HasSubscribers() const {
        for (const auto& h : handlers_) {
            if (h.removedAt == 0 && h.Alive()) return true;
        }
        return false;
    }
    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& h : handlers_) n += (h.removedAt == 0 && h.Alive()) ? 1 : 0;
        return n;
    }
    void Raise(Args... args) {
        if (handlers_.empty()) return;
        const uint64_t mySerial = ++serial_;
        const size_t count = handlers_.size();
        ++raiseDepth_;
        for (size_t i = 0; i < count; ++i) {
            // Copy the few words we need: a handler may add to the list and move it.
            const Handler h = handlers_[i];
            if (h.removedAt != 0 && h.removedAt < mySerial) continue;
            if (!h.Alive()) continue;
            h.invoke(h.object, h.method, args...);
        }
        if (--raiseDepth_ == 0 && dirty_) Compact();
    }

private:
    struct Handler {
        void* object = nullptr;
        alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
        void (*invoke)(void*, const unsigned char*, Args...) = nullptr;
        std::shared_ptr<const Liveness> live;  // set when bound to an engine object
        uint64_t removedAt = 0;                // 0 while subscribed; else the serial at removal

        bool Alive() const { return !live || live->object != nullptr; }
        bool Same(const Handler& o) const {
            return object == o.object && invoke == o.invoke &&
                   std::memcmp(method, o.method, sizeof method) == 0;
        }
    };

    template <class T>
    static Handler MakeBound(T* object, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(Handler::method), "member function pointer too large");
        Handler h;
        h.object = object;
        std::memcpy(h.method, &method, sizeof method);
        h.invoke = [](void* o, const unsigned char* m, Args... a) {
            void (T::*fn)(Args...);
            std::memcpy(&fn, m, sizeof fn);
            (static_cast<T*>(o)->*fn)(a...);
        };
        if constexpr (std::is_base_of_v<Object, T>)
            h.live = object->Token();
        else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* o = dynamic_cast<const Object*>(object)) h.live = o->Token();
        }
        return h;
    }

    static Handler MakeFree(void (*function)(Args...)) {
        Handler h;
        std::memcpy(h.method, &function, sizeof function);
        h.invoke = [](void*, const unsigned char* m, Args... a) {
            void (*fn)(Args...);
            std::memcpy(&fn, m, sizeof fn);
            fn(a...);
        };
        return h;
    }

    void RemoveMatching(const Handler& probe) {
        for (size_t i = handlers_.size(); i-- > 0;) {
            Handler& h = handlers_[i];
            if (h.removedAt != 0 || !h.Same(probe)) continue;
            if (raiseDepth_ > 0) {
                h.removedAt = serial_;
                dirty_ = true;
            } else {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

    void Compact() {
        std::erase_if(handlers_, [](const Handler& h) { return h.removedAt != 0 || !h.Alive(); });
        dirty_ = false;
    }

    std::vector<Handler> handlers_;
    uint64_t serial_ = 0;
    int raiseDepth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
