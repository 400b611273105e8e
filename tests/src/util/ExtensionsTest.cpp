// Extension helpers: texts, dates, word forms, randoms, rectangle offsets, textures, debug
// lines, rounding and the hierarchy helpers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugLines.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"
#include "support/TestSupport.h"
#include "util/Extensions.h"

namespace {

using namespace std::chrono_literals;
using engine::Vec2;
using engine::Vec3;

// Pins the exact results of the helper functions, mostly at their edges: empty input, values
// outside a range, negative numbers and exact halves. Pure helpers run as plain tests. Those that
// draw random numbers, create objects or record debug lines run on a fixture that supplies a
// world. Many expected values encode a convention that callers see, such as padding or rounding,
// so changing one changes behaviour elsewhere.
TEST(Extensions, TextsAndLists) {
    // The brackets bring their own inner spaces, so an empty list shows two of them. Separators go
    // only between elements, and an empty element still keeps its place.
    EXPECT_EQ(Extensions::Print(std::vector<int>{}), "[  ]");
    EXPECT_EQ(Extensions::Print(std::vector<int>{1, 2, 3}), "[ 1, 2, 3 ]");
    EXPECT_EQ(Extensions::Print(std::vector<std::string>{"a", "", "b"}), "[ a, , b ]");
    EXPECT_EQ(Extensions::UppercaseWords("hello big  world"), "Hello Big  World");
    // Only a space starts a new word here; after a tab the letter stays as it was.
    EXPECT_EQ(Extensions::UppercaseWords("a\tb"), "A\tb");
    // Cyrillic letters take two bytes each in UTF-8, so changing case byte by byte would not work.
    EXPECT_EQ(Extensions::UppercaseWords("уровень пройден"), "Уровень Пройден");
    EXPECT_EQ(Extensions::UppercaseWords(""), "");
    // Only the first match is removed, and the space next to it stays.
    EXPECT_EQ(Extensions::Remove("level 12 level", "level"), " 12 level");
    EXPECT_EQ(Extensions::Remove("abc", "x"), "abc");
}

TEST(Extensions, DatesAndSpans) {
    EXPECT_EQ(Extensions::FormatedDateTime(59s), "0:59");
    EXPECT_EQ(Extensions::FormatedDateTime(0s), "0:00");
    EXPECT_EQ(Extensions::FormatedDateTime(1h + 5s), "1:00:05");
    // 51 hours are 2 days and 3 hours. Minutes are padded to two digits once hours are present,
    // and seconds in all cases, but hours stay unpadded even after days.
    EXPECT_EQ(Extensions::FormatedDateTime(std::chrono::hours(24 * 2 + 3)), "2:3:00:00");
    EXPECT_EQ(Extensions::FormatedDateTime(std::chrono::hours(26) + 3min + 4s), "1:2:03:04");
    EXPECT_EQ(Extensions::FormatedDateTime(3min + 4s, "."), "3.04");
    using namespace std::chrono;
    // Seconds are counted from the start of year 1, so one second into it gives 1.
    EXPECT_EQ(Extensions::InSeconds(sys_days{year{1} / January / 1} + 1s), 1);
    // 1970-01-01 is 719162 days after 0001-01-01.
    EXPECT_EQ(Extensions::InSeconds(sys_seconds{0s}), 719162LL * 86400);
}

TEST(Extensions, WordFormsByTheLastDigits) {
    // The last two digits decide first: 11 to 19 take the third form, so 111 and 112 do too.
    // Otherwise a last digit of 1 takes the first form, 2 to 4 the second, and the rest, including
    // 0, the third.
    const std::map<int, std::string> forms = {{1, "монета"}, {21, "монета"}, {101, "монета"}, {2, "монеты"},
                                              {3, "монеты"}, {4, "монеты"},  {22, "монеты"},  {104, "монеты"},
                                              {0, "монет"},  {5, "монет"},   {11, "монет"},   {19, "монет"},
                                              {20, "монет"}, {25, "монет"},  {111, "монет"},  {112, "монет"}};
    for (const auto& [n, word] : forms)
        EXPECT_EQ(Extensions::DeclOfNum(n, "монета", "монеты", "монет"), std::to_string(n) + " " + word) << n;
    // In the format {0} is the number and {1} the chosen word, so a caller can swap their order.
    EXPECT_EQ(Extensions::DeclOfNum(3, "coin", "coins", "coins", "{1}: {0}"), "coins: 3");
    // In C++ -21 % 10 is -1, so the sign must be dropped to choose the form, while the printed
    // number keeps it.
    EXPECT_EQ(Extensions::DeclOfNum(-21, "a", "b", "c"), "-21 a") << "a negative number is read safely";
}

// The base fixture supplies the world that object creation, frame steps and debug lines rely on.
class ExtensionsInWorld : public testing_support::WorldTest {};

TEST_F(ExtensionsInWorld, RandomDrawsCoverTheirRangesAndNothingElse) {
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[Extensions::RandomRangeWithout(0, 3, 1)];
    // The size is checked before seen[0] and seen[2] are read, because operator[] on a map inserts
    // missing keys.
    EXPECT_EQ(seen.size(), 2u);
    // 3000 even draws over two values give 1500 each with a standard deviation of about 27, so 150
    // leaves wide room for chance. Moving the excluded 1 onto a neighbour would give about 1000
    // and 2000 and fail.
    EXPECT_NEAR(seen[0], 1500, 150);
    EXPECT_NEAR(seen[2], 1500, 150);
    // The upper bound is exclusive, so 3 is as much outside the range as 7. Excluding either takes
    // nothing away.
    for (int exclusion : {3, 7}) {
        std::set<int> all;
        for (int i = 0; i < 300; ++i) all.insert(Extensions::RandomRangeWithout(0, 3, exclusion));
        EXPECT_EQ(all, (std::set<int>{0, 1, 2}));
    }
    std::set<int> indices;
    for (int i = 0; i < 500; ++i) indices.insert(Extensions::GetRandomIndexWithout(std::vector<int>(5)));
    EXPECT_EQ(indices.size(), 5u);
    // An empty list gives -1, which callers must check before using the result as an index.
    EXPECT_EQ(Extensions::GetRandomIndex(std::vector<int>{}), -1);
    EXPECT_EQ(Extensions::GetRandom(std::vector<std::string>{}), "");
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(Extensions::RandomBool(0.0f));
        EXPECT_EQ(Extensions::RandomSign(-3.0f), -1);
        const engine::Color c = Extensions::RandomColor();
        EXPECT_EQ(c.a, 1.0f);
        EXPECT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1);
    }

    // Shuffle: a new default generator each call, so the same list shuffles the same way.
    std::vector<int> a{1, 2, 3, 4, 5, 6}, b = a;
    Extensions::Shuffle(a);
    Extensions::Shuffle(b);
    EXPECT_EQ(a, b);
    // Multisets ignore order, so this shows that no element was lost or doubled.
    EXPECT_EQ(std::multiset<int>(a.begin(), a.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ExtensionsInWorld, OffsetsAndHierarchy) {
    engine::SceneObject& o = engine::CreateObject("Panel");
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.Stretch();
    Extensions::SetLeft(rt, 10);
    Extensions::SetRight(rt, 20);
    // The setter returns the rectangle it changed, which lets calls be nested.
    Extensions::SetTop(Extensions::SetBottom(rt, 30), 40);
    EXPECT_EQ(rt.OffsetMin(), Vec2(10, 30));
    // Right and top are insets from the far edges, so they are stored negated: 20 becomes -20 and
    // 40 becomes -40.
    EXPECT_EQ(rt.OffsetMax(), Vec2(-20, -40));
    EXPECT_EQ(Extensions::GetRectTransform(rt), &rt);

    engine::SceneObject& parent = engine::CreateObject("Parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    o.GetTransform().SetLocalScale({2, 2, 2});
    Extensions::SetToParent(o.GetTransform(), &parent.GetTransform());
    // The local position and rotation are cleared, so the child lands exactly on its parent and
    // takes over its turn.
    testing_support::ExpectNear(o.GetTransform().Position(), {5, 0, 0});
    testing_support::ExpectNear(o.GetTransform().LocalEulerAngles(), {0, 0, 0}, 1e-3f);
    EXPECT_EQ(Extensions::GetParentsCount(o.GetTransform()), 1);
    EXPECT_EQ(Extensions::GetParentsCount(parent.GetTransform()), 0);

    engine::CreateObject("Second", &parent.GetTransform());
    Extensions::DestroyAllChild(parent.GetTransform());
    EXPECT_EQ(parent.GetTransform().ChildCount(), 2u) << "removed at the end of the frame";
    // The panel is one of the removed children, so o and rt must not be used after this frame.
    Step();
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
    EXPECT_TRUE(parent.ActiveSelf());

    Extensions::SetInactive(parent);
    EXPECT_FALSE(parent.ActiveSelf());
}

TEST(Extensions, TexturesAreCroppedAroundTheCentreAndScaledNearest) {
    // Each pixel holds its own coordinates, so the result shows where it was sampled.
    auto make = [](int w, int h) {
        engine::UiTexture t;
        t.Resize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = t.At(x, y);
                // Halving lets coordinates up to 399 fit in a byte, at the price that neighbours
                // such as 298 and 299 look the same.
                p[0] = static_cast<uint8_t>(x / 2);
                p[1] = static_cast<uint8_t>(y / 2);
                p[2] = 0;
                p[3] = 255;
            }
        return t;
    };
    const engine::UiTexture wide = make(400, 200);
    // A square target takes a 200 by 200 crop from x = (400 - 200) / 2 = 100 with a step of 2. The
    // last column reads x = 100 + 99 * 2 = 298, stored as 149.
    auto square = Extensions::MyResize(wide, 100, 100);
    ASSERT_EQ(square->width, 100);
    EXPECT_EQ(square->At(0, 0)[0], 50) << "the crop starts at x = 100";
    EXPECT_EQ(square->At(99, 0)[0], 149) << "and ends at x = 299";
    EXPECT_TRUE(square->filterNearest);
    const engine::UiTexture tall = make(200, 400);
    // A 2:1 target takes a 200 by 100 crop from y = (400 - 100) / 2 = 150. The last row reads y =
    // 150 + 49 * 2 = 248, stored as 124.
    auto strip = Extensions::MyResize(tall, 100, 50);
    ASSERT_EQ(strip->height, 50);
    EXPECT_EQ(strip->At(0, 0)[1], 75) << "the crop starts at y = 150";
    EXPECT_EQ(strip->At(0, 49)[1], 124);

    auto sprite = engine::Sprite::Create(engine::SpriteShape::Circle, 32, 16);
    auto copy = Extensions::CreateReadableTexture(*sprite);
    EXPECT_EQ(copy->width, 32);
    EXPECT_EQ(copy->pixels, sprite->Texture().pixels);
    // The pixels match but the id differs, so the copy is a texture of its own.
    EXPECT_NE(copy->id, sprite->Texture().id);
}

TEST_F(ExtensionsInWorld, DebugLinesNeedACameraForWidthAndNothingForZero) {
    Extensions::DrawLine({0, 0, 0}, {1, 0, 0}, 0.0f);
    Extensions::DrawLine({0, 0, 0}, {1, 0, 0}, -2.0f);
    EXPECT_TRUE(engine::DebugLines::Current().Lines().empty());
    // A thin line is recorded even without a camera; only the wide one below needs it.
    Extensions::DrawLine({0, 0, 0}, {1, 0, 0}, 0.5f);
    EXPECT_EQ(engine::DebugLines::Current().Lines().size(), 1u);
    Extensions::DrawLine({0, 0, 0}, {1, 0, 0}, 4.0f);  // no camera: logged, nothing drawn
    EXPECT_EQ(engine::DebugLines::Current().Lines().size(), 1u);
    Step();
    EXPECT_TRUE(engine::DebugLines::Current().Lines().empty()) << "lines last one frame";
}

TEST(Extensions, Rounding) {
    // Halves go to the nearest even number: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. std::round
    // would give 1, 2 and 3.
    EXPECT_EQ(Extensions::RoundToInt(Vec3(0.5f, 1.5f, -0.5f)), glm::ivec3(0, 2, 0));
    EXPECT_EQ(Extensions::RoundToInt(Vec2(2.5f, 3.5f)), glm::ivec2(2, 4));
    EXPECT_EQ(Extensions::RoundToInt(Vec2(-2.5f, -2.6f)), glm::ivec2(-2, -3));
    // Floor goes towards minus infinity, so -0.5 gives -1 where a plain cast would give 0.
    EXPECT_EQ(Extensions::FloorToInt(Vec3(-0.5f, 1.9f, 2)), glm::ivec3(-1, 1, 2));
    EXPECT_EQ(Extensions::CeilToInt(Vec2(-0.5f, 1.1f)), glm::ivec2(0, 2));
    EXPECT_EQ(Extensions::Abs(Vec3(-1, 2, -3)), Vec3(1, 2, 3));
    EXPECT_EQ(Extensions::WithY(Vec3(1, 2, 3), 9), Vec3(1, 9, 3));
    EXPECT_EQ(Extensions::WithAlpha(engine::Color::Red(), 0.25f), engine::Color(1, 0, 0, 0.25f));
}

}  // namespace
