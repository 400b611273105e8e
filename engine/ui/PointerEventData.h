// PointerEventData and the pointer handler interfaces: what the UI event system hands to the
// components of the element under the primary pointer. A component takes part by deriving from
// the handler interfaces it needs; events go to the nearest object, from the hit element up
// through its ancestors, that has a handler for them.
#pragma once

#include "engine/math/Space.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    Vec2 position{0.0f};             // screen pixels, origin bottom-left, +y up
    Vec2 delta{0.0f};                // movement since the previous pointer update (drag), pixels
    Vec2 pressPosition{0.0f};        // where the press began
    SceneObject* pressed = nullptr;  // the object that received the down, if any
    SceneObject* hovered = nullptr;  // the topmost raycast target under the pointer, if any
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

}  // namespace engine
