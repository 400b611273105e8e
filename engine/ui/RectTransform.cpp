// RectTransform: offsets, the layout of one element in its parent, content checks.
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// Works out where each element lies, from the root downwards. SetRootLayout places the root;
// ApplyLayout then places an element from its parent's rectangle and matrix, so a parent must be
// laid out before its children. Each new placement takes a fresh stamp from a shared counter, and
// a child compares its parent's stamp with the one it last used to see whether its own results
// still hold. A second shared counter, the census, tells when cached child lookups have gone
// stale.
UiMatrix MakeUiMatrix(const Vec2& t, float degrees, const Vec2& s) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), sn = std::sin(r);
    UiMatrix m(1.0f);
    // The columns apply scale first, then rotation, then the move: with 90 degrees and scale (2,
    // 1), the point (1, 0) goes to (0, 2) and then t is added.
    m[0] = glm::vec3(c * s.x, sn * s.x, 0.0f);
    m[1] = glm::vec3(-sn * s.y, c * s.y, 0.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* rt = object.Get<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetOffsetMin(const Vec2& offset) {
    // Read first, because both fields it depends on are overwritten below. With size 100, pivot
    // 0.5 and position 0 the offsets are -50 and 50; setting the lower one to -70 gives size 120
    // and position -10, and the upper one is still 50.
    const Vec2 max = OffsetMax();
    sizeDelta = max - offset;
    anchoredPosition = offset + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(const Vec2& offset) {
    const Vec2 min = OffsetMin();
    sizeDelta = offset - min;
    anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::Stretch() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    anchoredPosition = Vec2(0.0f);
    sizeDelta = Vec2(0.0f);
}

void RectTransform::Corners(Vec2 out[4]) const {
    const Vec2 a = rect_.min, b = rect_.Max();
    out[0] = Apply(matrix_, a);
    out[1] = Apply(matrix_, {b.x, a.y});
    out[2] = Apply(matrix_, b);
    out[3] = Apply(matrix_, {a.x, b.y});
}

// Takes over any outside move of the Transform, stops if nothing has changed, and otherwise
// computes rectangle, matrix and inverse and writes the position back to the Transform.
void RectTransform::ApplyLayout(const RectTransform& parent, float unitScale) {
    Transform& t = GetSceneObject().GetTransform();
    const Vec3 current = t.LocalPosition();
    // Before the first layout there is no written position to compare with, hence the flag. The
    // move is divided by unitScale to get back to layout units: 0.5 at a scale of 0.01 adds 50.
    // Only x and y count.
    if (positionWritten_ && current != writtenPosition_ && unitScale > 0.0f)
        anchoredPosition += Vec2(current - writtenPosition_) / unitScale;
    LayoutInputs in;
    in.unitScale = unitScale;
    in.anchorMin = anchorMin;
    in.anchorMax = anchorMax;
    in.pivot = pivot;
    in.anchoredPosition = anchoredPosition;
    in.sizeDelta = sizeDelta;
    in.position = current;
    in.scale = t.LocalScale();
    in.rotation = t.LocalRotation();
    // The same inputs give the same results: the element and its Transform stay as they are.
    if (positionWritten_ && current == writtenPosition_ && laidOutUnder_ == &parent &&
        parentPlacedAt_ == parent.placedAt_ && std::memcmp(&in, &laidOutFrom_, sizeof in) == 0)
        return;

    // Example for one axis: a parent from -100 to 100, anchors 0 and 1, sizeDelta -20, pivot 0.5
    // and position 0 give a size of 180, a pivot at 0 and a rectangle from -90 to 90.
    const UiRect& parentRect = parent.rect_;
    const Vec2 aMin = parentRect.min + parentRect.size * anchorMin;
    const Vec2 aMax = parentRect.min + parentRect.size * anchorMax;
    const Vec2 size = (aMax - aMin) + sizeDelta;
    const Vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;
    rect_ = {-size * pivot, size};
    // The depth is left to whoever set it. unitScale goes into the Transform only; the matrix
    // below uses the unscaled pivot.
    writtenPosition_ = Vec3(pivotAt * unitScale, current.z);
    positionWritten_ = true;
    t.SetLocalPosition(writtenPosition_);
    const float degrees = t.LocalEulerAngles().z;
    matrix_ = parent.matrix_ * MakeUiMatrix(pivotAt, degrees, {in.scale.x, in.scale.y});
    // A zero scale has no inverse: such an element is hit nowhere.
    const float det = glm::determinant(matrix_);
    inverse_ = std::fabs(det) > 1e-12f ? glm::inverse(matrix_) : UiMatrix(0.0f);
    // With the first two columns zero, every point maps to the same far-off place, outside the
    // rectangle. Children inherit the zero determinant through the parent's matrix.
    if (std::fabs(det) <= 1e-12f) inverse_[2] = glm::vec3(1e30f, 1e30f, 1.0f);
    placedAt_ = ++placements_;
    // Kept as the Transform now stands, so that the next layout finds it unchanged.
    in.position = writtenPosition_;
    laidOutFrom_ = in;
    laidOutUnder_ = &parent;
    parentPlacedAt_ = parent.placedAt_;
}

void RectTransform::SetRootLayout(const UiRect& rect, const UiMatrix& matrix) {
    // Returning without a new stamp lets the elements below keep their results too.
    if (rect == rect_ && std::memcmp(&matrix, &matrix_, sizeof matrix) == 0) return;
    rect_ = rect;
    matrix_ = matrix;
    inverse_ = glm::inverse(matrix);
    placedAt_ = ++placements_;
}

void RectTransform::OnCreate() {
    // Cached lookups may hold nullptr for this object, so arrivals must count as well as removals.
    ++census_;
}

RectTransform* RectTransform::ChildRect(size_t index, const SceneObject& child) {
    if (childRectsCensus_ != census_) {
        childRects_.clear();
        childRectsCensus_ = census_;
    }
    // New entries have a null object, which matches no child, so they are looked up on first use.
    // A nullptr result is cached like any other.
    if (index >= childRects_.size()) childRects_.resize(index + 1);
    ChildEntry& e = childRects_[index];
    if (e.object != &child) e = {&child, child.Get<RectTransform>()};
    return e.rect;
}

void RectTransform::OnRemove() {
    ++census_;
    graphic = nullptr;
    group = nullptr;
    canvas = nullptr;
}

void RectTransform::RegisterType(TypeRegistry& r) {
    auto inUnit = [](const Vec2& v) { return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1; };
    r.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Validate([inUnit](const RectTransform& t, FieldErrors& e) {
            if (!inUnit(t.anchorMin)) e.Add("anchorMin", "each anchor must lie in [0, 1]");
            if (!inUnit(t.anchorMax)) e.Add("anchorMax", "each anchor must lie in [0, 1]");
            // Keeps the span between the anchors from being negative; sizeDelta and pivot are not
            // restricted.
            if (t.anchorMax.x < t.anchorMin.x || t.anchorMax.y < t.anchorMin.y)
                e.Add("anchorMax", "must not lie below or left of anchorMin");
        });
}

}  // namespace engine
