// LevelsController: level start -> provider level, and the loading events.
#include "game/LevelsController.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Space.h"
#include "game/GameC.h"
#include "util/SingletonSlot.h"

// Connects GameC's level starts to a level provider and passes the provider's answer on to the
// rest of the game. A level start arrives in LoadLevel, which announces the loading, wraps the
// number into the provider's range and asks for that level; the provider's own event then comes
// back through TriggerEvent. The provider is looked up at creation and GameC at Start, and
// OnRemove undoes both subscriptions.
engine::Ref<LevelsController> LevelsController::Instance;

void LevelsController::RegisterType(engine::TypeRegistry& r) {
    r.Component<LevelsController>("LevelsController");
}

int LevelsController::LevelsCount() const {
    ILevelProvider* p = levelProvider.Get();
    return p ? p->LevelsCount() : 0;
}

void LevelsController::OnCreate() {
    ClaimInstance(Instance, this);
    levelProvider = Get<ILevelProvider>();
    if (!levelProvider) {
        // The text says that no provider is selected and that it does not work this way.
        // LevelsCount then answers 0 and LoadLevel stops after its first event.
        engine::Log::Warning("Провайдер не выбран! Так это не работает", this);
        return;
    }
    levelProvider->OnLevelLoaded().Add(this, &LevelsController::TriggerEvent);
}

void LevelsController::Start() {
    GameC* game = GameC::Instance.Get();
    if (!game) {
        engine::Log::Warning(
            "LevelsController: there is no GameC, so no level will start; put one in the main scene", this);
        return;
    }
    // Start is early enough: GameC raises its first OnLevelStart only from a step it delays past
    // its own first frame.
    game->OnLevelStart.Add(this, &LevelsController::LoadLevel);
    subscribedToGame = true;
}

void LevelsController::OnRemove() {
    if (GameC* game = GameC::Instance.Get(); game && subscribedToGame)
        game->OnLevelStart.Remove(this, &LevelsController::LoadLevel);
    if (ILevelProvider* p = levelProvider.Get())
        p->OnLevelLoaded().Remove(this, &LevelsController::TriggerEvent);
}

void LevelsController::LoadLevel(int levelNumber) {
    // Raised before the provider is asked, because PrefabLevelsProvider finishes inside its
    // LoadLevel call; raised afterwards, this would reach listeners after OnLevelLoaded and show
    // the loading screen again.
    OnLevelLoadingStart.Raise();
    ILevelProvider* p = levelProvider.Get();
    if (!p) return;
    // With 5 levels, number 7 asks for level 2 and -1 asks for level 4.
    int count = p->LevelsCount();
    if (count <= 0) {
        // No level to map onto: say which provider has none instead of dividing by zero.
        auto* c = dynamic_cast<engine::Component*>(p);
        // ILevelProvider has no TypeName, hence the cast across to Component; a provider that is
        // not a component is logged as "?".
        engine::Log::Error("LevelsController: the level provider " + (c ? c->TypeName() : std::string("?")) +
                               " has no levels, so level " + std::to_string(levelNumber) + " loads nothing",
                           this);
        return;
    }
    // Level numbers only grow; the content wraps around (a negative number maps into range too).
    p->LoadLevel(engine::Mod(levelNumber, count));
}

void LevelsController::TriggerEvent() {
    OnLevelLoaded.Raise();
}

void LevelsController::Reload() {
    OnLevelLoadingStart.Raise();
    if (ILevelProvider* p = levelProvider.Get()) p->Reload();
}
