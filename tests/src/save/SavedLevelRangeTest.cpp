// A stored level below 0 is out of range like a number beyond 32 bits: it is not played, the
// level starts from 0 and the stored text is kept aside.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "support/TestSupport.h"

namespace {

class SavedLevel : public testing_support::WorldTest {};

TEST_F(SavedLevel, ANegativeLevelIsUnreadableAndTheRestIsKept) {
    struct Case {
        const char* stored;
        int level;
        int coins;
        bool corrupt;  // kept under "Data.corrupt" with a warning
    };
    const Case cases[] = {
        {R"({"Game":{"Level":{"Value":-7},"Coins":{"Value":4}}})", 0, 4, true},
        {R"({"Game":{"Level":{"Value":-1}}})", 0, 0, true},
        {R"({"Game":{"Level":{"Value":-2147483648},"Coins":{"Value":2}}})", 0, 2, true},
        {R"({"Game":{"Level":{"Value":0},"Coins":{"Value":-3}}})", 0, -3, false},
        {R"({"Game":{"Level":{"Value":2147483647}}})", 2147483647, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::World world;
        engine::Log::Clear();
        engine::PreferenceStore::Current().SetString("Data", c.stored);
        engine::CreateObject("Save System").AddComponent<SaveLoadSystem>();
        EXPECT_EQ(SLS::Data().Game.Level.Value(), c.level);
        EXPECT_EQ(SLS::Data().Game.Coins.Value(), c.coins);
        EXPECT_EQ(engine::PreferenceStore::Current().GetString("Data.corrupt"), c.corrupt ? c.stored : "");
        EXPECT_EQ(
            engine::Log::Contains(engine::LogLevel::Warning, "out of range use their defaults: Game.Level"),
            c.corrupt);
    }
}

}  // namespace
