// UiSystem: the canvases of one world, their layout, the pointer raycast and the draw list.
//
// Layout walks every enabled canvas depth-first in hierarchy order: inactive objects and
// their subtrees are skipped, each RectTransform is placed in its parent's rectangle, and the
// canvas groups' alpha, interactable and blocksRaycasts flags pass down. The walk also lists
// the raycast targets in drawing order (screen canvases by sort order, then creation), so the
// raycast runs that list backwards and the first hit is the topmost: later siblings over
// earlier ones, children over parents, higher sort orders over lower. World-space canvases
// are drawn but take no pointer events.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/math/Space.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class RectTransform;
class SceneObject;

class UiSystem : public WorldModule {
public:
    explicit UiSystem(World& world);
    static UiSystem& Current();

    uint64_t AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

    // Lays every canvas out for the current screen.
    void Layout();
    // The topmost raycast target at a screen point (pixels, origin bottom-left), from the last
    // layout; nullptr when there is none.
    SceneObject* Raycast(const Vec2& screenPoint) const;
    // Lays out and fills the draw list (the renderer calls it before drawing; benchmarks and
    // tests may call it headless).
    const UiDrawList& BuildDrawList();
    const UiDrawList& DrawList() const { return drawList_; }

    // Whether canvas groups above the element let it be used (from the last layout).
    static bool GroupsAllowInteraction(const RectTransform& rect);

private:
    struct Walk {
        float alpha;
        bool interactable;
        bool blocks;
    };
    struct Target {
        RectTransform* rect;
    };
    void SortCanvases();
    void LayoutCanvas(Canvas& canvas, UiDrawList* draw);
    void LayoutNode(RectTransform& rt, Walk walk, bool screen, float unitScale, UiDrawList* draw);

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    bool sortedValid_ = false;  // sorted_ holds the canvases of canvases_
    std::vector<Target> targets_;
    UiDrawList drawList_;
    uint64_t nextOrder_ = 1;
};

}  // namespace engine
