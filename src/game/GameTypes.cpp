// GameTypes: the game's registration list, one line per type.
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "game/CustomLevelsProvider.h"
#include "game/GameC.h"
#include "game/LevelsController.h"
#include "game/PrefabLevelsProvider.h"
#include "game/SceneLevelsProvider.h"
#include "save/SaveLoadSystem.h"

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineTypes();
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    GameC::RegisterType(r);
    SaveLoadSystem::RegisterType(r);
    LevelsController::RegisterType(r);
    SceneLevelsProvider::RegisterType(r);
    PrefabLevelsProvider::RegisterType(r);
    CustomLevelsProvider::RegisterType(r);
}
