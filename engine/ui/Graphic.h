// Graphic: the base of everything the interface draws (Image, Text): a colour and whether the
// pointer can hit it. A graphic draws in the colour times the tint a button puts on it, times
// the alpha of the canvas groups above it. A raycast target is hit wherever its rectangle is,
// whatever its alpha; a graphic that is not one is never hit, and the pointer passes to what
// lies below.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class TypeRegistry;
class RectTransform;

// Appends quads to the draw list in the drawing space of one element.
class UiMeshWriter {
public:
    UiMeshWriter(UiDrawList& list, const UiMatrix& matrix) : list_(list), matrix_(matrix) {}
    // Corners in the element's pivot frame: lower-left, lower-right, upper-right, upper-left.
    void Quad(const UiTexture& texture, const Vec2 p[4], const Vec2 uv[4], const uint8_t rgba[4]);
    // An axis-aligned rectangle of the pivot frame with a rectangle of the texture.
    void Rect(const UiTexture& texture, const UiRect& r, const UiRect& uv, const uint8_t rgba[4]);

private:
    UiDrawList& list_;
    const UiMatrix& matrix_;
};

class Graphic : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    void SetAlpha(float a) { color.a = a; }

    Color color = Color::White();
    bool raycastTarget = true;
    // Set by a button or toggle on its target graphic.
    Color tint = Color::White();

    RectTransform* Rect() const;
    // Adds this graphic's quads; `alpha` is the product of the canvas groups above it.
    virtual void Populate(UiMeshWriter& /*writer*/, const UiRect& /*rect*/, float /*alpha*/) {}

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    // The drawn colour as bytes.
    void DrawnColor(float alpha, uint8_t out[4]) const;
};

}  // namespace engine
