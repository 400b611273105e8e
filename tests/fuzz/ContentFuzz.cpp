// ContentFuzz: the shared body of the fuzz target and of the corpus test: content loaders first,
// then the preference store and the saved record read the same bytes.
#include "fuzz/ContentFuzz.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/PreferenceStore.h"
#include "registry/GameTypes.h"
#include "save/SaveLoadData.h"

void FuzzContentOnce(const uint8_t* data, size_t size) {
    RegisterGameTypes();
    engine::Log::SetEcho(false);
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::World world;
    auto lib = engine::ContentLibrary::Create("/nonexistent-fuzz-content");
    // The input may refer to itself under each of these names, so cycles get exercised too.
    for (const char* name : {"input.json", "templates/input.json", "build.json"})
        lib->SetFileText(name, text);
    engine::ContentErrors errors;
    if (auto scene = lib->LoadScene("input.json", errors)) {
        world.SetBuildList(lib->MakeBuildEntries({"input.json"}));
        world.LoadSceneNow(0);
        world.Step(1.0 / 60);
    }
    if (auto tmpl = lib->LoadTemplate("templates/input.json", errors)) engine::Instantiate(*tmpl);
    lib->LoadAsset("input.json", errors);
    std::vector<std::string> scenes;
    lib->ReadBuildList(scenes, errors);
    for (const auto& e : errors) (void)e.Text();
    // The saved files take the same input: a preference file and a stored record.
    world.GetModule<engine::PreferenceStore>().FromText(text);
    SaveLoadData record;
    std::vector<std::string> problems;
    if (record.FromJson(text, problems)) (void)record.ToJson();
}
