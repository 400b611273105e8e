// The content checks of the tutorial: seven hint entries and every panel object named, and no
// jump trigger in the hint window after a zone of the first two levels.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/ContentLibrary.h"
#include "registry/GameTypes.h"
#include "support/TestSupport.h"

namespace {

class TutorialRules : public testing_support::WorldTest {
protected:
    TutorialRules() { RegisterGameTypes(); }

    // Errors of the whole build list whose text contains `about`.
    std::vector<std::string> Check(const std::string& mainOverrides, const std::vector<std::string>& levels,
                                   const std::string& about) {
        auto library = engine::ContentLibrary::Create("content");
        std::string main =
            R"({"objects": [{"name": "Canvas", "children": [{"template": "templates/ui/Tutorial.json")";
        if (!mainOverrides.empty()) main += R"(, "overrides": )" + mainOverrides;
        library->SetFileText("test/main.json", main + "}]}]}");
        std::string build = R"({"scenes": ["test/main.json")";
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string path = "test/level" + std::to_string(i) + ".json";
            library->SetFileText(path, levels[i]);
            build += ", \"" + path + "\"";
        }
        library->SetFileText("build.json", build + "]}");
        std::vector<std::string> found;
        for (const auto& e : library->CheckAll())
            if (e.Text().find(about) != std::string::npos) found.push_back(e.Text());
        return found;
    }

    // A straight path along +z, a zone at z = 30 (0.6 m deep) and, if asked, a jump trigger
    // `jumpAfter` metres past the zone's far side.
    static std::string Level(bool withJump, float jumpAfter = 0.0f) {
        std::string s = R"({"objects": [
            {"name": "Path", "components": [{"type": "LevelPath", "anchors": [[0, 0, 0], [0, 0, 50], [0, 0, 100]]}]},
            {"name": "Encounter", "position": [0, 0, 30], "children": [
                {"name": "Zone", "tag": "Trigger Zone", "components": [{"type": "BoxCollider", "size": [8, 4, 0.6], "isTrigger": true}]}]})";
        if (withJump)
            s +=
                R"(, {"name": "Jump", "position": [0, 0, )" + std::to_string(30.3f + jumpAfter + 0.3f) +
                R"(], "components": [{"type": "JumpTrigger"}, {"type": "BoxCollider", "size": [6, 4, 0.6], "isTrigger": true}]})";
        return s + "]}";
    }
};

TEST_F(TutorialRules, TheControllerNeedsSevenHintEntriesAndEveryPanelObject) {
    EXPECT_TRUE(Check("", {}, "TutorialController").empty());
    const auto shortList =
        Check(R"({"TutorialController": {"tutorialItems": [null, null, null, null, null, null]}})", {},
              "TutorialController");
    ASSERT_EQ(shortList.size(), 1u);
    EXPECT_NE(shortList[0].find("TutorialController.tutorialItems: lists 6 hints"), std::string::npos)
        << shortList[0];
    EXPECT_TRUE(
        Check(R"({"TutorialController": {"tutorialItems": [null, null, null, null, null, null, null]}})", {},
              "TutorialController")
            .empty())
        << "seven empty entries are allowed";
    const auto noPanel =
        Check(R"({"TutorialController": {"secondTutorial": null}})", {}, "TutorialController");
    ASSERT_EQ(noPanel.size(), 1u);
    EXPECT_NE(noPanel[0].find("TutorialController.secondTutorial: is not set"), std::string::npos)
        << noPanel[0];
}

TEST_F(TutorialRules, JumpTriggersStayOutOfTheHintWindowOfTheFirstTwoLevels) {
    struct Case {
        const char* what;
        int level;  // level number of the scene with the jump (0, 1 or 2)
        float jumpAfter;
        bool error;
    };
    const Case cases[] = {
        {"5 m past a zone of level 0", 0, 5.0f, true},      {"14.5 m past a zone of level 1", 1, 14.5f, true},
        {"16 m past: outside the window", 0, 16.0f, false}, {"10 m before the zone", 0, -10.6f, false},
        {"5 m past a zone of level 2", 2, 5.0f, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> levels{Level(false), Level(false), Level(false)};
        levels[static_cast<size_t>(c.level)] = Level(true, c.jumpAfter);
        const auto errors = Check("", levels, "tutorial level");
        EXPECT_EQ(!errors.empty(), c.error) << c.what << (errors.empty() ? "" : ": " + errors[0]);
        if (c.error && !errors.empty()) {
            EXPECT_NE(errors[0].find("Jump: JumpTrigger: lies on the path"), std::string::npos) << errors[0];
        }
    }
}

TEST_F(TutorialRules, WithOneLevelSceneBothTutorialLevelsPlayIt) {
    // Level 1 wraps around to the only level scene, which therefore holds both tutorials.
    EXPECT_EQ(Check("", {Level(true, 5.0f)}, "tutorial level").size(), 1u);
}

}  // namespace
