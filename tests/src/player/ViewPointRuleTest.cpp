// The content check on view points: a level needs one for its first touch, each jump trigger and
// each zone, and a ViewController to turn to them.
#include <gtest/gtest.h>

#include "engine/data/ContentLibrary.h"
#include "registry/GameTypes.h"
#include "support/TestSupport.h"

namespace {

class ViewPoints : public testing_support::WorldTest {
protected:
    ViewPoints() { RegisterGameTypes(); }

    std::string Check(const std::string& level) {
        auto lib = engine::ContentLibrary::Create("/nonexistent-content");
        lib->SetFileText("build.json", R"({"scenes": ["main.json", "level.json"]})");
        lib->SetFileText("main.json", R"({"objects": [{"name": "Game"}]})");
        lib->SetFileText("level.json", level);
        // Only what this rule says (these levels have no targets, which another rule reports).
        engine::ContentErrors mine;
        for (const auto& e : lib->CheckAll())
            if (e.component == "ViewController") mine.push_back(e);
        return engine::JoinErrors(mine);
    }
};

// `views` view points, one jump trigger and two zones (one of them inactive: it still counts).
std::string Level(int views, bool rig = true) {
    std::string list;
    for (int i = 0; i < views; ++i) list += std::string(i ? ", " : "") + "\"V\"";
    std::string s = R"({"objects": [{"name": "V"},
        {"name": "Jump", "components": [{"type": "JumpTrigger"}, {"type": "BoxCollider", "isTrigger": true}]},
        {"name": "E1", "children": [{"name": "Zone", "tag": "Trigger Zone"}]},
        {"name": "E2", "active": false, "children": [{"name": "Zone", "tag": "Trigger Zone"}]})";
    if (rig)
        s += R"(, {"name": "Rig", "components": [{"type": "ViewController", "_viewTargets": [)" + list +
             "]}]}";
    return s + "]}";
}

TEST_F(ViewPoints, ALevelNeedsOneForTheTouchEachJumpAndEachZone) {
    EXPECT_EQ(Check(Level(4)), "");
    EXPECT_EQ(Check(Level(6)), "");
    const std::string few = Check(Level(3));
    EXPECT_NE(
        few.find(
            "level.json: Rig: ViewController._viewTargets: 3 view points, but the level needs at least 4 "
            "(1 for the first touch + 1 jump triggers + 2 zones)"),
        std::string::npos)
        << few;
    const std::string none = Check(Level(0, false));
    EXPECT_NE(none.find("level.json"), std::string::npos) << none;
    EXPECT_NE(none.find("no ViewController"), std::string::npos) << none;
    // A level with nothing that turns the camera needs nothing.
    EXPECT_EQ(Check(R"({"objects": [{"name": "Ground"}]})"), "");
}

}  // namespace
