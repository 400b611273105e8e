// GameSounds: the game's events to clips, one cast sound per cast that happens, the fight's
// components sounding where they act, and the saved sound switch.
#include <gtest/gtest.h>

#include <string>

#include "audio/GameSounds.h"
#include "combat/CombatEvents.h"
#include "combat/ProjectileController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyGroupController.h"
#include "enemies/TitanProjectile.h"
#include "enemies/WallController.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "game/GameC.h"
#include "input/InputSystem.h"
#include "player/LaunchController.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "src/GameFixture.h"

namespace {

// Each string is used twice: as a field name of the GameSounds component and as the stem of a clip
// file. "hit" gives the field "hit" and the file sounds/hit.json. BootGame() builds both from this
// list and Path() rebuilds the file name, so a sound named in a test must be listed here.
const char* const kSounds[] = {
    "castFire", "castIce",     "castEarth",  "projectileFlight", "projectileExplosion", "earthSpikes",
    "hit",      "perfectKill", "enemyDeath", "wallFall",         "titanCharge",         "titanThrow",
    "win",      "lose",        "buttonPress"};

// The tests share one method: note the mixer's StartedCount(), do something, then compare. The
// count shows how many sounds began, and the path of the last one shows which, because every field
// has a clip of its own.
class Sounds : public gametest::GameFixture {
protected:
    // The main scene with every sound as its own small clip, "sounds/<field>.json".
    void BootGame(const std::string& extraObjects = "") {
        std::map<std::string, std::string> files;
        std::string fields;
        for (const char* s : kSounds) {
            files[std::string("sounds/") + s + ".json"] = R"({"asset": "SoundClip", "duration": 0.05})";
            // Each entry opens with a comma because the list is appended straight after the
            // component's "type" entry.
            fields += std::string(R"(, ")") + s + R"(": "sounds/)" + s + R"(.json")";
        }
        // The main scene itself refers to neither settings file; they are here for objects that a
        // test passes in extraObjects.
        files["settings/Fire.json"] = R"({"asset": "ElementSettings", "element": "fire", "speed": 10})";
        files["settings/Enemy.json"] =
            R"({"asset": "EnemySettings", "fireDamage": 10, "iceDamage": 10, "earthDamage": 10})";
        // extraObjects lands right after the last object, so a non-empty value has to begin with a
        // comma, while the default leaves the array valid.
        files["scenes/Main.json"] = R"({"objects": [
            {"name": "Game", "components": [{"type": "GameC"}]},
            {"name": "Save System", "components": [{"type": "SaveLoadSystem"}]},
            {"name": "Input", "components": [{"type": "InputSystem"}]},
            {"name": "Caster", "components": [{"type": "LaunchController"}]},
            {"name": "Sounds", "components": [{"type": "GameSounds")" +
                                    fields + R"(}]})" + extraObjects + "]}";
        Boot(files, {"scenes/Main.json"});
        Step(3);  // first frames: subscriptions and the game's start-up step
    }

    // Fetched anew on each call instead of being kept, since a test may replace its world between
    // two calls.
    engine::AudioMixer& Mixer() { return engine::Audio::Current().Mixer(); }
    // The content file of the clip started last, "" when none was started since `since`.
    std::string StartedSince(uint64_t since) {
        // Without this check an older clip would be reported as new. Only the last clip is
        // returned, so where several sounds may start, tests check the count as well.
        if (Mixer().StartedCount() <= since) return "";
        return Mixer().LastStarted()->ContentPath();
    }
    static std::string Path(const char* field) { return std::string("sounds/") + field + ".json"; }
    // Past the caster's cooldown, so that the next swipe casts.
    void AwaitCooldown() {
        // The cast to int drops a part of a frame, and the 2 extra frames make up for it: 0.99 s
        // is 59.4 frames, cut to 59, then 61 steps. The scene must hold a LaunchController, as the
        // result of FindFirst is used unchecked.
        Step(static_cast<int>(engine::FindFirst<LaunchController>()->TimeBetweenProjectiles() * 60) + 2);
    }
    // Something tagged `tag` that touches `target`'s components, as a cast would.
    void Hit(engine::SceneObject& target, const std::string& tag) {
        // The overlap is delivered by direct calls, not by the physics step, so its sounds can be
        // counted as soon as Hit() returns. Each call leaves one more "Touch" object in the world.
        engine::SceneObject& by = engine::CreateObject("Touch " + tag);
        by.SetTag(tag);
        engine::Collider& c = by.AddComponent<engine::SphereCollider>();
        // Every component is told, because a target here carries both a controller and a health
        // controller, and the caller need not know which of them reacts.
        for (auto* component : target.GetAll<engine::Component>()) component->OnOverlapBegin(c);
    }
};

// All cases run in one world, one after another, so what a case changes is still in force for
// those after it.
TEST_F(Sounds, EachMomentOfTheGameStartsItsOwnSound) {
    BootGame();
    // Created after the boot, so its case also shows that a button which was not in the loaded
    // scene is heard.
    engine::Button& button = engine::CreateObject("Button").AddComponent<engine::Button>();
    // Swipes cast only while this is true; the last case of the table turns it off again.
    engine::FindFirst<LaunchController>()->canShoot = true;
    struct Case {
        const char* what;
        std::function<void()> happen;
        const char* sound;  // nullptr: no sound
    };
    using Dir = InputSystem::SwipeDirection;
    // The order matters in two places. "win" uses up the level's result, so the loss after it
    // moves to the next level first. The closing of casting comes last, because a cast case placed
    // after it would stay silent.
    const Case cases[] = {
        {"swipe left", [] { InputSystem::Instance->CustomSwipe(Dir::Left); }, "castFire"},
        {"swipe right", [] { InputSystem::Instance->CustomSwipe(Dir::Right); }, "castIce"},
        {"swipe up", [] { InputSystem::Instance->CustomSwipe(Dir::Up); }, "castEarth"},
        {"swipe down", [] { InputSystem::Instance->CustomSwipe(Dir::Down); }, nullptr},
        {"perfect kill", [] { GameC::Instance->PerfectKill(); }, "perfectKill"},
        {"win", [] { GameC::Instance->LevelEnd(true); }, "win"},
        {"loss (of the next level: a level has one result)",
         [] {
             GameC::Instance->NextLevel();
             GameC::Instance->LevelEnd(false);
         },
         "lose"},
        {"button", [&] { button.Press(); }, "buttonPress"},
        {"wall", [] { CombatEvents::OnWallFell.Raise(); }, "wallFall"},
        {"titan charge", [] { CombatEvents::OnTitanCharged.Raise(); }, "titanCharge"},
        {"titan throw", [] { CombatEvents::OnTitanThrew.Raise(); }, "titanThrow"},
        {"enemy death", [] { CombatEvents::OnEnemyDied.Raise(); }, "enemyDeath"},
        {"spikes", [] { CombatEvents::OnSpikesRose.Raise(); }, "earthSpikes"},
        {"flight", [] { CombatEvents::OnProjectileLaunched.Raise(); }, "projectileFlight"},
        {"burst", [] { CombatEvents::OnProjectileBurst.Raise(); }, "projectileExplosion"},
        {"no cast while casting is closed",
         [] {
             // The cooldown has already run out when this case starts, so the silence can come
             // only from canShoot.
             engine::FindFirst<LaunchController>()->canShoot = false;
             InputSystem::Instance->CustomSwipe(Dir::Left);
         },
         nullptr},
    };
    // The count is read after the wait, so a sound that starts during the wait is not charged to
    // the case. The cooldown matters only to swipes, but waiting before each case lets the table
    // treat them alike.
    for (const Case& c : cases) {
        AwaitCooldown();
        const uint64_t before = Mixer().StartedCount();
        c.happen();
        // The two checks together fix the number: a named clip needs at least one start and the
        // limit allows one at most, while "" needs none at all.
        EXPECT_EQ(StartedSince(before), c.sound ? Path(c.sound) : "") << c.what;
        EXPECT_LE(Mixer().StartedCount(), before + 1) << c.what << ": one sound at a time";
    }
}

// Unlike the table above, this goes through the pointer: the added CustomSwipe component turns a
// press and a release into swipes. It guards against a sound tied to the swipe and not to the
// cast.
TEST_F(Sounds, ACastSoundsOnceForEachCastThatHappens) {
    BootGame(R"(, {"name": "Swipes", "components": [{"type": "CustomSwipe"}]})");
    engine::FindFirst<LaunchController>()->canShoot = true;
    // A diagonal release is reported as a sideways swipe and an upward one; the first casts and
    // the cooldown ignores the second.
    uint64_t before = Mixer().StartedCount();
    // The drag covers 300 units on both axes. The clip expected for it is castFire, the one of
    // Dir::Left, so a drag towards larger x counts as Left here.
    engine::Input::InjectPointerDown({100, 100});
    Step();
    engine::Input::InjectPointerUp({400, 400});
    Step();
    // An exact count is needed: if the upward swipe also cast, there would be two starts.
    EXPECT_EQ(Mixer().StartedCount(), before + 1);
    EXPECT_EQ(StartedSince(before), Path("castFire"));
    // Within the cooldown a swipe casts nothing, and sounds nothing.
    before = Mixer().StartedCount();
    // No frame has passed since the first cast was checked, so the cooldown is still running.
    InputSystem::Instance->CustomSwipe(InputSystem::SwipeDirection::Right);
    EXPECT_EQ(Mixer().StartedCount(), before);
    AwaitCooldown();
    // The same swipe that was refused above now casts, so the cooldown alone had held it back.
    // `before` is still valid because the refused swipe left the count unchanged.
    InputSystem::Instance->CustomSwipe(InputSystem::SwipeDirection::Right);
    EXPECT_EQ(StartedSince(before), Path("castIce"));
}

// Here the components raise the events themselves, where the table test raised them by hand.
TEST_F(Sounds, TheFightsComponentsSoundWhereTheyAct) {
    BootGame(R"(,
        {"name": "Shot", "components": [{"type": "ProjectileController", "settings": "settings/Fire.json"}]},
        {"name": "Wall", "components": [{"type": "WallController"}, {"type": "WallHealthController"}]},
        {"name": "Enemy", "components": [{"type": "FireEnemy", "settings": "settings/Enemy.json"},
                                         {"type": "EnemyHealthController"}]},
        {"name": "Group", "components": [{"type": "EnemyGroupController", "settings": "settings/Enemy.json"},
                                         {"type": "EnemyGroupHealthController"}]},
        {"name": "Ball", "active": false, "components": [{"type": "TitanFireBall"}]})");
    // BootGame() has already run 3 frames of the shot's wait. The steps below cover the whole wait
    // plus 2, so the launch falls inside the window even after rounding.
    uint64_t before = Mixer().StartedCount();
    Step(static_cast<int>(ProjectileController::kWaitSeconds * 60.0f) + 2);
    EXPECT_EQ(StartedSince(before), Path("projectileFlight"));
    before = Mixer().StartedCount();
    // Long enough for the fuse to run out. The burst has to be the last sound started, as
    // StartedSince() reports no other.
    Step(static_cast<int>(ProjectileController::kFlightSeconds * 60.0f) + 2);
    EXPECT_EQ(StartedSince(before), Path("projectileExplosion"));

    // A wall sounds each hit and its fall: 100, 65, 30, then -5.
    engine::SceneObject& wall = *main->Find("Wall");
    // Both hits leave the wall standing, with 65 and then 30, so each may start the hit sound and
    // nothing more.
    for (const char* tag : {"Fire", "Ice"}) {
        before = Mixer().StartedCount();
        Hit(wall, tag);
        EXPECT_EQ(Mixer().StartedCount(), before + 1) << tag;
        EXPECT_EQ(StartedSince(before), Path("hit")) << tag;
    }
    // 30 - 35 = -5 brings the wall down, so this one hit starts two sounds. The path check shows
    // their order: the hit first, the fall last.
    before = Mixer().StartedCount();
    Hit(wall, "Earth");
    EXPECT_EQ(Mixer().StartedCount(), before + 2);
    EXPECT_EQ(StartedSince(before), Path("wallFall"));

    // An enemy's hit sounds after the perfect kill it makes; a group's own hit is silent.
    engine::SceneObject& enemy = *main->Find("Enemy");
    engine::SceneObject& group = *main->Find("Group");
    // The scene has no trigger zone, so the test starts the two targets itself before they are
    // hit.
    enemy.Get<EnemyController>()->GameStart();
    group.Get<EnemyGroupController>()->GameStart();
    Step(2);
    before = Mixer().StartedCount();
    // Ice is the counter of a single fire enemy, which makes this a perfect kill. Exactly two
    // starts also means that the enemyDeath sound does not begin within the hit itself.
    Hit(enemy, "Ice");
    EXPECT_EQ(Mixer().StartedCount(), before + 2) << "the perfect kill, then the hit";
    EXPECT_EQ(StartedSince(before), Path("hit"));
    before = Mixer().StartedCount();
    Hit(group, "Fire");
    EXPECT_EQ(Mixer().StartedCount(), before);

    // The ball is inactive in the scene, which keeps its charge sound out of the earlier counts;
    // it sounds once the ball is switched on.
    engine::SceneObject* ball = main->Find("Ball");
    ASSERT_NE(ball, nullptr);
    before = Mixer().StartedCount();
    ball->SetActive(true);
    Step();
    EXPECT_EQ(StartedSince(before), Path("titanCharge"));
    before = Mixer().StartedCount();
    ball->Get<TitanProjectile>()->SetMove(true);
    ball->Get<TitanProjectile>()->SetMove(true);  // already thrown: no second sound
    EXPECT_EQ(Mixer().StartedCount(), before + 1);
    EXPECT_EQ(StartedSince(before), Path("titanThrow"));
}

TEST_F(Sounds, TheSoundSwitchSilencesEverythingAndBringsItBack) {
    BootGame();
    StoredValue<bool>& sound = SLS::Data().Settings.SoundEnabled;
    ASSERT_TRUE(sound.Value());
    // No frame passes before the check, so the 0.05 s clip is still playing when the switch is
    // turned off.
    CombatEvents::OnTitanCharged.Raise();
    ASSERT_EQ(Mixer().PlayingCount(), 1);

    sound.SetValue(false);
    EXPECT_EQ(Mixer().PlayingCount(), 0);  // at once, what was playing too
    // Started sounds are counted, not audible ones: while the switch is off, an event must not
    // start a clip at all.
    const uint64_t before = Mixer().StartedCount();
    GameC::Instance->LevelEnd(true);
    CombatEvents::OnWallFell.Raise();
    EXPECT_EQ(Mixer().StartedCount(), before);

    sound.SetValue(true);
    GameC::Instance->NextLevel();  // a level has one result: the next one is won again
    GameC::Instance->LevelEnd(true);
    EXPECT_EQ(StartedSince(before), Path("win"));
}

// The folder is opened before BootGame() in both worlds, so that the save system starts on the
// stored values.
TEST_F(Sounds, SoundSwitchedOffStaysOffAfterARestart) {
    testing_support::TempDir dir;
    W().GetModule<engine::PreferenceStore>().Open(dir.Path().string());
    BootGame();
    SLS::Data().Settings.SoundEnabled.SetValue(false);
    Step();
    // If nothing reached the disk, the second world would have nothing to read, so the test stops
    // here on a failed flush.
    ASSERT_TRUE(W().GetModule<engine::PreferenceStore>().Flush());

    // A new run of the program: a new world reading the same folder.
    world_.reset();
    // The old world is destroyed before this line. A plain assignment would build the new world
    // while the old one was still alive, and code that looks up the current world could meet both.
    world_ = std::make_unique<engine::World>();
    W().GetModule<engine::PreferenceStore>().Open(dir.Path().string());
    BootGame();
    // The setting is followed through three stages: the value read back, the audio switch set from
    // it, and an event that then starts no clip. This is the new game's first level, so its result
    // is still open.
    EXPECT_FALSE(SLS::Data().Settings.SoundEnabled.Value());
    EXPECT_FALSE(engine::Audio::Enabled());
    const uint64_t before = Mixer().StartedCount();
    GameC::Instance->LevelEnd(false);
    EXPECT_EQ(Mixer().StartedCount(), before);
}

// BootGame() is left out on purpose. Nothing has played in this world, so the count can be
// compared with 0 and not with an earlier reading.
TEST_F(Sounds, WithoutTheComponentNothingSounds) {
    // A level opened on its own has no sound component: the game's events make no sound.
    EXPECT_FALSE(GameSounds::Play(GameSound::Hit));
    CombatEvents::OnProjectileBurst.Raise();
    EXPECT_EQ(Mixer().StartedCount(), 0u);
}

}  // namespace
