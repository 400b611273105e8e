// Pool<T>: keeps idle objects of one type for reuse. Create hands out the most recently stored
// object, or makes a new one (with the creation function, else T's empty value) and runs the
// one-time initialiser on it; Store resets an object and keeps it. The pool holds only the idle
// objects; whoever took an object owns it. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

template <class T>
class Pool {
public:
    explicit Pool(int initialBufferSize, std::function<T()> customCreationFunc = {},
                  std::function<void(T&)> ResetAction = {}, std::function<void(T&)> OnetimeInitAction = {})
        : _customCreationFunc(std::move(customCreationFunc)),
          _resetAction(std::move(ResetAction)),
          _onetimeInitAction(std::move(OnetimeInitAction)) {
        if (initialBufferSize < 0) {
            engine::Log::Warning("Pool: the initial buffer size must not be negative (got " +
                                 std::to_string(initialBufferSize) + "); starting with none");
            initialBufferSize = 0;
        }
        _objectStack.reserve(static_cast<size_t>(initialBufferSize));
    }

    // The last stored object, untouched; or a new, once-initialised one that the pool does not keep.
    T Create() {
        if (!_objectStack.empty()) {
            T obj = std::move(_objectStack.back());
            _objectStack.pop_back();
            return obj;
        }
        T obj = _customCreationFunc ? _customCreationFunc() : T{};
        if (_onetimeInitAction) _onetimeInitAction(obj);
        return obj;
    }

    // Resets the object and keeps it for the next Create. Duplicates are not checked.
    void Store(T obj) {
        if (_resetAction) _resetAction(obj);
        _objectStack.push_back(std::move(obj));
    }

    int GetSize() const { return static_cast<int>(_objectStack.size()); }

private:
    std::function<T()> _customCreationFunc;
    std::vector<T> _objectStack;  // top is the back
    std::function<void(T&)> _resetAction;
    std::function<void(T&)> _onetimeInitAction;
};
