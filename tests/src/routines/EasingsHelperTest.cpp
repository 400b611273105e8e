// The eases at their ends and middle, and values outside the enumeration.
#include <gtest/gtest.h>

#include "routines/EasingsHelper.h"

namespace {

// Feeds a table of eases and inputs through EaseValue and compares within 1e-6. A value outside
// the enumeration, 7 here, must return its input unchanged, as easeNone does. Two of the named
// functions are then checked on their own.
TEST(Easings, ValuesAtTheEndsAndTheMiddle) {
    struct Case {
        EaseType ease;
        float x;
        float expected;
    };
    // The bounce inputs 0.2, 0.5, 0.8 and 0.95 fall in four different arcs of the curve; the first
    // gives 7.5625 * 0.2 * 0.2 = 0.3025.
    const Case cases[] = {
        {EaseType::easeInOutSine, 0.0f, 0.0f},
        {EaseType::easeInOutSine, 0.5f, 0.5f},
        {EaseType::easeInOutSine, 1.0f, 1.0f},
        {EaseType::easeOutBounce, 0.0f, 0.0f},
        {EaseType::easeOutBounce, 0.2f, 0.3025f},
        {EaseType::easeOutBounce, 0.5f, 0.765625f},
        {EaseType::easeOutBounce, 0.8f, 0.94f},
        {EaseType::easeOutBounce, 0.95f, 0.98453125f},
        {EaseType::easeOutBounce, 1.0f, 1.0f},
        {EaseType::easeOutElastic, 0.0f, 0.0f},
        {EaseType::easeOutElastic, 0.5f, 1.015625f},
        {EaseType::easeOutElastic, 1.0f, 1.00048828f},
        {EaseType::easeNone, 0.3f, 0.3f},
        {static_cast<EaseType>(7), 0.3f, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.x);
        EXPECT_NEAR(EasingsHelper::EaseValue(c.x, c.ease), c.expected, 1e-6f);
    }
    // The public forms agree with EaseValue, and the elastic one overshoots at 1.
    EXPECT_EQ(EasingsHelper::easeOutBounce(0.5f), EasingsHelper::EaseValue(0.5f, EaseType::easeOutBounce));
    // The excess is 2^-10 * 0.5, about 0.00049, so a caller cannot count on ending at exactly 1.
    EXPECT_GT(EasingsHelper::easeOutElastic(1.0f), 1.0f);
}

}  // namespace
