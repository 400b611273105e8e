// App: command line to running game: content, data folder, the world and the runner.
#include "app/App.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/ContentLocator.h"
#include "app/ContentSummary.h"
#include "app/EventTrace.h"
#include "app/HeadlessRunner.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/OutputPath.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Sprite.h"
#include "game/GameC.h"
#include "registry/GameTypes.h"
#include "save/SaveLoadSystem.h"

namespace {

std::function<void(engine::World&)> g_frameHook;

// An explicit --data-dir must be a folder: we create it if missing, but write nothing else before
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
    // A read-only folder is accepted: its saved data is read and the store turns saving off.
    return true;
}

int CheckContent(const std::string& contentDir) {
    engine::Sprite::SetContentRoot(contentDir);  // image files of sprites are content paths
    auto lib = engine::ContentLibrary::Create(contentDir);
    engine::ContentErrors errors = lib->CheckAll();
    for (const auto& e : errors) std::printf("%s\n", e.Text().c_str());
    if (errors.empty()) ContentSummary::Print(*lib, errors);
    if (errors.empty())
        std::printf("content in %s: no errors\n", contentDir.c_str());
    else
        std::printf("content in %s: %zu error(s)\n", contentDir.c_str(), errors.size());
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
    const fs::path rel =
        fs::weakly_canonical(file, ec).lexically_relative(fs::weakly_canonical(contentDir, ec));
    if (rel.empty() || *rel.begin() == "..") {
        std::fprintf(
            stderr,
            "spellpath: --scene %s: the scene must lie inside the content folder %s (see --content)\n",
            file.c_str(), contentDir.c_str());
        return "";
    }
    return rel.generic_string();
}

// The headless loop with the time steps of a recorded window session.
RunSummary RunRecordedSteps(engine::World& world, const InputScript& script, long long frames, double dt,
                            const std::function<bool()>& shouldStop) {
    RunSummary s;
    auto begin = std::chrono::steady_clock::now();
    for (long long i = 0; i < frames; ++i) {
        world.Step(script.DeltaFor(static_cast<long long>(world.FrameCount()) + 1, dt));
        ++s.frames;
        if (shouldStop && shouldStop()) break;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    s.simulatedSeconds = world.Clock().unscaledSeconds;
    s.framesPerSecond = wall > 0.0 ? static_cast<double>(s.frames) / wall : 0.0;
    return s;
}

}  // namespace

void SetAppFrameHook(std::function<void(engine::World&)> hook) {
    g_frameHook = std::move(hook);
}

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
    // Scripted input, recording and the trace: every file is checked before anything is written.
    InputScript script;
    const bool scripted = !options.inputFile.empty();
    if (scripted) {
        std::string error;
        if (!script.Load(options.inputFile, error)) {
            std::fprintf(stderr, "spellpath: --input %s\n", error.c_str());
            return 1;
        }
    }
    if (!options.recordFile.empty() && !CheckOutputPath("--record", options.recordFile)) return 1;
    if (!options.traceFile.empty() && !CheckOutputPath("--trace", options.traceFile)) return 1;
    if (options.dataDirGiven && !CheckExplicitDataDir(options.dataDir)) return 1;
    // Declared before the world so that they outlive every raise of its events.
    EventTrace trace;
    InputRecorder recorder;
    if (!options.traceFile.empty() && !trace.Open(options.traceFile)) {
        std::fprintf(stderr, "spellpath: --trace %s: cannot be written\n", options.traceFile.c_str());
        return 1;
    }
    if (!options.recordFile.empty() && !recorder.Open(options.recordFile)) {
        std::fprintf(stderr, "spellpath: --record %s: cannot be written\n", options.recordFile.c_str());
        return 1;
    }
    const engine::Vec2 scriptScreen{static_cast<float>(options.windowWidth),
                                    static_cast<float>(options.windowHeight)};
    script.SetScriptScreen(scriptScreen);
    recorder.SetScriptScreen(scriptScreen);
    // Time steps are written where they are not the fixed --dt: in a window, or when replaying them.
    const bool replayedSteps = scripted && script.HasDeltas();
    recorder.SetRecordDeltas(replayedSteps);

    LevelTally tally;
    AutoPlayer bot;
    engine::World world;
    engine::Input::SetScreenSize(scriptScreen);  // a headless run's screen; a window sets its own
    if (options.seedGiven) engine::Random::InitState(options.seed);
    const std::string dataDir = options.dataDirGiven ? options.dataDir : DefaultDataDir();
    auto& prefs = world.GetModule<engine::PreferenceStore>();
    if (dataDir.empty())
        engine::Log::Warning("no data directory (set HOME or use --data-dir); saving is off for this run");
    prefs.Open(dataDir);  // when saving is off, the store has said why; the game runs on what it read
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
    // A scene that fails to load later in the run (a level) is bad content all the same.
    auto sceneFailed = std::make_shared<std::atomic<bool>>(false);
    std::vector<engine::BuildEntry> entries = lib->MakeBuildEntries(scenes);
    for (auto& entry : entries) {
        entry.prepare = [prepare = std::move(entry.prepare), sceneFailed] {
            engine::SceneRecipe recipe = prepare();
            if (!recipe.error.empty() || !recipe.build) sceneFailed->store(true);
            return recipe;
        };
    }
    world.SetBuildList(std::move(entries));
    // Nothing draws the particles of a headless run without a screenshot: they need not move.
    if (options.headless && options.screenshot.empty())
        world.GetModule<engine::RenderWorld>().simulateParticles = false;
    if (!world.LoadSceneNow(0)) {
        std::fprintf(stderr, "spellpath: the main scene %s could not be loaded (see the errors above)\n",
                     scenes.front().c_str());
        return 1;
    }
    if (trace.IsOpen()) trace.Attach();
    if (GameC* game = GameC::Instance.Get()) game->OnLevelEnd.Add(&tally, &LevelTally::OnLevelEnd);

    // Scripted events go into the input layer before the frame they are for.
    if (scripted) script.Feed(1);
    auto shouldStop = [&] {
        if (recorder.IsOpen()) recorder.AfterFrame(world);
        if (scripted) script.Feed(static_cast<long long>(world.FrameCount()) + 1);
        if (options.autoplay) bot.Step();
        if (g_frameHook) g_frameHook(world);
        // A failed preparation is known off the main thread first; the run ends once the world
        // has taken the result in and said what was wrong.
        return (sceneFailed->load() && !world.SceneOperationsPending()) ||
               (options.levels > 0 && tally.won + tally.lost >= options.levels);
    };
    // The end of every run: bad content found on the way, then the last word of the store.
    auto finish = [&](int code) {
        if (sceneFailed->load()) {
            std::fprintf(stderr,
                         "spellpath: a scene could not be loaded (see the errors above); the run stopped\n");
            code = 1;
        }
        // Changes still waiting for the save window are written now, and the store flushed.
        if (SaveLoadSystem* save = SaveLoadSystem::Instance.Get(); save && save->NeedSave()) save->SaveData();
        if (!prefs.Flush()) {
            std::fprintf(stderr, "spellpath: the last write of %s failed; the latest changes are not saved\n",
                         prefs.FilePath().c_str());
            if (code == 0) code = 2;
        }
        return code;
    };
    if (!options.headless || !options.screenshot.empty()) {
        WindowOptions window;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.frames = options.frames;
        window.screenshot = options.screenshot;
        window.offscreen = options.headless;  // a headless screenshot is drawn without showing a window
        if (options.headless) window.fixedDelta = options.dt;  // and keeps the fixed step of a headless run
        // A phone may end a backgrounded app without a word: what waits to be saved goes now.
        window.onBackground = [&prefs](bool background) {
            if (!background) return;
            if (SaveLoadSystem* save = SaveLoadSystem::Instance.Get(); save && save->NeedSave())
                save->SaveData();
            prefs.Flush();
        };
        recorder.SetRecordDeltas(true);
        const int windowCode = RunWindowed(world, window, shouldStop);
        if (windowCode != kNoDisplay) return finish(windowCode);
        std::fprintf(stderr, "no display found: running headless\n");
        recorder.SetRecordDeltas(replayedSteps);
    }
    // Without --frames a headless run stops after a minute of game time, or with --levels after an
    // hour of it, so that a run whose levels never end still ends.
    long long frames = options.frames > 0
                           ? options.frames
                           : static_cast<long long>((options.levels > 0 ? 3600.0 : 60.0) / options.dt);
    RunSummary summary;
    if (scripted && script.HasDeltas()) {
        // A recorded window session: replay its frame times (all of its frames, unless --frames says).
        if (options.frames <= 0) frames = script.DeltaFrames();
        summary = RunRecordedSteps(world, script, frames, options.dt, shouldStop);
    } else {
        summary = HeadlessRunner::Run(world, frames, options.dt, shouldStop);
    }
    summary.levelsWon = tally.won;
    summary.levelsLost = tally.lost;
    HeadlessRunner::PrintSummary(summary);
    return finish(0);
}
