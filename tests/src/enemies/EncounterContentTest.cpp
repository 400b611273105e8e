// The content check on encounters: each level has targets and a level counter, each zone finds
// active targets among its siblings, nothing stands where no zone starts it, and a group's
// members are all active. The shipped build list passes it.
#include <gtest/gtest.h>

#include "engine/data/ContentLibrary.h"
#include "registry/GameTypes.h"
#include "support/TestSupport.h"

namespace {

class EncounterContent : public testing_support::WorldTest {
protected:
    // The game's component types must be registered before Check() parses scenes that name them.
    EncounterContent() { RegisterGameTypes(); }

    // Wraps `objects`, a comma-separated list of JSON objects, in a level and returns the errors
    // as one text, "" when there are none. main.json has neither targets nor a counter, yet a good
    // level gives "", so the main scene is not held to the level rules.
    std::string Check(const std::string& objects) {
        auto lib = engine::ContentLibrary::Create("/nonexistent-content");
        lib->SetFileText("build.json", R"({"scenes": ["main.json", "level.json"]})");
        lib->SetFileText("main.json", R"({"objects": [{"name": "Game"}]})");
        // The enemies and groups built below name this file as their settings, so it has to exist
        // for the reference to resolve.
        lib->SetFileText("s.json", R"({"asset": "EnemySettings", "speed": 1})");
        lib->SetFileText("level.json", R"({"objects": [)" + objects + "]}");
        engine::ContentErrors mine;  // what the encounter rule says
        for (const auto& e : lib->CheckAll()) {
            // The small levels here have no ViewController, and errors about it would hide the
            // result. Everything else is kept, so a mistake in the test's own JSON shows up too.
            if (e.component != "ViewController") mine.push_back(e);
        }
        return engine::JoinErrors(mine);
    }
};

const std::string kCounter = R"({"name": "Counter", "components": [{"type": "CurrentLevelController"}]})";
const std::string kZone = R"({"name": "Zone", "tag": "Trigger Zone", "components": [{"type": "TriggerZone"},
    {"type": "BoxCollider", "isTrigger": true}]})";
// The name goes into the JSON unescaped, so it must not contain quotes or backslashes.
std::string Enemy(const std::string& name, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "EnemyController", "settings": "s.json"}, {"type": "EnemyHealthController"},
           {"type": "SphereCollider"}]})";
}
std::string Group(const std::string& members) {
    return R"({"name": "Group", "components": [{"type": "EnemyGroupController", "settings": "s.json"},
        {"type": "EnemyGroupHealthController"}, {"type": "BoxCollider"}], "children": [)" +
           members + "]}";
}
// Puts its parts side by side under one parent, which matters because a zone looks for its targets
// among its siblings. The name also begins the paths in the expected messages.
std::string Encounter(const std::string& children) {
    return R"({"name": "Encounter", "children": [)" + children + "]}";
}

TEST_F(EncounterContent, AGoodLevelIsClean) {
    EXPECT_EQ(Check(kCounter + "," +
                    Encounter(kZone + "," + Enemy("A") + "," + Group(Enemy("G1") + "," + Enemy("G2")))),
              "");
}

// Each case breaks one rule and expects the message to name the scene, then the object's path and
// the component where there is one to name.
TEST_F(EncounterContent, EachFaultIsNamedWhereItIs) {
    struct Case {
        std::string objects;
        std::string message;
    };
    // In the case of the inactive enemy, a second, sound encounter gives the level an active
    // target, so the fault lies with the first zone and not with the level.
    const Case cases[] = {
        {kCounter, "level.json: a level needs at least one target"},
        {Encounter(kZone + "," + Enemy("A")),
         "level.json: CurrentLevelController: a level needs a CurrentLevelController"},
        {kCounter + "," + Encounter(kZone + "," + Group(Enemy("G1") + "," + Enemy("G2", false))),
         "level.json: Encounter/Group/G2: EnemyController: a group's members must be active"},
        {kCounter + "," + Encounter(kZone) + "," + Enemy("Stray"),
         "level.json: Stray: EnemyController: this target is not beside a TriggerZone"},
        {kCounter + "," + Encounter(kZone + "," + Enemy("A", false)) + "," +
             Encounter(kZone + "," + Enemy("B")),
         "level.json: Encounter/Zone: TriggerZone: a zone's targets are the active enemies, walls and groups "
         "beside it"},
        {kCounter + "," +
             Encounter(std::string(
                           R"({"name": "Zone", "tag": "Trigger Zone", "components": [{"type": "TriggerZone"},
            {"type": "BoxCollider"}]})") +
                       "," + Enemy("A")),
         "level.json: Encounter/Zone: TriggerZone: a zone needs a trigger volume"},
    };
    for (const Case& c : cases) {
        const std::string errors = Check(c.objects);
        // A substring is searched for because one level can break two rules: the one with the
        // stray enemy also has a zone with nothing beside it.
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

// Reads the real content folder, whose path the build supplies. The errors are not filtered here,
// so those about ViewController count as well.
TEST_F(EncounterContent, TheShippedLevelsAreClean) {
    auto lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    EXPECT_EQ(engine::JoinErrors(lib->CheckAll()), "");
}

}  // namespace
