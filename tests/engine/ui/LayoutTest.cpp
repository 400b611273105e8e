// The canvas scaler and rectangles from anchors, pivot, offsets, scale and rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UiFixture.h"

namespace {

using engine::Vec2;

// Checks the arithmetic of the interface layout, from the canvas scale to the corners of elements
// in screen pixels. The fixture's screen has the 720 x 1280 reference size, where one unit is one
// pixel; tests that change the screen work in both measures. Most set fields on a RectTransform or
// Transform, run a layout directly or through a frame, and then read corners or positions, because
// the results are computed by the layout and not by the assignments. The last test also follows
// changes through to the raycast and the draw list.
TEST(CanvasScaler, BlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // 1080 x 2400: width ratio 1.5, height ratio 1.875; halfway in log space is their
    // geometric mean. 1536 x 2048 (a tablet): 2.1333 wide, 1.6 high.
    const Case cases[] = {
        {{720, 1280}, 0.0f, 1.0f},       {{720, 1280}, 0.5f, 1.0f},       {{720, 1280}, 1.0f, 1.0f},
        {{1080, 1920}, 0.0f, 1.5f},      {{1080, 1920}, 0.5f, 1.5f},      {{1080, 1920}, 1.0f, 1.5f},
        {{1080, 2400}, 0.0f, 1.5f},      {{1080, 2400}, 0.5f, 1.677051f}, {{1080, 2400}, 1.0f, 1.875f},
        {{1536, 2048}, 0.0f, 2.133333f}, {{1536, 2048}, 0.5f, 1.847521f}, {{1536, 2048}, 1.0f, 1.6f},
    };
    // Match 0 takes the width ratio and 1 the height ratio; on a screen of the reference shape
    // both agree and match has no effect. The tolerance is tight enough to tell the means apart:
    // for 1080 x 2400 the arithmetic one would be 1.6875, not 1.677051.
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::Canvas::ScaleFor(c.screen, {720, 1280}, c.match), c.scale, 1e-4f)
            << c.screen.x << " x " << c.screen.y << " at match " << c.match;
    }
}

class Layout : public UiTest {};

TEST_F(Layout, TheCanvasCoversTheScreenInReferenceUnits) {
    engine::Input::SetScreenSize({1080, 2400});
    // Matching the height gives a scale of 2400 / 1280 = 1.875, so the canvas is 1280 units high
    // and 1080 / 1.875 = 576 wide.
    canvas->matchWidthOrHeight = 1.0f;
    engine::SceneObject& full = Element("Full", {0, 0}, {0, 0});
    engine::RectTransform::Of(full).Stretch();
    engine::UiSystem::Current().Layout();
    const auto& root = canvas->Rect().Rect();
    EXPECT_NEAR(root.size.x, 1080 / 1.875f, 1e-3f);
    EXPECT_NEAR(root.size.y, 1280.0f, 1e-3f);
    Vec2 c[4];
    // Corners are in screen pixels, unlike the root rectangle above: index 0 is the lower left and
    // index 2 the upper right.
    engine::RectTransform::Of(full).Corners(c);
    EXPECT_NEAR(c[0].x, 0, 1e-3f);
    EXPECT_NEAR(c[0].y, 0, 1e-3f);
    EXPECT_NEAR(c[2].x, 1080, 1e-2f);
    EXPECT_NEAR(c[2].y, 2400, 1e-2f);
}

TEST_F(Layout, RectanglesFromAnchorsPivotAndOffsets) {
    // A 400 x 200 parent at (100, 100) on the 720 x 1280 screen (scale 1).
    engine::SceneObject& parent = Element("Parent", {100, 100}, {400, 200});
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vec2 lowerLeft, upperRight;  // screen pixels
    };
    // The parent spans (100, 100) to (500, 300) with its centre at (300, 200). The anchor point
    // plus the position gives the pivot, and the size is the anchored span plus sizeDelta. Pinned
    // top-right: (500, 300) + (-10, -20) puts the upper-right corner at (490, 280), and 50 x 40
    // reaches back to (440, 240). Inset: 400 - 20 = 380 wide about x = 300 gives 110 to 490.
    const Case cases[] = {
        {"pinned at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 175},
         {350, 225}},
        {"pinned top-right, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {50, 40},
         {440, 240},
         {490, 280}},
        {"moved from the lower-left", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 10}, {130, 140}, {140, 150}},
        {"stretched, zero offsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {500, 300}},
        {"stretched, inset 10 each side",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {110, 110},
         {490, 290}},
        {"stretched across the width only",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 5},
         {0, 30},
         {100, 205},
         {500, 235}},
        {"pivot moved, anchors at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 50},
         {300, 150},
         {400, 200}},
    };
    for (const Case& c : cases) {
        // The helper pins the element at the lower left; the five assignments below replace that
        // placement completely.
        engine::SceneObject& o = Element(c.what, {0, 0}, {0, 0}, &parent);
        auto& rt = engine::RectTransform::Of(o);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.sizeDelta;
        engine::UiSystem::Current().Layout();
        Vec2 k[4];
        rt.Corners(k);
        EXPECT_NEAR(k[0].x, c.lowerLeft.x, 1e-3f) << c.what;
        EXPECT_NEAR(k[0].y, c.lowerLeft.y, 1e-3f) << c.what;
        EXPECT_NEAR(k[2].x, c.upperRight.x, 1e-3f) << c.what;
        EXPECT_NEAR(k[2].y, c.upperRight.y, 1e-3f) << c.what;
    }
}

TEST_F(Layout, SettingOneOffsetKeepsTheOther) {
    engine::SceneObject& o = Element("Panel", {0, 0}, {0, 0});
    auto& rt = engine::RectTransform::Of(o);
    rt.Stretch();
    // An off-centre pivot makes the test strict: changing the size moves both edges by unequal
    // amounts, so a setter has to correct the position as well to hold the opposite edge still.
    rt.pivot = {0.3f, 0.8f};
    rt.SetOffsetMin({20, 40});
    rt.SetOffsetMax({-30, -60});
    EXPECT_EQ(rt.OffsetMin(), Vec2(20, 40));
    EXPECT_EQ(rt.OffsetMax(), Vec2(-30, -60));
    engine::UiSystem::Current().Layout();
    Vec2 k[4];
    rt.Corners(k);
    EXPECT_NEAR(k[0].x, 20, 1e-3f);
    EXPECT_NEAR(k[0].y, 40, 1e-3f);
    // The upper offsets count back from the far edges: 720 - 30 = 690 and 1280 - 60 = 1220.
    EXPECT_NEAR(k[2].x, 690, 1e-3f);
    EXPECT_NEAR(k[2].y, 1220, 1e-3f);
}

TEST_F(Layout, ScaleAndRotationTurnAboutThePivotAndChildrenFollow) {
    engine::SceneObject& o = Element("Card", {300, 600}, {100, 100});
    auto& rt = engine::RectTransform::Of(o);
    // The position stays (300, 600) but now places the centre, so the card reaches 50 units to
    // each side before scaling.
    rt.pivot = {0.5f, 0.5f};
    o.GetTransform().SetLocalScale({2, 2, 1});
    o.GetTransform().SetLocalEulerAngles({0, 0, 90});
    engine::SceneObject& child = Element("Corner", {0, 0}, {10, 10}, &o);  // at the card's lower-left
    engine::UiSystem::Current().Layout();
    Vec2 k[4];
    rt.Corners(k);
    // 200 x 200 after scaling, centred on the pivot at (300, 600), turned a quarter.
    EXPECT_NEAR(k[0].x, 400, 1e-3f);
    EXPECT_NEAR(k[0].y, 500, 1e-3f);
    engine::RectTransform::Of(child).Corners(k);
    EXPECT_NEAR(k[0].x, 400, 1e-3f);
    EXPECT_NEAR(k[0].y, 500, 1e-3f);
    EXPECT_NEAR(k[2].x, 380, 1e-3f);  // 10 units scaled to 20, turned: up becomes left
    EXPECT_NEAR(k[2].y, 520, 1e-3f);
}

TEST_F(Layout, AScreenChangeReachesEveryElementAtTheNextFrame) {
    engine::SceneObject& o = Element("Right Edge", {0, 0}, {10, 10});
    auto& rt = engine::RectTransform::Of(o);
    // Anchor and pivot both sit on the right edge, so the drawing position is the screen width in
    // pixels: 720 units at scale 1, then at 1.5.
    rt.anchorMin = rt.anchorMax = {1, 0};
    rt.pivot = {1, 0};
    // A frame is run instead of calling the layout, since the point is that a frame picks up the
    // new screen size unasked.
    Step();
    EXPECT_NEAR(rt.DrawingPosition().x, 720, 1e-3f);
    engine::Input::SetScreenSize({1080, 1920});
    Step();
    EXPECT_NEAR(rt.DrawingPosition().x, 1080, 1e-3f);
}

}  // namespace

namespace {

TEST_F(Layout, TransformsFollowTheLayoutInScreenPixelsAndMovesComeBack) {
    engine::Input::SetScreenSize({1080, 1920});  // scale 1.5
    engine::SceneObject& panel = Element("Panel", {100, 200}, {100, 100});
    engine::SceneObject& coin = Element("Coin", {10, 20}, {10, 10}, &panel);
    engine::UiSystem::Current().Layout();
    // Positions add up in units and are then scaled: (100 + 10) x 1.5 = 165 and (200 + 20) x 1.5 =
    // 330.
    testing_support::ExpectNear(coin.GetTransform().Position(), {165, 330, 0}, 1e-3f);
    EXPECT_NEAR(engine::RectTransform::Of(coin).DrawingPosition().x, 165, 1e-3f);

    // Moving the Transform (a transform tween, say) moves the anchored position with it.
    coin.GetTransform().SetPosition(coin.GetTransform().Position() + engine::Vec3(30, 0, 0));
    engine::UiSystem::Current().Layout();
    // 30 pixels are 20 units at scale 1.5, so the anchored x goes from 10 to 30, while the drawing
    // position moves by the full 30 pixels to 195.
    EXPECT_NEAR(engine::RectTransform::Of(coin).anchoredPosition.x, 30, 1e-3f);
    EXPECT_NEAR(engine::RectTransform::Of(coin).DrawingPosition().x, 195, 1e-3f);
}

}  // namespace

namespace {

// A settled layout (laid out twice, nothing changed in between) is kept; each kind of change
// after it must reach the very next raycast and draw list.
TEST_F(Layout, EveryChangeAfterASettledLayoutReachesTheNextRaycastAndDrawing) {
    struct Parts {
        engine::SceneObject* panel;
        engine::SceneObject* button;
        engine::SceneObject* late;   // created inactive
        engine::SceneObject* other;  // a second panel
    };
    struct Case {
        const char* what;
        std::function<engine::SceneObject*(Parts&)> change;  // returns the element to look for
        Vec2 lowerLeft;                                      // where it is after the change
    };
    // The panel's corner is at (100, 100) and the button sits on it. Unless noted, the results are
    // sums of positions: 100 + 100 = 200 for the moved button, 100 + 50 = 150 for the activated
    // element.
    const Case cases[] = {
        {"the element's anchored position",
         [](Parts& p) {
             engine::RectTransform::Of(*p.button).anchoredPosition = {100, 100};
             return p.button;
         },
         {200, 200}},
        {"the element's size and pivot",
         [](Parts& p) {
             // The position stays at the panel's corner but now places the button's centre, so the
             // corner lies 40 lower and further left: 100 - 40 = 60.
             auto& rt = engine::RectTransform::Of(*p.button);
             rt.sizeDelta = {80, 80};
             rt.pivot = {0.5f, 0.5f};
             return p.button;
         },
         {60, 60}},
        {"the parent's anchored position",
         [](Parts& p) {
             engine::RectTransform::Of(*p.panel).anchoredPosition = {300, 300};
             return p.button;
         },
         {300, 300}},
        {"the parent's anchors on a changed screen",
         [](Parts& p) {
             auto& rt = engine::RectTransform::Of(*p.panel);
             rt.anchorMin = rt.anchorMax = {1, 0};
             rt.anchoredPosition = {-300, 100};
             engine::Input::SetScreenSize({1080, 1920});  // scale 1.5: the right edge at 720 units
             return p.button;
         },
         {(720 - 300) * 1.5f, 100 * 1.5f}},
        {"the parent's Transform scale",
         [](Parts& p) {
             // The panel scales about its pivot, the lower-left corner, which stays at (100, 100).
             // The button's 10 units become 20 pixels, hence 120.
             p.panel->GetTransform().SetLocalScale({2, 2, 1});
             engine::RectTransform::Of(*p.button).anchoredPosition = {10, 10};
             return p.button;
         },
         {120, 120}},
        {"a new parent",
         [](Parts& p) {
             // Passing false keeps the button's local placement, so it lands on the new parent's
             // corner instead of staying where it was on the screen.
             p.button->GetTransform().SetParent(&p.other->GetTransform(), false);
             return p.button;
         },
         {400, 400}},
        {"an element activated",
         [](Parts& p) {
             p.late->SetActive(true);
             return p.late;
         },
         {150, 150}},
        {"an element created",
         [this](Parts& p) {
             return &Element("New", {20, 30}, {40, 40}, p.other);
         },
         {420, 430}},
    };
    for (const Case& c : cases) {
        // One case enlarges the screen, so the size is reset before the parts are built.
        engine::Input::SetScreenSize({720, 1280});
        Parts p;
        p.panel = &Element("Panel", {100, 100}, {200, 200});
        p.button = &Element("Button", {0, 0}, {50, 50}, p.panel);
        p.other = &Element("Other", {400, 400}, {200, 200});
        p.late = &Element("Late", {50, 50}, {20, 20}, p.panel);
        p.late->SetActive(false);
        engine::UiSystem& ui = engine::UiSystem::Current();
        // The first call takes in the new elements; the second finds nothing changed and leaves
        // the settled state the test starts from.
        ui.Layout();
        ui.Layout();
        // Raycast is called directly because Hit would run another layout first. The assertion
        // also proves the starting point: the button lies over the panel at (110, 110).
        ASSERT_EQ(ui.Raycast({110, 110}), p.button) << c.what;

        engine::SceneObject* target = c.change(p);
        // One pixel inside the corner, so the hit does not depend on how points exactly on an edge
        // are treated.
        const Vec2 inside = c.lowerLeft + Vec2(1, 1);
        EXPECT_EQ(Hit(inside), target) << c.what << ": the raycast";
        // The draw list lays out too: a quad of the element starts at its new corner.
        const engine::UiDrawList& list = ui.BuildDrawList();
        bool drawn = false;
        // The list holds the other elements too, so it is searched by position; vertex 0 of a
        // plain quad is its lower-left corner.
        for (size_t q = 0; q < list.QuadCount() && !drawn; ++q) {
            const engine::UiVertex& v = list.vertices[q * 4];
            drawn = std::abs(v.x - c.lowerLeft.x) < 1e-2f && std::abs(v.y - c.lowerLeft.y) < 1e-2f;
        }
        EXPECT_TRUE(drawn) << c.what << ": the drawing";
        Vec2 k[4];
        engine::RectTransform::Of(*target).Corners(k);
        EXPECT_NEAR(k[0].x, c.lowerLeft.x, 1e-2f) << c.what;
        EXPECT_NEAR(k[0].y, c.lowerLeft.y, 1e-2f) << c.what;

        // The remaining parts are descendants of these two, also after the change of parent. The
        // frame that follows completes the removal, so old elements cannot cover those of the next
        // case.
        for (engine::SceneObject* o : {p.panel, p.other}) engine::Destroy(o);
        Step();
    }
}

}  // namespace
