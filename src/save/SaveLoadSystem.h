// SaveLoadSystem: keeps the saved record in memory for the whole run and writes it to the
// preference store under "Data", at most about once per save window for ordinary changes.
// A write opens a window of saveDelay game seconds; saves asked for while it is open are
// written together when it closes. Every write starts a countdown, and all running countdowns
// count down the one shared window.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "save/SaveLoadData.h"

namespace engine {
class TypeRegistry;
}

class SaveLoadSystem : public engine::Component {
public:
    static engine::Ref<SaveLoadSystem> Instance;
    static constexpr const char* DataKey = "Data";
    // Where an unreadable stored record is kept so that nothing is lost.
    static constexpr const char* CorruptDataKey = "Data.corrupt";

    void OnCreate() override;

    SaveLoadData* Data() const { return data.get(); }
    // Asks for a save: at once when no window is open, else at the window's end.
    void Save();
    // Writes now and opens a new window.
    void SaveData();

    float Delay() const { return delay; }
    // How many times the record has been written this run.
    int WriteCount() const { return writeCount; }
    bool NeedSave() const { return needSave; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Routine Countdown();
    void LoadRecord();

    std::unique_ptr<SaveLoadData> data;
    float saveDelay = 1.0f;
    float delay = 0.0f;
    bool needSave = false;
    int writeCount = 0;
};
