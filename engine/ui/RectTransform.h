// RectTransform: where an interface element sits inside its parent's rectangle.
//
// Anchors (min, max) are fractions of the parent's rectangle; equal anchors pin a point, apart
// they stretch. The pivot is the fraction of the own rectangle that sits at the anchored
// position, measured from the anchors' reference point (the pivot-weighted point between them).
// The size is the anchors' span plus sizeDelta. The offsets are the distances of the lower-left
// and upper-right corners from their anchors; setting one keeps the other. Local scale and the
// rotation about z come from the object's Transform, so transform tweens turn and scale
// elements.
//
// The interface lays every canvas out in each frame's input phase and again before drawing, so
// a change of the screen size, of a parent or of these fields shows in the next layout;
// Layout() of the UiSystem can be called to see a change at once. An element whose inputs (its
// fields, its Transform, its parent's rectangle and placement) are bit for bit those of its
// last layout keeps that layout's results instead of working them out again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class TypeRegistry;
class Graphic;
class CanvasGroup;
class Canvas;

class RectTransform : public Component {
public:
    static void RegisterType(TypeRegistry& registry);
    // The object's RectTransform, added when it has none.
    static RectTransform& Of(SceneObject& object);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot); }
    void SetOffsetMin(const Vec2& offset);
    void SetOffsetMax(const Vec2& offset);
    // Stretches to the parent's rectangle with zero offsets.
    void Stretch();

    // The rectangle of the last layout, in the element's own pivot frame (the pivot at 0, 0).
    const UiRect& Rect() const { return rect_; }
    // The last layout's placement of the pivot frame in the canvas's drawing space (screen
    // pixels for a screen canvas) and its inverse.
    const UiMatrix& Matrix() const { return matrix_; }
    const UiMatrix& InverseMatrix() const { return inverse_; }
    // The corners in drawing space: lower-left, lower-right, upper-right, upper-left.
    void Corners(Vec2 out[4]) const;
    // The pivot in drawing space (screen pixels for a screen canvas).
    Vec2 DrawingPosition() const { return Apply(matrix_, Vec2(0.0f)); }
    // True when the point (drawing space) lies inside the laid-out rectangle.
    bool ContainsPoint(const Vec2& point) const { return rect_.Contains(Apply(inverse_, point)); }

    // Filled in by the layout: the parent rectangle given, the results. The layout also keeps
    // the object's Transform where the element is (local position = the pivot in the parent's
    // pivot frame, times `unitScale`: 1 on a screen canvas, whose root sits at the screen's
    // centre scaled by the scaler, so world positions are screen pixels; the world scale on a
    // world canvas). A Transform moved by someone else since the last layout moves the
    // anchored position by as much.
    // `parent` has been laid out already (this frame).
    void ApplyLayout(const RectTransform& parent, float unitScale = 1.0f);
    void SetRootLayout(const UiRect& rect, const UiMatrix& matrix);

    // Companions on the same object, kept by them as they are enabled.
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Canvas* canvas = nullptr;
    // Whether the canvas groups above allowed interaction at the last layout.
    bool groupInteractable = true;

    void OnCreate() override;
    void OnRemove() override;

    // The RectTransform of each child, as the layout walk last found it (nullptr: none). Kept
    // while no RectTransform anywhere has come or gone since; an entry whose child is no longer
    // the one in its place is looked up again.
    RectTransform* ChildRect(size_t index, const SceneObject& child);
    // Changes whenever a RectTransform anywhere comes or goes: a pointer to one found while it
    // stays the same is still good.
    static uint64_t Census() { return census_; }

private:
    struct ChildEntry {
        const SceneObject* object = nullptr;
        RectTransform* rect = nullptr;
    };
    // Counts RectTransforms coming (OnCreate) and going (OnRemove), across worlds.
    static inline uint64_t census_ = 1;
    std::vector<ChildEntry> childRects_;
    uint64_t childRectsCensus_ = 0;

    // The element's own share of what the placement is worked out from: all floats, so it
    // compares as bytes. The parent's share is its placement, known by its stamp.
    struct LayoutInputs {
        float unitScale = 0.0f;
        Vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
        Vec3 position{0.0f}, scale{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    static_assert(sizeof(LayoutInputs) == 21 * sizeof(float), "LayoutInputs must have no padding");

    // Stamps of placements, unique across all elements: an element's stamp changes whenever its
    // rectangle or matrix may have changed.
    static inline uint64_t placements_ = 0;
    uint64_t placedAt_ = ++placements_;
    LayoutInputs laidOutFrom_;
    const RectTransform* laidOutUnder_ = nullptr;
    uint64_t parentPlacedAt_ = 0;
    UiRect rect_;
    UiMatrix matrix_{1.0f};
    UiMatrix inverse_{1.0f};
    Vec3 writtenPosition_{0.0f};
    bool positionWritten_ = false;
};

}  // namespace engine
