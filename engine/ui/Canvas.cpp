// Canvas: the scaler, registration with the world's UiSystem, content checks.
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Works out how many screen pixels one canvas unit takes, and ties a canvas to its RectTransform
// and the current UiSystem while it is active. The scale and the RectTransform are both cached:
// each is looked up again only when the settings or the census it was taken from have changed.
float Canvas::ScaleFor(const Vec2& screen, const Vec2& reference, float match) {
    const float w = std::log2(screen.x / reference.x);
    const float h = std::log2(screen.y / reference.y);
    // With match 0.5, a width ratio of 2 (log 1) and a height ratio of 1 (log 0) give 2^0.5, about
    // 1.41.
    return std::exp2(w + (h - w) * match);
}

float Canvas::ScaleFactor() const {
    if (IsWorldSpace()) return 1.0f;
    const Vec2 screen = Input::ScreenSize();
    const Vec3 key(screen, matchWidthOrHeight);
    // The cached reference size starts at 0, so a valid reference resolution always forces the
    // first computation.
    if (key != scaledFor_ || referenceWidth_ != referenceResolution.x ||
        referenceHeight_ != referenceResolution.y) {
        scale_ = ScaleFor(screen, referenceResolution, matchWidthOrHeight);
        scaledFor_ = key;
        referenceWidth_ = referenceResolution.x;
        referenceHeight_ = referenceResolution.y;
    }
    return scale_;
}

RectTransform& Canvas::Rect() {
    // A changed census means some RectTransform came or went, so the kept pointer may dangle and
    // is fetched anew.
    if (!rect_ || rectCensus_ != RectTransform::Census()) {
        rect_ = &RectTransform::Of(GetSceneObject());
        rectCensus_ = RectTransform::Census();
    }
    return *rect_;
}

void Canvas::OnActivate() {
    Rect().canvas = this;
    registeredIn_ = &UiSystem::Current();
    order_ = registeredIn_->AddCanvas(this);
}

void Canvas::OnDeactivate() {
    // Leaves the system it joined, which need not be the current one any more.
    if (registeredIn_) registeredIn_->RemoveCanvas(this);
    registeredIn_ = nullptr;
    auto* rt = GetSceneObject().Get<RectTransform>();
    // The RectTransform may already be gone, or name another canvas, whose link must stay.
    if (rt && rt->canvas == this) rt->canvas = nullptr;
}

void Canvas::RegisterType(TypeRegistry& r) {
    EnumRegistry::Register<CanvasRenderMode>(
        "CanvasRenderMode",
        {{"ScreenSpace", CanvasRenderMode::ScreenSpace}, {"WorldSpace", CanvasRenderMode::WorldSpace}});
    r.Component<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("worldScale", &Canvas::worldScale)
        .Field("faceCamera", &Canvas::faceCamera)
        .Validate([](const Canvas& c, FieldErrors& e) {
            if (c.matchWidthOrHeight < 0 || c.matchWidthOrHeight > 1)
                e.Add("matchWidthOrHeight", "must lie in [0, 1]");
            // ScaleFor divides by both sides and takes logarithms, so neither may be 0 or
            // negative.
            if (c.referenceResolution.x <= 0 || c.referenceResolution.y <= 0)
                e.Add("referenceResolution", "must be more than 0 both ways");
            if (c.worldScale <= 0) e.Add("worldScale", "must be more than 0");
        });
}

}  // namespace engine
