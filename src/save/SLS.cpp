// SLS: forwards to the save system's instance.
#include "save/SLS.h"

#include "engine/core/Log.h"
#include "save/SaveLoadSystem.h"

SaveLoadData& SLS::Data() {
    SaveLoadSystem* s = SaveLoadSystem::Instance.Get();
    if (!s || !s->Data()) {
        // Without a save system the game still runs, on a record that is never stored.
        static SaveLoadData unsaved;
        engine::Log::Error(
            "SLS.Data: there is no SaveLoadSystem in the main scene; progress will not be saved");
        return unsaved;
    }
    return *s->Data();
}

void SLS::Save() {
    if (SaveLoadSystem* s = SaveLoadSystem::Instance.Get()) s->SaveData();
}
