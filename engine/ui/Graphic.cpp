// Graphic: the drawn colour, the link to its RectTransform, and the mesh writer.
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Turns quads given in an element's pivot frame into vertices and texture batches, and keeps a
// graphic linked to its RectTransform while it is active. DrawnColor makes the bytes that a
// graphic hands to the writer; Rect builds corners and ends in Quad, which moves them into drawing
// space and appends them. Fully transparent quads are dropped before they touch the list, so the
// vertex count stays four per quad.
void UiMeshWriter::Quad(const UiTexture& texture, const Vec2 p[4], const Vec2 uv[4], const uint8_t rgba[4]) {
    if (rgba[3] == 0) return;
    const uint32_t quad = static_cast<uint32_t>(list_.vertices.size() / 4);
    // Only neighbouring quads are merged, which keeps the drawing order: textures A, A, B, A give
    // three batches. The firstBatch test stops a new canvas from growing the last batch of the
    // canvas before it.
    const bool sameCanvasBatch = !list_.batches.empty() && !list_.canvases.empty() &&
                                 list_.batches.size() > list_.canvases.back().firstBatch &&
                                 list_.batches.back().texture == &texture;
    if (sameCanvasBatch) {
        ++list_.batches.back().quadCount;
    } else {
        list_.batches.push_back({&texture, quad, 1});
        if (!list_.canvases.empty()) ++list_.canvases.back().batchCount;
    }
    for (int i = 0; i < 4; ++i) {
        const Vec2 q = Apply(matrix_, p[i]);
        list_.vertices.push_back({q.x, q.y, uv[i].x, uv[i].y, {rgba[0], rgba[1], rgba[2], rgba[3]}});
    }
}

void UiMeshWriter::Rect(const UiTexture& texture, const UiRect& r, const UiRect& uv, const uint8_t rgba[4]) {
    const Vec2 a = r.min, b = r.Max(), ua = uv.min, ub = uv.Max();
    const Vec2 p[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
    const Vec2 t[4] = {ua, {ub.x, ua.y}, ub, {ua.x, ub.y}};
    Quad(texture, p, t, rgba);
}

RectTransform* Graphic::Rect() const {
    return GetSceneObject().Get<RectTransform>();
}

void Graphic::OnActivate() {
    RectTransform::Of(GetSceneObject()).graphic = this;
}

void Graphic::OnDeactivate() {
    // Looked up again: the RectTransform may have been removed on its own before us.
    auto* rt = GetSceneObject().Get<RectTransform>();
    // Another graphic on the object may have put itself here since; its link must stay.
    if (rt && rt->graphic == this) rt->graphic = nullptr;
}

void Graphic::DrawnColor(float alpha, uint8_t out[4]) const {
    // Clamped before the cast, so 1.2 gives 255 instead of wrapping; 0.5 gives 127.5, rounded to
    // 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    out[0] = byte(color.r * tint.r);
    out[1] = byte(color.g * tint.g);
    out[2] = byte(color.b * tint.b);
    out[3] = byte(color.a * tint.a * alpha);
}

void Graphic::RegisterType(TypeRegistry& r) {
    r.Component<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
