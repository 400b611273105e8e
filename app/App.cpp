// App: command line to running game.
#include "app/App.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"

namespace {

// An explicit --data-dir must be usable: we create it if missing, but never write anything else
// before the run starts. Returns false after printing one line.
bool CheckExplicitDataDir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "spellpath: --data-dir %s: not a folder\n", dir.c_str());
        return false;
    }
    if (!fs::exists(dir, ec) && !fs::create_directories(dir, ec)) {
        std::fprintf(stderr, "spellpath: --data-dir %s: cannot create the folder (%s)\n", dir.c_str(),
                     ec.message().c_str());
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        std::fprintf(stderr, "spellpath: --data-dir %s: the folder cannot be written\n", dir.c_str());
        return false;
    }
    return true;
}

}  // namespace

int RunApp(int argc, char** argv) {
    Options options;
    int code = ParseOptions(argc, argv, options);
    if (code >= 0) return code;
    if (options.dataDirGiven && !CheckExplicitDataDir(options.dataDir)) return 1;

    if (!options.headless) {
        std::fprintf(stderr, "no display found: running headless\n");
        options.headless = true;
    }

    engine::World world;
    if (options.seedGiven) engine::Random::InitState(options.seed);
    std::string dataDir = options.dataDirGiven ? options.dataDir : DefaultDataDir();
    if (!world.GetModule<engine::PreferenceStore>().Open(dataDir)) {
        engine::Log::Warning("saving is off for this run: the data directory " + dataDir + " cannot be written");
        world.GetModule<engine::PreferenceStore>().Open("");
    }

    world.SetBuildList({{"Main", [] { return engine::SceneRecipe{"", [](engine::Scene&) {}}; }}});
    if (!world.LoadSceneNow(0)) return 2;

    long long frames = options.frames > 0 ? options.frames : 3600;
    RunSummary summary = HeadlessRunner::Run(world, frames, options.dt, nullptr);
    HeadlessRunner::PrintSummary(summary);
    return 0;
}
