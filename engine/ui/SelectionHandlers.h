// Selection handlers: the element that has the keyboard focus (an input field) is the event
// system's selected object. It hears when it gains and loses the focus, and once per input
// phase while it keeps it.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};

}  // namespace engine
