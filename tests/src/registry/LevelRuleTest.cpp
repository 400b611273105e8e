// The steps of docs/adding-a-level-rule.md, done once: the guide's example rule, registered next
// to the game's own, finds a level that cannot be won and passes one that can.
#include <gtest/gtest.h>

#include "engine/data/ContentLibrary.h"
#include "engine/data/ContentRules.h"
#include "registry/GameTypes.h"
#include "support/TestSupport.h"

namespace {

// Step 2 of the guide, as it is written there.
void RegisterEncounterCountRule() {
    engine::ContentRules::Add(
        "encounter count", [](const engine::SceneUnderCheck& s, engine::ContentErrors& errors) {
            if (s.buildIndex == 0) return;  // the main scene is not a level
            for (int node : s.NodesWith("CurrentLevelController"))
                if (s.NodesWith("TriggerZone").empty())
                    errors.push_back(s.Error(node, "CurrentLevelController", "",
                                             "the level has no encounter zone, so it can never be won; "
                                             "add an encounter from content/templates"));
        });
}

class LevelRule : public testing_support::WorldTest {
protected:
    LevelRule() {
        RegisterGameTypes();
        RegisterEncounterCountRule();  // step 3
    }
    std::vector<std::string> Check(const std::string& level) {
        auto lib = engine::ContentLibrary::Create("/nonexistent-content");
        lib->SetFileText("build.json", R"({"scenes": ["main.json", "level.json"]})");
        lib->SetFileText("main.json", R"({"objects": [{"name": "Game"}]})");
        lib->SetFileText("level.json", level);
        std::vector<std::string> mine;
        for (const auto& e : lib->CheckAll())
            if (e.Text().find("encounter zone") != std::string::npos) mine.push_back(e.Text());
        return mine;
    }
};

TEST_F(LevelRule, TheStepsOfTheGuideGiveAWorkingRule) {
    const auto none =
        Check(R"({"objects": [{"name": "Counter", "components": [{"type": "CurrentLevelController"}]}]})");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_NE(none[0].find("level.json: Counter: CurrentLevelController"), std::string::npos) << none[0];
    EXPECT_TRUE(Check(R"({"objects": [{"name": "Counter", "components": [{"type": "CurrentLevelController"}]},
        {"name": "Zone", "tag": "Trigger Zone", "components": [{"type": "TriggerZone"},
            {"type": "BoxCollider", "isTrigger": true}]}]})")
                    .empty());
}

}  // namespace
