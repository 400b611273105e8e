// GameSounds: which sound each moment of the game makes. One lives in the main scene and claims
// Instance; it listens to the game's events (GameC's, the fight's CombatEvents, button presses)
// and plays through engine::Audio, and applies the saved sound switch at its first frame and on
// every change, so the switch holds from the start of the next run as well. Without an instance
// (a level opened on its own, a test) nothing sounds.
#pragma once

#include "combat/ElementSettings.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

namespace engine {
class TypeRegistry;
}

class CastTarget;

enum class GameSound {
    CastFire,
    CastIce,
    CastEarth,
    ProjectileFlight,
    ProjectileExplosion,
    EarthSpikes,
    Hit,
    PerfectKill,
    EnemyDeath,
    WallFall,
    TitanCharge,
    TitanThrow,
    Win,
    Lose,
    ButtonPress
};

class GameSounds : public engine::Component {
public:
    static engine::Ref<GameSounds> Instance;

    void OnCreate() override;
    void Start() override;
    void OnRemove() override;

    // Plays `sound` through the instance; false without one, with sound off or without a clip.
    static bool Play(GameSound sound);
    const engine::AssetRef<engine::SoundClip>& Clip(GameSound sound) const;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void SpellCast(ElementSettings::Element element);
    void ProjectileLaunched();
    void ProjectileBurst();
    void SpikesRose();
    void TargetHit(const CastTarget& target, bool perfectKill);
    void EnemyDied();
    void WallFell();
    void TitanCharged();
    void TitanThrew();
    void LevelEnded(bool playerWin);
    void PerfectKilled();
    void ButtonPressed();
    void SoundSwitched(bool enabled);

    engine::AssetRef<engine::SoundClip> castFire;
    engine::AssetRef<engine::SoundClip> castIce;
    engine::AssetRef<engine::SoundClip> castEarth;
    engine::AssetRef<engine::SoundClip> projectileFlight;
    engine::AssetRef<engine::SoundClip> projectileExplosion;
    engine::AssetRef<engine::SoundClip> earthSpikes;
    engine::AssetRef<engine::SoundClip> hit;
    engine::AssetRef<engine::SoundClip> perfectKill;
    engine::AssetRef<engine::SoundClip> enemyDeath;
    engine::AssetRef<engine::SoundClip> wallFall;
    engine::AssetRef<engine::SoundClip> titanCharge;
    engine::AssetRef<engine::SoundClip> titanThrow;
    engine::AssetRef<engine::SoundClip> win;
    engine::AssetRef<engine::SoundClip> lose;
    engine::AssetRef<engine::SoundClip> buttonPress;
    bool subscribed_ = false;
};
