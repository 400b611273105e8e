// GameSounds: the game's events and entry points to clips, and the saved sound switch.
#include <gtest/gtest.h>

#include <string>

#include "audio/GameSounds.h"
#include "combat/ProjectileController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyHealthController.h"
#include "enemies/TitanProjectile.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/GameC.h"
#include "input/InputSystem.h"
#include "player/LaunchController.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "src/GameFixture.h"

namespace {

const char* const kSounds[] = {
    "castFire", "castIce",     "castEarth",  "projectileFlight", "projectileExplosion", "earthSpikes",
    "hit",      "perfectKill", "enemyDeath", "wallFall",         "titanCharge",         "titanThrow",
    "win",      "lose",        "buttonPress"};

class Sounds : public gametest::GameFixture {
protected:
    // The main scene with every sound as its own small clip, "sounds/<field>.json".
    void BootGame(const std::string& extraObjects = "") {
        std::map<std::string, std::string> files;
        std::string fields;
        for (const char* s : kSounds) {
            files[std::string("sounds/") + s + ".json"] = R"({"asset": "SoundClip", "duration": 0.05})";
            fields += std::string(R"(, ")") + s + R"(": "sounds/)" + s + R"(.json")";
        }
        files["settings/Fire.json"] = R"({"asset": "ElementSettings", "element": "fire", "speed": 10})";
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

    engine::AudioMixer& Mixer() { return engine::Audio::Current().Mixer(); }
    // The content file of the clip started last, "" when none was started since `since`.
    std::string StartedSince(uint64_t since) {
        if (Mixer().StartedCount() <= since) return "";
        return Mixer().LastStarted()->ContentPath();
    }
    static std::string Path(const char* field) { return std::string("sounds/") + field + ".json"; }
};

TEST_F(Sounds, EachMomentOfTheGameStartsItsOwnSound) {
    BootGame();
    engine::Button& button = engine::CreateObject("Button").AddComponent<engine::Button>();
    engine::FindFirst<LaunchController>()->canShoot = true;
    struct Case {
        const char* what;
        std::function<void()> happen;
        const char* sound;  // nullptr: no sound
    };
    using Dir = InputSystem::SwipeDirection;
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
        {"wall", [] { GameSounds::WallFell(); }, "wallFall"},
        {"titan charge", [] { GameSounds::TitanCharged(); }, "titanCharge"},
        {"titan throw", [] { GameSounds::TitanThrew(); }, "titanThrow"},
        {"enemy death", [] { GameSounds::EnemyDied(); }, "enemyDeath"},
        {"spikes", [] { GameSounds::SpikesRose(); }, "earthSpikes"},
        {"no cast while casting is closed",
         [] {
             engine::FindFirst<LaunchController>()->canShoot = false;
             InputSystem::Instance->CustomSwipe(Dir::Left);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        const uint64_t before = Mixer().StartedCount();
        c.happen();
        EXPECT_EQ(StartedSince(before), c.sound ? Path(c.sound) : "") << c.what;
        EXPECT_LE(Mixer().StartedCount(), before + 1) << c.what << ": one sound at a time";
    }
}

TEST_F(Sounds, TheFightsComponentsSoundWhereTheyAct) {
    BootGame(R"(,
        {"name": "Shot", "components": [{"type": "ProjectileController", "settings": "settings/Fire.json"}]},
        {"name": "Enemy", "components": [{"type": "EnemyHealthController"}]},
        {"name": "Ball", "active": false, "components": [{"type": "TitanFireBall"}]})");
    uint64_t before = Mixer().StartedCount();
    Step(static_cast<int>(ProjectileController::kWaitSeconds * 60.0f) + 2);
    EXPECT_EQ(StartedSince(before), Path("projectileFlight"));
    before = Mixer().StartedCount();
    Step(static_cast<int>(ProjectileController::kFlightSeconds * 60.0f) + 2);
    EXPECT_EQ(StartedSince(before), Path("projectileExplosion"));

    before = Mixer().StartedCount();
    engine::FindFirst<EnemyHealthController>()->TakeDamage(10.0f);
    EXPECT_EQ(StartedSince(before), Path("hit"));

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
    GameSounds::TitanCharged();
    ASSERT_EQ(Mixer().PlayingCount(), 1);

    sound.SetValue(false);
    EXPECT_EQ(Mixer().PlayingCount(), 0);  // at once, what was playing too
    const uint64_t before = Mixer().StartedCount();
    GameC::Instance->LevelEnd(true);
    GameSounds::WallFell();
    EXPECT_EQ(Mixer().StartedCount(), before);

    sound.SetValue(true);
    GameC::Instance->NextLevel();  // a level has one result: the next one is won again
    GameC::Instance->LevelEnd(true);
    EXPECT_EQ(StartedSince(before), Path("win"));
}

TEST_F(Sounds, SoundSwitchedOffStaysOffAfterARestart) {
    testing_support::TempDir dir;
    W().GetModule<engine::PreferenceStore>().Open(dir.Path().string());
    BootGame();
    SLS::Data().Settings.SoundEnabled.SetValue(false);
    Step();
    ASSERT_TRUE(W().GetModule<engine::PreferenceStore>().Flush());

    // A new run of the program: a new world reading the same folder.
    world_.reset();
    world_ = std::make_unique<engine::World>();
    W().GetModule<engine::PreferenceStore>().Open(dir.Path().string());
    BootGame();
    EXPECT_FALSE(SLS::Data().Settings.SoundEnabled.Value());
    EXPECT_FALSE(engine::Audio::Enabled());
    const uint64_t before = Mixer().StartedCount();
    GameC::Instance->LevelEnd(false);
    EXPECT_EQ(Mixer().StartedCount(), before);
}

TEST_F(Sounds, WithoutTheComponentNothingSounds) {
    // A level opened on its own has no sound component: the entry points do nothing.
    EXPECT_FALSE(GameSounds::Play(GameSound::Hit));
    GameSounds::ProjectileExploded();
    EXPECT_EQ(Mixer().StartedCount(), 0u);
}

}  // namespace
