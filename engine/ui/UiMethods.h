// UiMethods: component methods that content may bind to a button's click list (or a slider's,
// toggle's or input field's list) by name. A component type lists its callable methods once,
// at registration:
//   UiMethods::Register<MenuUI>("Restart", &MenuUI::Restart);
//   UiMethods::Register<SettingsPanel>("SetVolume", &SettingsPanel::SetVolume);  // void(float)
// Methods take nothing, or the value of the list that calls them (float, bool or text). Base
// classes' methods are found for derived types registered with the type registry.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The value a list passes to its calls.
struct UiCallValue {
    float number = 0.0f;
    bool flag = false;
    std::string_view text;
};

using UiMethodInvoker = std::function<void(Component&, const UiCallValue&)>;

class UiMethods {
public:
    template <class T>
    static void Register(const std::string& name, void (T::*m)()) {
        Add(typeid(T), name, [m](Component& c, const UiCallValue&) { (static_cast<T&>(c).*m)(); });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*m)(float)) {
        Add(typeid(T), name, [m](Component& c, const UiCallValue& v) { (static_cast<T&>(c).*m)(v.number); });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*m)(bool)) {
        Add(typeid(T), name, [m](Component& c, const UiCallValue& v) { (static_cast<T&>(c).*m)(v.flag); });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*m)(const std::string&)) {
        Add(typeid(T), name,
            [m](Component& c, const UiCallValue& v) { (static_cast<T&>(c).*m)(std::string(v.text)); });
    }

    // The invoker of `name` on a component of this dynamic type (or a registered base), or
    // nullptr.
    static const UiMethodInvoker* Find(const Component& component, const std::string& name);
    // The method names callable on this component, for error messages.
    static std::vector<std::string> NamesFor(const Component& component);

private:
    static void Add(std::type_index type, const std::string& name, UiMethodInvoker invoker);
};

}  // namespace engine
