// The content check on levels that load but could never be won: walls and groups without their
// health component or collider, a group without members, a zone switched off inside an active
// encounter, and casts that are enemies or enemy shots.
#include <gtest/gtest.h>

#include "enemies/WinnableLevelCheck.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/ContentRules.h"
#include "registry/GameTypes.h"
#include "support/TestSupport.h"

namespace {

// Feeds small hand-written levels to the winnability rule and compares the error text that comes
// back. Each level is glued together from JSON fragments: the helpers build objects, Check wraps
// them into a scene, loads it beside the shipped templates and runs the rule on the result. An
// empty string means the level passed. One test expects that for sound levels, the other expects
// exactly one error for each broken one.
class WinnableLevel : public testing_support::WorldTest {
protected:
    // Has to come before any Check, since the level text refers to components by name, such as
    // "TriggerZone", and loading needs those types registered.
    WinnableLevel() { RegisterGameTypes(); }

    // What the rule says about a level of these objects (with the shipped templates at hand).
    std::string Check(const std::string& objects) {
        auto lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        // The objects arrive as a comma-separated list without brackets. The text is laid over a
        // library created anew for this call, so no case sees the level of another.
        lib->SetFileText("level.json", R"({"objects": [)" + objects + "]}");
        engine::ContentErrors errors;
        auto tree = lib->LoadScene("level.json", errors);
        // The prefix keeps a level that fails to load from looking like a finding of the rule: it
        // matches neither the empty string nor an expected error, so a typo in a fragment fails
        // the test.
        if (!tree) return "does not load: " + engine::JoinErrors(errors);
        const std::vector<std::string> build = {"main.json", "level.json"};
        WinnableLevelCheck::Check({*tree, 1, build}, errors);
        return engine::JoinErrors(errors);
    }
};

const std::string kZone = R"({"name": "Zone", "tag": "Trigger Zone", "components": [{"type": "TriggerZone"},
    {"type": "BoxCollider", "isTrigger": true}]})";
const std::string kEnemy = R"({"template": "templates/enemies/FireEnemy.json", "name": "Enemy"})";
// A single component entry, not a whole object: it goes inside a "components" list, and the caller
// adds the comma and the brackets around it.
const std::string kGroupParts = R"({"type": "EnemyGroupController", "settings": "settings/IceGroup.json"})";

// The children are a comma-separated list like the one Check takes. The fixed name is why the
// expected errors below begin their object path with "Encounter/".
std::string Encounter(const std::string& children, bool active = true) {
    return R"({"name": "Encounter", "active": )" + std::string(active ? "true" : "false") +
           R"(, "children": [)" + children + "]}";
}
// Sets one cast field and leaves the others out. Caster("firePrefab", "a.json") gives a
// LaunchController holding "firePrefab": "a.json", and the one-error check below relies on the
// absent fields raising nothing themselves.
std::string Caster(const std::string& field, const std::string& tmpl) {
    return R"({"name": "P", "components": [{"type": "LaunchController", ")" + field + R"(": ")" + tmpl +
           R"("}]})";
}

// The second level holds an inactive zone inside an inactive encounter and passes; the next test
// puts the same zone into an active encounter, where it is an error.
TEST_F(WinnableLevel, TheShippedTargetsAndCastsPass) {
    EXPECT_EQ(Check(Encounter(kZone + "," + kEnemy + R"(, {"template": "templates/walls/Wall.json"},
                  {"template": "templates/groups/IceGroup.json"})") +
                    R"(, {"template": "templates/Player.json"})"),
              "");
    // A whole encounter switched off, zone and all, leaves nothing waiting.
    EXPECT_EQ(Check(Encounter(R"({"name": "Zone", "active": false, "components": [{"type": "TriggerZone"}]})",
                              false)),
              "");
}

TEST_F(WinnableLevel, EachFaultIsNamedWhereItIs) {
    struct Case {
        std::string objects;
        std::string error;
    };
    // Left open after a comma on purpose: each case appends the parts it keeps and closes the list
    // and the object. Adding only a BoxCollider gives a wall that lacks its health component and
    // nothing else, so just one error can follow.
    const std::string wallParts = R"({"name": "Wall", "components": [{"type": "WallController"}, )";
    const std::string groupParts = R"({"name": "Group", "components": [)" + kGroupParts + ", ";
    const Case cases[] = {
        {Encounter(wallParts + R"({"type": "BoxCollider"}]})"),
         "level.json: Encounter/Wall: WallController: a wall needs its WallHealthController on its "
         "own object: without it no hit counts and it never falls"},
        {Encounter(wallParts + R"({"type": "WallHealthController"}]})"),
         "level.json: Encounter/Wall: WallController: a wall needs a collider on its own object: "
         "without it nothing hits it"},
        {Encounter(groupParts + R"({"type": "BoxCollider"}], "children": [)" + kEnemy + "]}"),
         "level.json: Encounter/Group: EnemyGroupController: a group needs its "
         "EnemyGroupHealthController on its own object"},
        {Encounter(groupParts + R"({"type": "EnemyGroupHealthController"}], "children": [)" + kEnemy + "]}"),
         "level.json: Encounter/Group: EnemyGroupController: a group needs a collider on its own object"},
        {Encounter(groupParts + R"({"type": "EnemyGroupHealthController"}, {"type": "BoxCollider"}]})"),
         "level.json: Encounter/Group: EnemyGroupController: a group needs at least one member (a "
         "child with an enemy): an empty group has nothing to kill"},
        {Encounter(R"({"name": "Zone", "active": false, "components": [{"type": "TriggerZone"}]},)" + kEnemy),
         "level.json: Encounter/Zone: active: the zone is inactive: it never starts the targets "
         "beside it, and the level can never be won"},
        {Encounter(R"({"name": "Zone", "components": [{"type": "TriggerZone", "enabled": false}]},)" +
                   kEnemy),
         "level.json: Encounter/Zone: TriggerZone.enabled: the zone is switched off: it never starts"},
        {Caster("firePrefab", "templates/enemies/FireEnemy.json"),
         "level.json: P: LaunchController.firePrefab: \"templates/enemies/FireEnemy.json\" is an "
         "enemy, not something the player casts"},
        {Caster("icePrefab", "templates/projectiles/EnemyIceShard.json"),
         "level.json: P: LaunchController.icePrefab: \"templates/projectiles/EnemyIceShard.json\" is "
         "an enemy's shot (tagged \"Enemy Projectile\"): it would hit the player, not the targets"},
        {Caster("firePrefab", "templates/projectiles/EarthCast.json"),
         "level.json: P: LaunchController.firePrefab: \"templates/projectiles/EarthCast.json\" has "
         "no ProjectileController on its root"},
        {Caster("earthPrefab", "templates/projectiles/FireBall.json"),
         "level.json: P: LaunchController.earthPrefab: \"templates/projectiles/FireBall.json\" has "
         "no EarthSpikes on its root"},
        // Set through an instance of the player's template: the error names the file that set it.
        {R"({"template": "templates/Player.json", "overrides": {"LaunchController": {"earthPrefab":
             "templates/enemies/EarthEnemy.json"}}})",
         "level.json: Player: LaunchController.earthPrefab: \"templates/enemies/EarthEnemy.json\" is "
         "an enemy"},
    };
    for (const Case& c : cases) {
        const std::string errors = Check(c.objects);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix:
        // an expected text may stop before the message ends. If the rule reports nothing, the
        // result is npos and the case fails.
        EXPECT_EQ(errors.rfind(c.error, 0), 0u) << "want: " << c.error << "\ngot:  " << errors;
        // Errors are joined with line breaks, so a break in the text would mean that a case set
        // off a second error besides its own.
        EXPECT_EQ(errors.find('\n'), std::string::npos) << "one error only:\n" << errors;
    }
}

}  // namespace
