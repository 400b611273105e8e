// Canvas: the root of an interface tree.
//
// Screen space: covers the screen; the scaler maps the reference resolution (720 x 1280 by
// default) to the screen, blending the width and height ratios in log space by `match`
// (0 = follow the width, 1 = follow the height):
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match)
// so the canvas is screen / scale units large. Higher sort orders draw on top and are hit
// first.
// World space: a rectangle of sizeDelta units (its RectTransform's) placed by the object's
// Transform, `worldScale` world units per canvas unit, drawn after the 3D scene; with
// `faceCamera` it turns to the camera (health bars and labels over enemies). World canvases
// take no pointer events.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Space.h"

namespace engine {

class TypeRegistry;
class UiSystem;
class RectTransform;

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    // The scaler's factor for a screen.
    static float ScaleFor(const Vec2& screen, const Vec2& reference, float match);
    // The factor for the current screen (1 for a world canvas).
    float ScaleFactor() const;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    int sortOrder = 0;
    Vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.5f;
    float worldScale = 0.01f;
    bool faceCamera = true;

    RectTransform& Rect();
    bool IsWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
    uint64_t Order() const { return order_; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    UiSystem* registeredIn_ = nullptr;
    uint64_t order_ = 0;
    // The RectTransform as last found (while no RectTransform came or went since) and the
    // scaler's factor for the last screen and settings asked about.
    RectTransform* rect_ = nullptr;
    uint64_t rectCensus_ = 0;
    mutable Vec3 scaledFor_{0.0f};
    mutable float referenceWidth_ = 0.0f, referenceHeight_ = 0.0f;
    mutable float scale_ = 1.0f;
};

}  // namespace engine
