// GameSounds: subscriptions, the switch and the clip of each sound.
#include "audio/GameSounds.h"

#include "combat/CastTarget.h"
#include "combat/CombatEvents.h"
#include "engine/audio/Audio.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/GameC.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "util/SingletonSlot.h"

// Turns the game's events into sounds: each handler picks a GameSound, and Play looks up its clip
// on the claimed instance and hands it to engine::Audio. OnCreate claims Instance before Start
// compares it, and only the component that holds it subscribes. The subscriptions in Start and the
// removals in OnRemove must stay in step, pair by pair, because the CombatEvents lists are static
// and do not go away with the scene. subscribed_ ties the two together.
engine::Ref<GameSounds> GameSounds::Instance;

// The quoted names are the keys under which content files assign the clips. A new sound needs a
// GameSound value, a field, a line here and a case in Clip.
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
    // Play goes through Instance whichever component calls it, so a second subscribed component
    // would start each clip twice. Returning here also leaves subscribed_ false, so its OnRemove
    // takes nothing off.
    if (Instance.Get() != this) return;  // a second one stays quiet
    if (SaveLoadSystem::Instance) {
        StoredValue<bool>& sound = SLS::Data().Settings.SoundEnabled;
        // The saved value is applied by hand; the subscription below then follows later changes.
        SoundSwitched(sound.Value());
        sound.OnValueChanged.Add(this, &GameSounds::SoundSwitched);
    }
    // A scene without GameC loses only the level-end and perfect-kill sounds; the fight's events
    // below do not depend on it.
    if (GameC* game = GameC::Instance.Get()) {
        game->OnLevelEnd.Add(this, &GameSounds::LevelEnded);
        game->OnPerfectKill.Add(this, &GameSounds::PerfectKilled);
    }
    CombatEvents::OnSpellCast.Add(this, &GameSounds::SpellCast);
    CombatEvents::OnProjectileLaunched.Add(this, &GameSounds::ProjectileLaunched);
    CombatEvents::OnProjectileBurst.Add(this, &GameSounds::ProjectileBurst);
    CombatEvents::OnSpikesRose.Add(this, &GameSounds::SpikesRose);
    CombatEvents::OnTargetHit.Add(this, &GameSounds::TargetHit);
    CombatEvents::OnEnemyDied.Add(this, &GameSounds::EnemyDied);
    CombatEvents::OnWallFell.Add(this, &GameSounds::WallFell);
    CombatEvents::OnTitanCharged.Add(this, &GameSounds::TitanCharged);
    CombatEvents::OnTitanThrew.Add(this, &GameSounds::TitanThrew);
    engine::Button::OnAnyPress.Add(this, &GameSounds::ButtonPressed);
    // Set whether or not the save system and GameC were there, since the static lists above are
    // joined in either case.
    subscribed_ = true;
}

void GameSounds::OnRemove() {
    // Covers a second component as well as one that is removed before its Start has run.
    if (!subscribed_) return;
    // The save system may be gone by now or hold no data, so both are checked before the setting
    // is reached.
    if (SaveLoadSystem* save = SaveLoadSystem::Instance.Get(); save && save->Data())
        save->Data()->Settings.SoundEnabled.OnValueChanged.Remove(this, &GameSounds::SoundSwitched);
    if (GameC* game = GameC::Instance.Get()) {
        game->OnLevelEnd.Remove(this, &GameSounds::LevelEnded);
        game->OnPerfectKill.Remove(this, &GameSounds::PerfectKilled);
    }
    CombatEvents::OnSpellCast.Remove(this, &GameSounds::SpellCast);
    CombatEvents::OnProjectileLaunched.Remove(this, &GameSounds::ProjectileLaunched);
    CombatEvents::OnProjectileBurst.Remove(this, &GameSounds::ProjectileBurst);
    CombatEvents::OnSpikesRose.Remove(this, &GameSounds::SpikesRose);
    CombatEvents::OnTargetHit.Remove(this, &GameSounds::TargetHit);
    CombatEvents::OnEnemyDied.Remove(this, &GameSounds::EnemyDied);
    CombatEvents::OnWallFell.Remove(this, &GameSounds::WallFell);
    CombatEvents::OnTitanCharged.Remove(this, &GameSounds::TitanCharged);
    CombatEvents::OnTitanThrew.Remove(this, &GameSounds::TitanThrew);
    engine::Button::OnAnyPress.Remove(this, &GameSounds::ButtonPressed);
    subscribed_ = false;
}

// Switches engine::Audio as a whole, not just the clips of this component.
void GameSounds::SoundSwitched(bool enabled) {
    engine::Audio::SetEnabled(enabled);
}

// An element outside these three plays nothing.
void GameSounds::SpellCast(ElementSettings::Element element) {
    switch (element) {
        case ElementSettings::Element::fire:
            Play(GameSound::CastFire);
            break;
        case ElementSettings::Element::ice:
            Play(GameSound::CastIce);
            break;
        case ElementSettings::Element::earth:
            Play(GameSound::CastEarth);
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
// Heard for the projectiles of both sides, on a contact as well as at the end of the fuse.
void GameSounds::ProjectileBurst() {
    Play(GameSound::ProjectileExplosion);
}
void GameSounds::SpikesRose() {
    Play(GameSound::EarthSpikes);
}
// The perfect-kill flag stays unnamed because Hit plays whether or not the element countered; the
// perfect-kill sound hangs on GameC's OnPerfectKill instead.
void GameSounds::TargetHit(const CastTarget& target, bool) {
    // A group's own hits are silent: its members are heard as they fall.
    if (target.TargetShape() == CastTarget::Shape::group) return;
    Play(GameSound::Hit);
}
// A group that loses three members is heard three times, once for each death.
void GameSounds::EnemyDied() {
    Play(GameSound::EnemyDeath);
}
void GameSounds::WallFell() {
    Play(GameSound::WallFall);
}
void GameSounds::TitanCharged() {
    Play(GameSound::TitanCharge);
}
void GameSounds::TitanThrew() {
    Play(GameSound::TitanThrow);
}

// Static, so that callers need no component at hand; it finds the instance anew on each call.
bool GameSounds::Play(GameSound sound) {
    GameSounds* self = Instance.Get();
    if (!self) return false;
    return engine::Audio::Play(self->Clip(sound));
}

// Returns a reference to a field of this component, so it must not be kept beyond the component's
// life.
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
    // Reached only by a value outside the enumeration, as each GameSound has its case above; a
    // reference has to name some field.
    return buttonPress;
}
