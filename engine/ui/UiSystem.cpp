// UiSystem: the canvas list, the layout walk, the raycast and the draw list.
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps a world's canvases sorted and walks their trees, either for layout alone or for layout
// plus drawing. Both walks rebuild the raycast target list from nothing, so Raycast answers for
// whichever ran last. Group state travels down the walk by value, and its interactable result is
// stored on each element for GroupsAllowInteraction to read later.
UiSystem::UiSystem(World& world) : WorldModule(world) {
    world.GetModule<EventSystem>();  // pointer events come with the first canvas
}

UiSystem& UiSystem::Current() {
    return World::Current()->GetModule<UiSystem>();
}

// Adding a listed canvas again does not duplicate it, yet every call hands out a fresh, higher
// number. That number breaks ties between equal sort orders.
uint64_t UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
    sortedValid_ = false;
    return nextOrder_++;
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    auto it = std::find(canvases_.begin(), canvases_.end(), canvas);
    if (it != canvases_.end()) canvases_.erase(it);
    sortedValid_ = false;
}

void UiSystem::SortCanvases() {
    // World canvases first (drawn with the scene), then screen canvases by sort order. The
    // order is total, so a list still in order (no canvas came, went or changed its sort order
    // or mode) is the one sorting would give.
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->IsWorldSpace() != b->IsWorldSpace()) return a->IsWorldSpace();
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->Order() < b->Order();
    };
    // The flag covers canvases that came or went; the is_sorted pass catches a sortOrder or mode
    // edited directly on a canvas, which nothing reports here.
    if (sortedValid_ && std::is_sorted(sorted_.begin(), sorted_.end(), before)) return;
    sorted_.assign(canvases_.begin(), canvases_.end());
    std::sort(sorted_.begin(), sorted_.end(), before);
    sortedValid_ = true;
}

void UiSystem::Layout() {
    SortCanvases();
    targets_.clear();
    for (Canvas* c : sorted_) LayoutCanvas(*c, nullptr);
}

const UiDrawList& UiSystem::BuildDrawList() {
    SortCanvases();
    targets_.clear();
    drawList_.Clear();
    for (Canvas* c : sorted_) LayoutCanvas(*c, &drawList_);
    return drawList_;
}

void UiSystem::LayoutCanvas(Canvas& canvas, UiDrawList* draw) {
    SceneObject& object = canvas.GetSceneObject();
    if (!object.ActiveInHierarchy()) return;
    RectTransform& root = canvas.Rect();
    const bool screen = !canvas.IsWorldSpace();
    if (screen) {
        const Vec2 px = Input::ScreenSize();
        const float s = canvas.ScaleFactor();
        const Vec2 size = px / s;
        // The root rectangle is centred on its own origin and the matrix moves it to mid-screen.
        // For 1920x1080 pixels and a scale factor of 2, the size is 960x540 and the lower-left
        // corner (-480, -270), which maps to -480 * 2 + 960 = 0 and -270 * 2 + 540 = 0.
        root.SetRootLayout({-size * 0.5f, size}, MakeUiMatrix(px * 0.5f, 0.0f, Vec2(s)));
        // The root's Transform matches, so the elements' world positions are screen pixels.
        Transform& t = object.GetTransform();
        const Vec3 position(px * 0.5f, 0.0f), scale(s, s, 1.0f);
        // Each part is written only when it differs, so an unchanged screen leaves the Transform
        // untouched.
        if (t.LocalPosition() != position) t.SetLocalPosition(position);
        if (t.LocalRotation() != IdentityQuat()) t.SetLocalRotation(IdentityQuat());
        if (t.LocalScale() != scale) t.SetLocalScale(scale);
    } else {
        // The pivot lands on the origin: a 400x200 canvas with pivot (0.5, 0.5) starts at (-200,
        // -100).
        root.SetRootLayout({-root.sizeDelta * root.pivot, root.sizeDelta}, UiMatrix(1.0f));
    }
    if (draw) {
        UiCanvasDraw cd;
        cd.worldSpace = !screen;
        cd.faceCamera = canvas.faceCamera;
        if (!screen)
            cd.model = object.GetTransform().LocalToWorld() * glm::scale(Mat4(1.0f), Vec3(canvas.worldScale));
        // Taken before the walk adds any batches, so it is the index where this canvas's own
        // batches start.
        cd.firstBatch = static_cast<uint32_t>(draw->batches.size());
        draw->canvases.push_back(cd);
    }
    Walk walk{1.0f, true, true};
    LayoutNode(root, walk, screen, screen ? 1.0f : canvas.worldScale, draw);
}

// walk is a copy, so a group affects its own element and subtree but not its siblings. Alphas
// multiply (0.5 inside 0.5 gives 0.25), while a flag once turned off cannot be turned on again
// further down.
void UiSystem::LayoutNode(RectTransform& rt, Walk walk, bool screen, float unitScale, UiDrawList* draw) {
    if (const CanvasGroup* g = rt.group; g) {
        walk.alpha *= g->alpha;
        walk.interactable = walk.interactable && g->interactable;
        walk.blocks = walk.blocks && g->blocksRaycasts;
    }
    rt.groupInteractable = walk.interactable;
    if (Graphic* g = rt.graphic; g) {
        // Recorded before the children are visited, which puts a parent ahead of them in the list
        // and lets the backwards search in Raycast meet the children first.
        if (screen && walk.blocks && g->raycastTarget) targets_.push_back({&rt});
        if (draw) {
            UiMeshWriter writer(*draw, rt.Matrix());
            g->Populate(writer, rt.Rect(), walk.alpha);
        }
    }
    const Transform& t = rt.GetSceneObject().GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        SceneObject& child = t.GetChild(i).GetSceneObject();
        // The element's own flag is enough here: the root was checked with ActiveInHierarchy and
        // the walk never enters an inactive object.
        if (!child.ActiveSelf()) continue;
        RectTransform* crt = rt.ChildRect(i, child);
        // A canvas inside a canvas is laid out and drawn as a root of its own.
        if (!crt || crt->canvas) continue;
        // Must precede the recursion, since the grandchildren are placed against this child's
        // finished rectangle.
        crt->ApplyLayout(rt, unitScale);
        LayoutNode(*crt, walk, screen, unitScale, draw);
    }
}

SceneObject* UiSystem::Raycast(const Vec2& p) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (it->rect->ContainsPoint(p)) return &it->rect->GetSceneObject();
    }
    return nullptr;
}

// Reads the stored flag, so a change to a group counts only after the next layout walk.
bool UiSystem::GroupsAllowInteraction(const RectTransform& rect) {
    return rect.groupInteractable;
}

}  // namespace engine
