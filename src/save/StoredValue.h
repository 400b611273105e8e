// StoredValue<T>: one observable leaf of the saved record. Writing Value with a different value
// stores it, asks the save system to save and raises OnValueChanged with the new value.
// Numbers and booleans compare by value; the list (a shared vector) compares by identity, so
// changing its items in place is not a change.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"

// Forwards a change's save request to SaveLoadSystem::Instance (does nothing without one).
void RequestRecordSave();

template <class T>
class StoredValue {
public:
    StoredValue() : value(MakeDefault()) {}
    explicit StoredValue(T v) : value(std::move(v)) {}
    StoredValue(const StoredValue&) = delete;
    StoredValue& operator=(const StoredValue&) = delete;

    const T& Value() const { return value; }
    void SetValue(T v) {
        if (value == v) return;
        value = std::move(v);
        RequestRecordSave();
        OnValueChanged.Raise(value);
    }
    // Sets the value without the change operation (reading the record).
    void Load(T v) { value = std::move(v); }

    engine::Event<T> OnValueChanged;

private:
    static T MakeDefault() {
        if constexpr (std::is_same_v<T, std::shared_ptr<std::vector<int>>>)
            return std::make_shared<std::vector<int>>();
        else
            return T{};
    }
    T value;
};

using IntList = std::shared_ptr<std::vector<int>>;
