// The content check on the character's path: in a level the follower must name the path it
// walks, whether the level leaves it out or sets it to null.
#include <gtest/gtest.h>

#include "engine/data/ContentLibrary.h"
#include "registry/GameTypes.h"
#include "support/TestSupport.h"

namespace {

class PathContent : public testing_support::WorldTest {
protected:
    PathContent() { RegisterGameTypes(); }

    // What the check says about the follower of a level holding a path and `player`.
    std::string Check(const std::string& player, int buildIndex = 1) {
        auto lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        lib->SetFileText("build.json", buildIndex == 1 ? R"({"scenes": ["main.json", "level.json"]})"
                                                       : R"({"scenes": ["level.json"]})");
        lib->SetFileText("main.json", R"({"objects": [{"name": "Game"}]})");
        lib->SetFileText("level.json", R"({"objects": [{"name": "Path", "components": [{"type": "LevelPath",
            "anchors": [[0, 0, 0], [0, 0, 20]]}]}, )" +
                                           player + "]}");
        engine::ContentErrors mine;
        for (const auto& e : lib->CheckAll())
            if (e.component == "PlayerPathFollow") mine.push_back(e);
        return engine::JoinErrors(mine);
    }
};

TEST_F(PathContent, ALevelsFollowerNamesItsPath) {
    struct Case {
        std::string player;
        std::string error;  // "" when clean
    };
    const std::string why =
        ": the character has no path to walk, so it never moves and the level can never be "
        "won (name the object with the level's LevelPath)";
    const Case cases[] = {
        {R"({"template": "templates/Player.json", "overrides": {"PlayerPathFollow": {"pathObject": "Path"}}})",
         ""},
        {R"({"template": "templates/Player.json", "overrides": {"PlayerPathFollow": {"pathObject": null}}})",
         "level.json: Player: PlayerPathFollow.pathObject: is null" + why},
        {R"({"template": "templates/Player.json"})",
         "level.json: Player: PlayerPathFollow.pathObject: is not set" + why},
        {R"({"name": "Walker", "components": [{"type": "PlayerPathFollow", "pathObject": null}]})",
         "level.json: Walker: PlayerPathFollow.pathObject: is null" + why},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.player), c.error) << c.player;
    // The main scene has no path to walk; only levels are checked.
    EXPECT_EQ(Check(R"({"template": "templates/Player.json"})", 0), "");
}

}  // namespace
