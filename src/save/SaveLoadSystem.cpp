// SaveLoadSystem: loading at creation, the throttled save window, forced writes.
#include "save/SaveLoadSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "util/SingletonSlot.h"

// Holds the record in memory and limits how often it is written. OnCreate loads it; later a
// changed StoredValue reaches Save through RequestRecordSave, and Save either calls SaveData or,
// while delay is above zero, only sets needSave. SaveData writes and starts a Countdown, which
// closes the window and writes again if a request came in meanwhile. Both delay and needSave are
// shared by all running countdowns.
engine::Ref<SaveLoadSystem> SaveLoadSystem::Instance;

void RequestRecordSave() {
    if (SaveLoadSystem* s = SaveLoadSystem::Instance.Get()) s->Save();
}

void SaveLoadSystem::RegisterType(engine::TypeRegistry& r) {
    r.Component<SaveLoadSystem>("SaveLoadSystem").Field("saveDelay", &SaveLoadSystem::saveDelay);
}

void SaveLoadSystem::OnCreate() {
    ClaimInstance(Instance, this);
    // Data() is null until this has run, and SLS::Data() hands out its unsaved record for as long
    // as that is so.
    LoadRecord();
    engine::World::Current()->KeepAcrossLoads(GetSceneObject());
}

void SaveLoadSystem::LoadRecord() {
    auto& prefs = engine::PreferenceStore::Current();
    auto record = std::make_unique<SaveLoadData>();
    if (prefs.HasKey(DataKey) && !prefs.IsString(DataKey)) {
        // A number where the record's text belongs: nothing to read, but keep what was there.
        const std::string text = prefs.ValueText(DataKey);
        prefs.SetString(CorruptDataKey, text);
        engine::Log::Warning(
            std::string("SaveLoadSystem: the stored record could not be read (it is the number ") + text +
                ", not a saved record; the default record is used); a copy is kept under \"" +
                CorruptDataKey + "\"",
            this);
        data = std::move(record);
        return;
    }
    // A missing key and an empty stored text both end in the default record, with no warning and
    // no copy.
    std::string text = prefs.GetString(DataKey, "");
    if (!text.empty()) {
        std::vector<std::string> problems;
        bool readable = record->FromJson(text, problems);
        // Text that is refused outright gives a wholly default record; with mere problems, the
        // members that did load are kept.
        if (!readable) record = std::make_unique<SaveLoadData>();
        if (!readable || !problems.empty()) {
            // Keep the text we could not read: the record goes on with defaults where needed.
            prefs.SetString(CorruptDataKey, text);
            std::string what = readable ? "members with the wrong type or out of range use their defaults:"
                                        : "it is not a saved record;";
            for (const auto& p : problems) what += " " + p;
            engine::Log::Warning(std::string("SaveLoadSystem: the stored record could not be read (") + what +
                                     (readable ? ")" : " the default record is used)") +
                                     "; a copy is kept under \"" + CorruptDataKey + "\"",
                                 this);
        }
    }
    data = std::move(record);
}

void SaveLoadSystem::Save() {
    if (delay > 0.0f) {
        needSave = true;
        return;
    }
    SaveData();
}

void SaveLoadSystem::SaveData() {
    // Without a record nothing is written and no window opens.
    if (!data) return;
    engine::PreferenceStore::Current().SetString(DataKey, data->ToJson());
    ++writeCount;
    // Cleared before the countdown starts, or the window's end would find the request still set
    // and write again, window after window.
    needSave = false;
    StartRoutine(Countdown());
}

engine::Routine SaveLoadSystem::Countdown() {
    // Sets the shared window back to its full length, for countdowns already running too. Two of
    // them each take off the frame time, so at 0.02 s a frame the window shrinks by 0.04.
    delay = saveDelay;
    while (delay > 0.0f) {
        co_await engine::NextFrame();
        delay -= engine::Time::DeltaTime();
    }
    bool pending = needSave;
    // Zeroed before the write, because SaveData starts a countdown that sets delay anew, and
    // clearing it afterwards could close that new window.
    delay = 0.0f;
    if (pending) SaveData();
}
