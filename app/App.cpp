// App: command line to running game: content, data folder, the world and the runner.
#include "app/App.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/ContentLocator.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/ui/Sprite.h"
#include "game/GameC.h"
#include "game/GameTypes.h"

namespace {

std::function<void(engine::World&)> g_frameHook;

// An explicit --data-dir must be usable: we create it if missing, but write nothing else before
// the run starts. Returns false after printing one line.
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

int CheckContent(const std::string& contentDir) {
    engine::Sprite::SetContentRoot(contentDir);  // image files of sprites are content paths
    auto lib = engine::ContentLibrary::Create(contentDir);
    engine::ContentErrors errors = lib->CheckAll();
    for (const auto& e : errors) std::printf("%s\n", e.Text().c_str());
    if (errors.empty()) std::printf("content in %s: no errors\n", contentDir.c_str());
    else std::printf("content in %s: %zu error(s)\n", contentDir.c_str(), errors.size());
    return errors.empty() ? 0 : 1;
}

// Counts finished levels for the summary line and --levels.
struct LevelTally {
    int won = 0;
    int lost = 0;
    void OnLevelEnd(bool playerWin) { (playerWin ? won : lost)++; }
};

// The content path of a scene file given on the command line; it must lie in the content folder
// so that its templates and assets resolve. Empty (after one line on stderr) otherwise.
std::string SceneContentPath(const std::string& file, const std::string& contentDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path rel = fs::weakly_canonical(file, ec).lexically_relative(fs::weakly_canonical(contentDir, ec));
    if (rel.empty() || *rel.begin() == "..") {
        std::fprintf(stderr, "spellpath: --scene %s: the scene must lie inside the content folder %s (see --content)\n",
                     file.c_str(), contentDir.c_str());
        return "";
    }
    return rel.generic_string();
}

}  // namespace

void SetAppFrameHook(std::function<void(engine::World&)> hook) { g_frameHook = std::move(hook); }

int RunApp(int argc, char** argv) {
    Options options;
    int code = ParseOptions(argc, argv, options);
    if (code >= 0) return code;
    RegisterGameTypes();
    const std::string contentDir = options.contentDir.empty() ? FindContentDir() : options.contentDir;
    if (options.checkContent) return CheckContent(contentDir);
    // A level designer's preview: one scene file on its own, as the only build scene.
    std::string previewScene;
    if (!options.sceneFile.empty()) {
        previewScene = SceneContentPath(options.sceneFile, contentDir);
        if (previewScene.empty()) return 1;
    }
    if (options.dataDirGiven && !CheckExplicitDataDir(options.dataDir)) return 1;

    LevelTally tally;
    engine::World world;
    if (options.seedGiven) engine::Random::InitState(options.seed);
    const std::string dataDir = options.dataDirGiven ? options.dataDir : DefaultDataDir();
    auto& prefs = world.GetModule<engine::PreferenceStore>();
    if (dataDir.empty()) engine::Log::Warning("no data directory (set HOME or use --data-dir); saving is off for this run");
    if (!prefs.Open(dataDir)) prefs.Open("");  // the store has said why; the game runs without saving
    if (prefs.SavingEnabled())
        engine::SdkCallLog::Current().SetFile((std::filesystem::path(dataDir) / "analytics.jsonl").string());

    engine::Sprite::SetContentRoot(contentDir);  // image files of sprites are content paths
    auto lib = engine::ContentLibrary::Create(contentDir);
    std::vector<std::string> scenes;
    engine::ContentErrors errors;
    if (!previewScene.empty()) {
        scenes = {previewScene};
    } else if (!lib->ReadBuildList(scenes, errors)) {
        for (const auto& e : errors) std::fprintf(stderr, "spellpath: %s\n", e.Text().c_str());
        return 1;
    }
    world.SetBuildList(lib->MakeBuildEntries(scenes));
    if (!world.LoadSceneNow(0)) {
        std::fprintf(stderr, "spellpath: the main scene %s could not be loaded (see the errors above)\n",
                     scenes.front().c_str());
        return 1;
    }
    if (GameC* game = GameC::Instance.Get()) game->OnLevelEnd.Add(&tally, &LevelTally::OnLevelEnd);

    auto shouldStop = [&] {
        if (g_frameHook) g_frameHook(world);
        return options.levels > 0 && tally.won + tally.lost >= options.levels;
    };
    if (!options.headless || !options.screenshot.empty()) {
        WindowOptions window;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.frames = options.frames;
        window.screenshot = options.screenshot;
        window.offscreen = options.headless;  // a headless screenshot is drawn without showing a window
        const int windowCode = RunWindowed(world, window, shouldStop);
        if (windowCode != kNoDisplay) return windowCode;
        std::fprintf(stderr, "no display found: running headless\n");
    }
    // Without --frames a headless run stops after a minute of game time, or with --levels after an
    // hour of it, so that a run whose levels never end still ends.
    long long frames = options.frames > 0 ? options.frames
                                          : static_cast<long long>((options.levels > 0 ? 3600.0 : 60.0) / options.dt);
    RunSummary summary = HeadlessRunner::Run(world, frames, options.dt, shouldStop);
    summary.levelsWon = tally.won;
    summary.levelsLost = tally.lost;
    HeadlessRunner::PrintSummary(summary);
    return 0;
}
