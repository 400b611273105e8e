// Encounters on a small level run by the whole game: a straight path, two zones with their
// targets (single enemies, a wall, a group of three), the level counter, the camera rig and the
// character with its targeting and casting. Hits are delivered as the contacts the targets
// receive; the rest runs through GameC's events, physics, tweens and routines at 1/60 s.
#include <gtest/gtest.h>

#include "enemies/CurrentLevelController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyGroupController.h"
#include "enemies/EnemyGroupHealthController.h"
#include "enemies/EnemyHealthController.h"
#include "enemies/TriggerZone.h"
#include "enemies/WallController.h"
#include "enemies/WallHealthController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Input.h"
#include "engine/ui/Slider.h"
#include "game/GameC.h"
#include "player/LaunchController.h"
#include "player/MovementController.h"
#include "player/PlayerController.h"
#include "player/PlayerPathFollow.h"
#include "player/PlayerViewController.h"
#include "player/ViewController.h"
#include "src/GameFixture.h"

namespace {

using engine::Vec3;

// Speed 0 keeps the enemies where the level puts them, so the distances that the targeting tests
// compare do not change. Ice costs 100, the whole health, so a single Ice hit finishes an enemy or
// the group; KillSingles depends on that.
const char* kSettings = R"({"asset": "EnemySettings", "element": "fire", "speed": 0,
    "fireDamage": 40, "iceDamage": 100, "earthDamage": 50})";

// `at` is the object's path in the scene (references are written from the scene's root).
std::string Enemy(const std::string& at, float x, float z, bool active = true, bool health = true) {
    // The object's own name is what follows the last slash: in "Encounter 1/A" the slash is at
    // index 11, so the name is "A". Without a slash, rfind gives npos, npos + 1 wraps to 0, and
    // the whole string is the name.
    const std::string name = at.substr(at.rfind('/') + 1);
    // The half turn makes the enemy face the character, who comes along +Z. With `health` false
    // the enemy's own health component is disabled, as for the group members, whose damage goes
    // through the group's controller.
    return R"({"name": ")" + name + R"(", "tag": "Enemy", "active": )" + (active ? "true" : "false") +
           R"(, "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "rotation": [0, 180, 0], "components": [
        {"type": "EnemyController", "settings": "s.json", "chooseCircle": ")" +
           at + R"(/Marker"},
        {"type": "EnemyHealthController", "enabled": )" +
           (health ? "true" : "false") + R"(},
        {"type": "CapsuleCollider", "radius": 0.5, "height": 1.8, "center": [0, 0.9, 0]}],
        "children": [{"name": "Marker", "active": false}]})";
}

// Zone 1 at z = 20: two enemies, a wall and a group of three (all beside the zone). Zone 2 at
// z = 60: one enemy. The targets stand far enough ahead that nothing touches the player.
std::string Level(const std::string& zone1Extra = "") {
    // Positions are relative to the parent: A and B stand at world z = 20 + 14 = 34, the wall at
    // 50, the group at 60 and C at 60 + 20 = 80. The order wall, group, C by distance is what the
    // targeting tests build on. `zone1Extra` is pasted after the group as further children of zone
    // 1, so it has to bring its own leading comma.
    return R"({"objects": [
        {"name": "Counter", "components": [{"type": "CurrentLevelController"}]},
        {"name": "Path", "components": [{"type": "LevelPath", "anchors": [[0, 0, 0], [0, 0, 50], [0, 0, 100]], "spacing": 0.1}]},
        {"name": "Player", "tag": "Player", "components": [
            {"type": "PlayerController"},
            {"type": "PlayerPathFollow", "pathObject": "Path", "endOfPathInstruction": "Stop"},
            {"type": "MovementController"},
            {"type": "LaunchController"},
            {"type": "PlayerViewController"},
            {"type": "Animator", "graph": "graphs/player.json"},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "Rigidbody", "isKinematic": true}]},
        {"name": "Rig", "components": [
            {"type": "ViewController", "_viewTargets": ["Views/V1", "Views/V2", "Views/V3"], "_cameraAnimator": "Rig/Camera"},
            {"type": "FollowPosition", "target": "Player"}],
         "children": [{"name": "Camera", "position": [0, 3, -5], "components": [{"type": "Animator", "graph": "graphs/camera.json"}]}]},
        {"name": "Views", "children": [{"name": "V1", "position": [0, 0, 40]}, {"name": "V2", "position": [40, 0, 40]},
                                       {"name": "V3", "position": [-40, 0, 40]}]},
        {"name": "Encounter 1", "position": [0, 0, 20], "children": [
            {"name": "Zone", "tag": "Trigger Zone", "components": [{"type": "TriggerZone"},
                {"type": "BoxCollider", "size": [4, 4, 1], "center": [0, 2, 0], "isTrigger": true}]},
            )" +
           Enemy("Encounter 1/A", -3, 14) + ", " + Enemy("Encounter 1/B", 3, 14) + R"(,
            {"name": "Wall", "position": [0, 0, 30], "components": [{"type": "WallController", "chooseCircle": "Encounter 1/Wall/Marker"},
                {"type": "WallHealthController", "healthBar": "Encounter 1/Wall/Bar"}, {"type": "BoxCollider", "size": [4, 2, 1]}],
             "children": [{"name": "Marker", "active": false},
                          {"name": "Bar", "active": false, "components": [{"type": "RectTransform"}, {"type": "Slider", "maxValue": 100}]}]},
            {"name": "Group", "position": [0, 0, 40], "components": [{"type": "EnemyGroupController", "settings": "s.json"},
                {"type": "EnemyGroupHealthController"}, {"type": "BoxCollider", "size": [5, 2, 1]}],
             "children": [)" +
           Enemy("Encounter 1/Group/G1", -1.5, 0, true, false) + ", " +
           Enemy("Encounter 1/Group/G2", 0, 0, true, false) + ", " +
           Enemy("Encounter 1/Group/G3", 1.5, 0, true, false) + "]}" + zone1Extra + R"(]},
        {"name": "Encounter 2", "position": [0, 0, 60], "children": [
            {"name": "Zone", "tag": "Trigger Zone", "components": [{"type": "TriggerZone"},
                {"type": "BoxCollider", "size": [4, 4, 1], "center": [0, 2, 0], "isTrigger": true}]},
            )" +
           Enemy("Encounter 2/C", 0, 20) + R"(]}]})";
}

// A test boots a level, calls Enter to walk the character into a zone, and only then uses Hit or
// KillSingles, because targets that have not started ignore contacts. The fixture listens to the
// game's events itself and keeps them in `events`.
class Encounter : public gametest::GameFixture {
protected:
    // Returns void because gtest's ASSERT macros leave the function without a value. The listeners
    // can be added only after BootPlayable, which brings up GameC::Instance, and they are in place
    // before the character is awaited, so an end raised too early would show up in `events`.
    void BootLevel(const std::string& level) {
        ASSERT_NO_FATAL_FAILURE(BootPlayable(level, {{"s.json", kSettings}}));
        GameC::Instance->OnStageEnd.Add(this, &Encounter::StageEnded);
        GameC::Instance->OnLevelEnd.Add(this, &Encounter::LevelEnded);
        ASSERT_NO_FATAL_FAILURE(AwaitCharacter());
        // Obj and the zone helpers look everything up in this scene, so none of them can be used
        // before this line has run.
        lvl = engine::World::Current()->GetSceneByBuildIndex(1);
        Step();
    }
    // For objects that must exist, inactive ones included, since the result is dereferenced. A
    // test that expects an object to be gone asks lvl->Find directly and compares with nullptr.
    engine::SceneObject& Obj(const std::string& path) {
        engine::SceneObject* o = lvl->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    TriggerZone& Zone(int n) { return *Obj("Encounter " + std::to_string(n) + "/Zone").Get<TriggerZone>(); }
    // A contact of the player's element `tag` with the target's own collider.
    void Hit(engine::SceneObject& target, const std::string& tag) {
        // The shot is parked 50 units below the level so that its collider makes no contact by
        // itself; only the calls below deliver one. No frame runs in here, so a test can read the
        // outcome in the same frame as the hit.
        engine::SceneObject& shot = engine::CreateObject("Shot " + tag);
        shot.SetTag(tag);
        shot.GetTransform().SetPosition(Vec3(0, -50, 0));
        auto& c = shot.AddComponent<engine::SphereCollider>();
        // The contact goes to all of the target's components and each decides whether it cares, so
        // one helper serves enemies, walls and groups alike.
        for (auto* comp : target.GetAll<engine::Component>()) comp->OnOverlapBegin(c);
        engine::Destroy(&shot);
    }
    void KillSingles(int zone) {
        // One Ice hit each is enough. Zone 1 loses A before B, and another zone number means C.
        for (const char* n : zone == 1 ? std::vector<const char*>{"A", "B"} : std::vector<const char*>{"C"})
            Hit(Obj("Encounter " + std::to_string(zone) + "/" + n), "Ice");
    }
    void Enter(int zone) {
        // A touch sets the character walking at the start of the level. After a finished stage it
        // already walks again, so no second touch is sent on the way to zone 2.
        if (!player->Get<PlayerPathFollow>()->GetMoveAbility()) Touch();
        // The zone disarms when the character reaches it, which ends the loop. The cap of 900
        // frames is 15 s; at the walking speed of 10 that would cover 150 units, more than the
        // path's 100, so a zone still armed by then was not triggered.
        for (int i = 0; i < 900 && Zone(zone).Armed(); ++i) Step();
        ASSERT_FALSE(Zone(zone).Armed()) << "the character reached zone " << zone;
        Step(2);  // the enemies' start routines ran
    }
    PlayerPathFollow& follow() { return *player->Get<PlayerPathFollow>(); }
    PlayerViewController& targeting() { return *player->Get<PlayerViewController>(); }
    std::string TargetName() {
        engine::Transform* t = targeting().GetTarget();
        return t ? t->GetSceneObject().Name() : "none";
    }

    engine::Scene* lvl = nullptr;

public:
    // Both kinds of end go into one list, so a test can check their order and not just that they
    // came.
    std::vector<std::string> events;
    void StageEnded() { events.push_back("stage end"); }
    void LevelEnded(bool win) { events.push_back(win ? "won" : "lost"); }
};

// A group counts by its members and not once more for itself: 2 + 1 + 3 + 1 = 7.
TEST_F(Encounter, TheCounterIsReadyBeforeTheTargetsRegister) {
    BootLevel(Level());
    // Two singles and the wall of zone 1, three group members, one single in zone 2.
    EXPECT_EQ(Obj("Counter").Get<CurrentLevelController>()->EnemiesCount(), 7);
    EXPECT_TRUE(events.empty());
}

TEST_F(Encounter, AZoneStartsAndCountsItsTargetsAndEndsItsStageOnTheLast) {
    BootLevel(Level());
    Enter(1);
    TriggerZone& zone = Zone(1);
    // C belongs to the other encounter, so it is missing here although the level counter includes
    // it.
    EXPECT_EQ(zone.Enemies(), 6) << "two singles, the wall, three group members";
    EXPECT_TRUE(Obj("Encounter 1/A").Get<EnemyController>()->HasGameStarted());
    EXPECT_TRUE(Obj("Encounter 1/Group").Get<EnemyGroupController>()->IsMoving());
    EXPECT_FALSE(Obj("Encounter 2/C").Get<EnemyController>()->HasGameStarted());
    Step(6);
    EXPECT_NEAR(follow().speed, 0.0f, 1e-3f) << "stopped within 0.1 s";
    // Remembered before the hits, so the later check asks for one step forward and does not depend
    // on which view the level starts with.
    const int view = ViewController::Instance->CurrentTarget();

    // From here to the group's hit no frame runs. The count goes 6 - 2 - 1 = 3, and the last three
    // leave with a single hit on the group, which raises the stage end from inside that hit.
    KillSingles(1);
    for (int i = 0; i < 3; ++i) Hit(Obj("Encounter 1/Wall"), "Fire");
    EXPECT_EQ(zone.Enemies(), 3);
    EXPECT_TRUE(events.empty());
    Hit(Obj("Encounter 1/Group"), "Ice");  // 100: the whole group
    EXPECT_EQ(zone.Enemies(), 0);
    EXPECT_EQ(events, std::vector<std::string>{"stage end"});
    EXPECT_EQ(ViewController::Instance->CurrentTarget(), view + 1)
        << "the camera turns to its next view point";
    // 62 frames are about 1.03 s, just past the second in which the speed climbs back.
    Step(62);
    EXPECT_NEAR(follow().speed, 10.0f, 1e-3f) << "walking speed again after 1 s";
    EXPECT_TRUE(follow().GetMoveAbility());
    // Later encounter events do not reach a finished zone.
    Hit(Obj("Encounter 2/C"), "Ice");  // not started: ignored
    EXPECT_EQ(zone.Enemies(), 0);
}

TEST_F(Encounter, InactiveChildrenAreNeitherStartedNorCounted) {
    // The sleeping enemy is a child of the same encounter, nearer than A and B, and would raise
    // the count to 7 if inactive children were included.
    BootLevel(Level("," + Enemy("Encounter 1/Sleeping", 0, 12, false)));
    Enter(1);
    EXPECT_EQ(Zone(1).Enemies(), 6);
    EXPECT_FALSE(Obj("Encounter 1/Sleeping").Get<EnemyController>()->HasGameStarted());
}

TEST_F(Encounter, TheLastTargetWinsBeforeTheStageEndsAndTheCharacterStays) {
    BootLevel(Level());
    Enter(1);
    KillSingles(1);
    for (int i = 0; i < 3; ++i) Hit(Obj("Encounter 1/Wall"), "Earth");
    Hit(Obj("Encounter 1/Group"), "Ice");
    // 70 frames (about 1.17 s) let the walk resume, so Enter(2) finds the character moving.
    Step(70);
    Enter(2);
    EXPECT_EQ(Zone(2).Enemies(), 1);
    // Drops the stage end of zone 1, leaving only what the last kill raises.
    events.clear();
    KillSingles(2);
    EXPECT_EQ(events, (std::vector<std::string>{"won", "stage end"}));
    const float z = player->GetTransform().Position().z;
    // Two seconds are twice what the character needs to regain its speed after an ordinary stage,
    // so a walk that wrongly resumed would have changed z by now.
    Step(120);
    EXPECT_FALSE(follow().GetMoveAbility());
    EXPECT_FALSE(player->Get<engine::Animator>()->GetBool("Walk"));
    EXPECT_FLOAT_EQ(player->GetTransform().Position().z, z);
}

TEST_F(Encounter, TargetingPicksTheNearestAndKeepsLaterZonesInItsArrays) {
    BootLevel(Level());
    Enter(1);
    // A and B stand at the same distance: the earlier one wins; the wall is farther.
    EXPECT_EQ(TargetName(), "A");
    EXPECT_TRUE(Obj("Encounter 1/A/Marker").ActiveSelf());
    // A, B, the three group members and C make six. The zone's own count is also 6 but is made up
    // differently: it has the wall and lacks C.
    EXPECT_EQ(targeting().Enemies().size(), 6u) << "zone 2's enemy is gathered too";
    EXPECT_EQ(targeting().Walls().size(), 1u);
    Hit(Obj("Encounter 1/A"), "Ice");
    // No frame has passed since the hit: the next target is chosen while the dead one is being
    // dealt with.
    EXPECT_EQ(TargetName(), "B");
    EXPECT_FALSE(Obj("Encounter 1/A/Marker").ActiveSelf()) << "a dead enemy hides its own marker";
    Hit(Obj("Encounter 1/B"), "Ice");
    EXPECT_EQ(TargetName(), "Wall");
    EXPECT_TRUE(Obj("Encounter 1/Wall").Get<WallController>()->IsChosen());
    // The character turns toward its target and never tilts.
    Step(120);
    // The wall stands straight ahead at x = 0, so facing it means looking along +Z; 0.99 allows
    // about 8 degrees of error.
    const Vec3 f = player->GetTransform().Forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-5f);
    EXPECT_GT(f.z, 0.99f);
}

TEST_F(Encounter, ABeatenWallIsStillChoosableInItsFrame) {
    BootLevel(Level());
    Enter(1);
    KillSingles(1);
    ASSERT_EQ(TargetName(), "Wall");
    for (int i = 0; i < 3; ++i) Hit(Obj("Encounter 1/Wall"), "Fire");
    // The group's members are farther than the falling wall, which exists until the frame ends.
    EXPECT_EQ(TargetName(), "Wall");
    // Removal and the new choice take two frames: after the first the wall is gone and nothing is
    // chosen, after the second a group member is. G2 at x = 0 beats G1 and G3, which stand 1.5 to
    // either side at the same z.
    Step();
    EXPECT_EQ(TargetName(), "none");
    EXPECT_EQ(lvl->Find("Encounter 1/Wall"), nullptr);
    // The fight does not stall: the next frame chooses among what is left (the group's middle
    // member stands nearest).
    Step();
    EXPECT_EQ(TargetName(), "G2");
    EXPECT_TRUE(Obj("Encounter 1/Group/G2/Marker").ActiveSelf());
}

TEST_F(Encounter, TheStageEndUnmarksTheTargetChosenAmongLaterEnemies) {
    BootLevel(Level());
    Enter(1);
    KillSingles(1);
    for (int i = 0; i < 3; ++i) Hit(Obj("Encounter 1/Wall"), "Fire");
    // This frame removes the wall. When the group falls next, C is the one enemy left to choose,
    // and its marker is what the stage end has to hide.
    Step();
    events.clear();
    Hit(Obj("Encounter 1/Group"), "Ice");
    EXPECT_EQ(events, std::vector<std::string>{"stage end"});
    EXPECT_EQ(TargetName(), "none");
    EXPECT_FALSE(Obj("Encounter 2/C/Marker").ActiveSelf()) << "marked when chosen, unmarked by the stage end";
}

}  // namespace
