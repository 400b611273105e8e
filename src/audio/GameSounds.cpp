// GameSounds: subscriptions, the switch and the clip of each sound.
#include "audio/GameSounds.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/GameC.h"
#include "player/LaunchController.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "util/SingletonSlot.h"

engine::Ref<GameSounds> GameSounds::Instance;

void GameSounds::RegisterType(engine::TypeRegistry& r) {
    r.Component<GameSounds>("GameSounds")
        .Field("castFire", &GameSounds::castFire)
        .Field("castIce", &GameSounds::castIce)
        .Field("castEarth", &GameSounds::castEarth)
        .Field("projectileFlight", &GameSounds::projectileFlight)
        .Field("projectileExplosion", &GameSounds::projectileExplosion)
        .Field("earthSpikes", &GameSounds::earthSpikes)
        .Field("hit", &GameSounds::hit)
        .Field("perfectKill", &GameSounds::perfectKill)
        .Field("enemyDeath", &GameSounds::enemyDeath)
        .Field("wallFall", &GameSounds::wallFall)
        .Field("titanCharge", &GameSounds::titanCharge)
        .Field("titanThrow", &GameSounds::titanThrow)
        .Field("win", &GameSounds::win)
        .Field("lose", &GameSounds::lose)
        .Field("buttonPress", &GameSounds::buttonPress);
}

void GameSounds::OnCreate() {
    ClaimInstance(Instance, this);
}

void GameSounds::Start() {
    if (Instance.Get() != this) return;  // a second one stays quiet
    if (SaveLoadSystem::Instance) {
        StoredValue<bool>& sound = SLS::Data().Settings.SoundEnabled;
        SoundSwitched(sound.Value());
        sound.OnValueChanged.Add(this, &GameSounds::SoundSwitched);
    }
    if (GameC* game = GameC::Instance.Get()) {
        game->OnLevelEnd.Add(this, &GameSounds::LevelEnded);
        game->OnPerfectKill.Add(this, &GameSounds::PerfectKilled);
    }
    if (InputSystem* input = InputSystem::Instance.Get()) input->OnSwipe.Add(this, &GameSounds::Swiped);
    engine::Button::OnAnyPress.Add(this, &GameSounds::ButtonPressed);
    subscribed_ = true;
}

void GameSounds::OnRemove() {
    if (!subscribed_) return;
    if (SaveLoadSystem* save = SaveLoadSystem::Instance.Get(); save && save->Data())
        save->Data()->Settings.SoundEnabled.OnValueChanged.Remove(this, &GameSounds::SoundSwitched);
    if (GameC* game = GameC::Instance.Get()) {
        game->OnLevelEnd.Remove(this, &GameSounds::LevelEnded);
        game->OnPerfectKill.Remove(this, &GameSounds::PerfectKilled);
    }
    if (InputSystem* input = InputSystem::Instance.Get()) input->OnSwipe.Remove(this, &GameSounds::Swiped);
    engine::Button::OnAnyPress.Remove(this, &GameSounds::ButtonPressed);
    subscribed_ = false;
}

void GameSounds::SoundSwitched(bool enabled) {
    engine::Audio::SetEnabled(enabled);
}

void GameSounds::Swiped(InputSystem::SwipeDirection direction) {
    // A swipe casts only while the character may cast; swipes are rare, so the look-up is cheap.
    LaunchController* caster = engine::FindFirst<LaunchController>();
    if (!caster || !caster->canShoot) return;
    switch (direction) {
        case InputSystem::SwipeDirection::Left:
            Play(GameSound::CastFire);
            break;
        case InputSystem::SwipeDirection::Right:
            Play(GameSound::CastIce);
            break;
        case InputSystem::SwipeDirection::Up:
            Play(GameSound::CastEarth);
            break;
        case InputSystem::SwipeDirection::Down:
            break;
    }
}

void GameSounds::LevelEnded(bool playerWin) {
    Play(playerWin ? GameSound::Win : GameSound::Lose);
}

void GameSounds::PerfectKilled() {
    Play(GameSound::PerfectKill);
}

void GameSounds::ButtonPressed() {
    Play(GameSound::ButtonPress);
}

void GameSounds::ProjectileLaunched() {
    Play(GameSound::ProjectileFlight);
}
void GameSounds::ProjectileExploded() {
    Play(GameSound::ProjectileExplosion);
}
void GameSounds::SpikesRose() {
    Play(GameSound::EarthSpikes);
}
void GameSounds::EnemyHit() {
    Play(GameSound::Hit);
}
void GameSounds::EnemyDied() {
    Play(GameSound::EnemyDeath);
}
void GameSounds::TitanCharged() {
    Play(GameSound::TitanCharge);
}
void GameSounds::TitanThrew() {
    Play(GameSound::TitanThrow);
}
void GameSounds::WallFell() {
    Play(GameSound::WallFall);
}

bool GameSounds::Play(GameSound sound) {
    GameSounds* self = Instance.Get();
    if (!self) return false;
    return engine::Audio::Play(self->Clip(sound));
}

const engine::AssetRef<engine::SoundClip>& GameSounds::Clip(GameSound sound) const {
    switch (sound) {
        case GameSound::CastFire:
            return castFire;
        case GameSound::CastIce:
            return castIce;
        case GameSound::CastEarth:
            return castEarth;
        case GameSound::ProjectileFlight:
            return projectileFlight;
        case GameSound::ProjectileExplosion:
            return projectileExplosion;
        case GameSound::EarthSpikes:
            return earthSpikes;
        case GameSound::Hit:
            return hit;
        case GameSound::PerfectKill:
            return perfectKill;
        case GameSound::EnemyDeath:
            return enemyDeath;
        case GameSound::WallFall:
            return wallFall;
        case GameSound::TitanCharge:
            return titanCharge;
        case GameSound::TitanThrow:
            return titanThrow;
        case GameSound::Win:
            return win;
        case GameSound::Lose:
            return lose;
        case GameSound::ButtonPress:
            return buttonPress;
    }
    return buttonPress;
}
