// UiCallList: what a button's click (or a slider's, toggle's or field's change) calls: the
// calls bound in content, then the listeners added in code, in the order they were added.
// Code adds a component's method (AddListener(this, &Panel::OnClick), skipped once that
// component is removed, and taken away again by RemoveListener) or any function.
// In content a list is an array of bindings:
//   "onClick": [{ "target": "Menu Hub", "component": "MenuUI", "method": "Restart" }]
// `target` is the path of an object in the same file, `component` (optional) the type to call
// on it (else the first of its components with such a method), `method` a name registered
// with UiMethods. An unknown method or object is a content error.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldCodec.h"
#include "engine/ui/UiMethods.h"

namespace engine {

struct UiCall {
    Ref<Component> target;
    std::string method;
    const UiMethodInvoker* invoke = nullptr;
};

template <class... Args>
class UiCallList {
public:
    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    template <class T, class U>
    void AddListener(T* object, void (U::*method)(Args...)) {
        methods_->Add(object, method);
    }
    template <class T, class U>
    void RemoveListener(T* object, void (U::*method)(Args...)) {
        methods_->Remove(object, method);
    }
    // Takes away what code added (the content's bindings stay).
    void RemoveAllListeners() {
        listeners_.clear();
        methods_ = std::make_shared<Event<Args...>>();
    }
    size_t ListenerCount() const { return listeners_.size() + methods_->SubscriberCount(); }
    const std::vector<UiCall>& Calls() const { return calls; }

    void Invoke(Args... args) {
        UiCallValue v;
        (Fill(v, args), ...);
        // Work on copies: a call may change the lists (a panel that rebinds its button).
        const std::vector<UiCall> bound = calls;
        for (const UiCall& c : bound) {
            if (Component* t = c.target.Get(); t && c.invoke) (*c.invoke)(*t, v);
        }
        // Kept alive through the raise, in case a handler clears the list.
        const std::shared_ptr<Event<Args...>> methods = methods_;
        methods->Raise(args...);
        const auto listeners = listeners_;
        for (const auto& l : listeners) l(args...);
    }

    std::vector<UiCall> calls;

private:
    static void Fill(UiCallValue& v, float f) { v.number = f; }
    static void Fill(UiCallValue& v, bool b) { v.flag = b; }
    static void Fill(UiCallValue& v, const std::string& s) { v.text = s; }
    std::vector<std::function<void(Args...)>> listeners_;
    std::shared_ptr<Event<Args...>> methods_ = std::make_shared<Event<Args...>>();
};

// Reads one binding; shared by every list type.
bool ReadUiCall(const Json& j, UiCall& out, ReadContext& ctx, std::string& error);

template <class... Args>
struct FieldCodec<UiCallList<Args...>> {
    static bool Read(const Json& j, UiCallList<Args...>& out, ReadContext& ctx, std::string& error) {
        if (!j.is_array()) return (error = "expected a list of { \"target\", \"method\" } bindings", false);
        out.calls.clear();
        out.calls.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!ReadUiCall(j[i], out.calls[i], ctx, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
};

}  // namespace engine
