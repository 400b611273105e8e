// What the interface hands the renderer: quads of simple, filled and sliced images, group
// alpha in the vertex colours, batches by texture and canvases in drawing order.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;

// The tests set component fields, call Build and check the vertices, batches or canvases that come
// back. They read those fields without running a frame first, so a change must show in the very
// next build.
class DrawList : public UiTest {
protected:
    // Lays out and returns the current system's list by reference. The tests call it again after
    // each change and use the new result, not the one from the build before.
    const engine::UiDrawList& Build() { return engine::UiSystem::Current().BuildDrawList(); }
    // The bounding box of quads [first, first + count) in screen pixels.
    static engine::UiRect Bounds(const engine::UiDrawList& l, size_t first, size_t count) {
        // The limits start inside out, so the first vertex replaces both. With a count of 0 the
        // box would keep a negative size and match no expected rectangle.
        Vec2 lo(1e9f), hi(-1e9f);
        // Each quad owns four consecutive vertices, so quad 8 is read from vertices 32 to 35.
        for (size_t v = first * 4; v < (first + count) * 4; ++v) {
            lo = glm::min(lo, Vec2(l.vertices[v].x, l.vertices[v].y));
            hi = glm::max(hi, Vec2(l.vertices[v].x, l.vertices[v].y));
        }
        return {lo, hi - lo};
    }
};

// The bar spans x 100 to 300 and y 100 to 150. Every expected box below is a share of that
// rectangle, measured from the edge or direction the origin selects.
TEST_F(DrawList, FilledImagesShowTheirShareFromTheirOrigin) {
    auto& image = *Element("Bar", {100, 100}, {200, 50}).Get<engine::Image>();
    image.type = engine::ImageType::Filled;
    image.fillAmount = 0.4f;
    const auto* l = &Build();
    ASSERT_EQ(l->QuadCount(), 1u);
    EXPECT_EQ(Bounds(*l, 0, 1), (engine::UiRect{{100, 100}, {80, 50}}));
    EXPECT_FLOAT_EQ(l->vertices[1].u, 0.4f) << "the texture is cut, not squeezed";

    // Origin 1 fills from the right: 0.4 of 200 is 80, so the strip starts at 100 + 200 - 80 =
    // 220.
    image.fillOrigin = 1;
    l = &Build();
    EXPECT_EQ(Bounds(*l, 0, 1), (engine::UiRect{{220, 100}, {80, 50}}));

    // Vertical fill with origin 0 grows from the bottom, and 0.4 of 50 leaves a strip 20 high over
    // the full width.
    image.fillMethod = engine::FillMethod::Vertical;
    image.fillOrigin = 0;
    l = &Build();
    EXPECT_EQ(Bounds(*l, 0, 1), (engine::UiRect{{100, 100}, {200, 20}}));

    // A quarter, clockwise from the top: the upper-right quadrant.
    image.fillMethod = engine::FillMethod::Radial360;
    image.fillOrigin = 2;
    image.fillAmount = 0.25f;
    l = &Build();
    // A radial fill may take several quads, so the box covers the whole list. The bar's centre is
    // (200, 125), which becomes the quadrant's lower-left corner.
    const engine::UiRect quarter = Bounds(*l, 0, l->QuadCount());
    EXPECT_NEAR(quarter.min.x, 200, 1e-3f);
    EXPECT_NEAR(quarter.min.y, 125, 1e-3f);
    EXPECT_NEAR(quarter.Max().x, 300, 1e-3f);
    EXPECT_NEAR(quarter.Max().y, 150, 1e-3f);

    // An empty fill adds no quad at all, not one of zero width.
    image.fillAmount = 0.0f;
    EXPECT_EQ(Build().QuadCount(), 0u);
}

TEST_F(DrawList, SlicedImagesKeepTheirCornersAndGroupsFadeTheirSubtree) {
    engine::SceneObject& panel = Element("Panel", {0, 0}, {300, 100});
    auto& image = *panel.Get<engine::Image>();
    image.sprite = engine::Sprite::Create(engine::SpriteShape::RoundedRect, 64, 64, 16);
    image.sprite->border = {20, 20, 20, 20};
    image.type = engine::ImageType::Sliced;
    image.color = {1, 1, 1, 0.8f};
    const auto* l = &Build();
    // The borders cut the panel into a grid of three by three. Quads run from the lower-left (0)
    // to the upper-right (8), whose corner lies at 300 - 20 = 280 and 100 - 20 = 80.
    ASSERT_EQ(l->QuadCount(), 9u);
    EXPECT_EQ(Bounds(*l, 0, 1), (engine::UiRect{{0, 0}, {20, 20}})) << "the lower-left corner keeps its size";
    EXPECT_EQ(Bounds(*l, 8, 1), (engine::UiRect{{280, 80}, {20, 20}}));

    // The child's quad follows the panel's nine, which puts its first vertex at 9 * 4 = 36.
    Element("Child", {10, 10}, {10, 10}, &panel);
    panel.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    l = &Build();
    // Alpha is stored as a byte: 0.8 * 0.5 * 255 = 102. The child has only the group's share, 0.5
    // * 255 = 127.5, rounded to 128.
    EXPECT_EQ(l->vertices[0].rgba[3], 102) << "0.8 x 0.5";
    EXPECT_EQ(l->vertices[9 * 4].rgba[3], 128) << "the child at 0.5";
    EXPECT_EQ(l->batches.size(), 2u) << "the sprite, then the white pixel of the plain child";

    engine::RectTransform::Of(panel).GetSceneObject().Get<engine::CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(Build().QuadCount(), 0u) << "nothing invisible is drawn";
}

TEST_F(DrawList, CanvasesInDrawingOrderWithTheirBatches) {
    Element("Bottom", {0, 0}, {10, 10});
    engine::SceneObject& top = W().CreateObject("Top");
    top.AddComponent<engine::Canvas>().sortOrder = 3;
    Element("Over", {0, 0}, {10, 10}, &top);
    // Created without an Image, so the label adds glyph quads only and the count of batches stays
    // predictable.
    engine::SceneObject& label = Element("Label", {0, 0}, {300, 60}, &top, false);
    label.AddComponent<engine::Text>().text = "Ок";
    engine::SceneObject& world = W().CreateObject("Bar");
    auto& wc = world.AddComponent<engine::Canvas>();
    wc.renderMode = engine::CanvasRenderMode::WorldSpace;
    Element("Fill", {0, 0}, {10, 10}, &world);
    const auto& l = Build();
    ASSERT_EQ(l.canvases.size(), 3u);
    EXPECT_TRUE(l.canvases[0].worldSpace) << "world canvases first";
    EXPECT_FALSE(l.canvases[1].worldSpace);
    // Index 2 is the canvas with sort order 3, drawn after the fixture's own canvas. The world
    // canvas was created last and still comes first.
    EXPECT_EQ(l.canvases[2].batchCount, 2u) << "the plain quad, then the glyphs from the atlas";
    // firstBatch counts from the start of the whole list, so the second batch of this canvas is
    // firstBatch + 1. It holds one quad for each of the two letters.
    EXPECT_EQ(l.batches[l.canvases[2].firstBatch + 1].quadCount, 2u);
}

}  // namespace

namespace {

TEST_F(DrawList, ACanvasInsideACanvasIsDrawnOnceAndARemovedRectTransformLeavesNoDanglingGraphic) {
    engine::SceneObject& inner = Element("Inner Canvas", {0, 0}, {10, 10});
    // The inner canvas is both a child of the outer one and a canvas itself. Drawing it on both
    // paths would give four quads where two are expected.
    inner.AddComponent<engine::Canvas>().sortOrder = 1;
    Element("Child", {0, 0}, {10, 10}, &inner);
    EXPECT_EQ(engine::UiSystem::Current().BuildDrawList().QuadCount(), 2u)
        << "the inner root and its child, each once";

    engine::SceneObject& lone = Element("Lone", {0, 0}, {10, 10});
    // Only the RectTransform goes at first, and the object keeps its Image for a frame. Removing
    // the object afterwards must leave just the two quads counted before.
    engine::Destroy(lone.Get<engine::RectTransform>());
    Step();
    engine::Destroy(&lone);
    Step();
    EXPECT_EQ(engine::UiSystem::Current().BuildDrawList().QuadCount(), 2u);
}

}  // namespace
