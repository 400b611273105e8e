// The composite-format helper as the interface's labels use it.
#include <gtest/gtest.h>

#include "engine/core/Format.h"

namespace {

// Checks the text engine::Format returns for given patterns and arguments, first for plain floats,
// then for format codes, argument order and escaped braces.
TEST(Format, TheGeneralFormatOfAFloatShowsAtMostSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const float health = 100.0f - 33.3f - 33.3f;  // 33.399998 in full
    const float nicked = 100.0f - 0.3f;           // 99.700005 in full
    for (const Case& c :
         {Case{health, "33.4"}, Case{nicked, "99.7"}, Case{100.0f, "100"}, Case{0.5f, "0.5"},
          Case{12.34f, "12.34"}, Case{-2.25f, "-2.25"}, Case{1234567.0f, "1234567"}, Case{0.0001f, "0.0001"}})
        EXPECT_EQ(engine::Format("{0}", c.value), c.text) << c.text;
}

TEST(Format, PatternsAndPlaceholders) {
    EXPECT_EQ(engine::Format("{0:F2} %", 12.34f), "12.34 %");
    EXPECT_EQ(engine::Format("Level {0}", 3), "Level 3");
    // The number in the braces picks the argument, not the place in the text: {1} is 5.
    EXPECT_EQ(engine::Format("{1}/{0}", 2, 5), "5/2");
    // Doubled braces come out as single ones and take no argument.
    EXPECT_EQ(engine::Format("{{0}} {0:D3}", 7), "{0} 007");
}

}  // namespace
