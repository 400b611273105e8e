// App: command line to running game: content, data folder, the world and the runner.
#include "app/App.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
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
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Input.h"
#include "engine/platform/LineFile.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RegularFile.h"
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

constexpr const char* kAnalyticsFile = "analytics.jsonl";

std::string DataFile(const std::string& dataDir, const char* name) {
    return dataDir.empty() ? "" : (std::filesystem::path(dataDir) / name).string();
}

// Opens an output file given on the command line (nothing when `path` is empty); false after
// printing one line.
bool OpenOutput(const char* option, const std::string& path, engine::LineFile& file) {
    std::string why;
    if (path.empty() || file.Open(path, option, why)) return true;
    std::fprintf(stderr, "spellpath: %s %s: cannot be written (%s)\n", option, path.c_str(), why.c_str());
    return false;
}

// The analytics log is appended to; anything but a regular file there (a pipe would stop the
// run) is refused before the run starts. False after printing one line.
bool CheckAnalyticsFile(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return true;
    std::fprintf(stderr, "spellpath: %s: the analytics log is not a regular file\n", path.c_str());
    return false;
}

// The data folder is one run's at a time: the lock is taken for the run, and a second run on
// the folder reads its saved data but saves nothing. Returns why saving is off, or empty.
std::string LockDataFolder(engine::DataFolderLock& lock, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) return "";  // the store says what is wrong
    std::string detail;
    switch (lock.Acquire(dir, detail)) {
        case engine::DataFolderLock::Result::Held:
        case engine::DataFolderLock::Result::ReadOnlyFolder:
            return "";
        case engine::DataFolderLock::Result::Busy:
            return "the data folder is in use by another run of the game" +
                   (detail.empty() ? std::string() : " (" + detail + ")");
        case engine::DataFolderLock::Result::Unavailable:
            engine::Log::Warning("data folder: cannot be locked (" + detail +
                                 "); a second run on it at the same time would not be noticed");
            return "";
    }
    return "";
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
    // A write past the file-size limit fails (and is reported) instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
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
    const std::string dataDir = options.dataDirGiven ? options.dataDir : DefaultDataDir();
    const std::string storePath = DataFile(dataDir, engine::PreferenceStore::kFileName);
    const std::string analyticsPath = DataFile(dataDir, kAnalyticsFile);
    // Declared before the world so that they outlive every raise of its events.
    EventTrace trace;
    InputRecorder recorder;
    // The outputs are opened without changing them, so that they can be told from the run's other
    // files first; a refused run removes what it created and leaves the rest as it was.
    auto refuse = [&] {
        trace.File().Discard();
        recorder.File().Discard();
        return 1;
    };
    if (!OpenOutput("--trace", options.traceFile, trace.File()) ||
        !OpenOutput("--record", options.recordFile, recorder.File()))
        return refuse();
    const std::vector<RunFile> files = {
        {"--trace", options.traceFile, true, trace.File().Id()},
        {"--record", options.recordFile, true, recorder.File().Id()},
        {"--screenshot", options.screenshot, true, engine::RegularFile::IdOf(options.screenshot)},
        {"--input", options.inputFile, false, engine::RegularFile::IdOf(options.inputFile)},
        {"the preference store", storePath, false, engine::RegularFile::IdOf(storePath)},
        {"the analytics log", analyticsPath, false, engine::RegularFile::IdOf(analyticsPath)},
    };
    if (!CheckDistinctFiles(files)) return refuse();
    if (options.dataDirGiven && !CheckExplicitDataDir(options.dataDir)) return refuse();
    if (!CheckAnalyticsFile(analyticsPath)) return refuse();
    for (auto [option, file] :
         {std::pair{"--trace", &trace.File()}, std::pair{"--record", &recorder.File()}}) {
        std::string why;
        if (file->IsOpen() && !file->Truncate(why)) {
            std::fprintf(stderr, "spellpath: %s %s: cannot be written (%s)\n", option, file->Path().c_str(),
                         why.c_str());
            return refuse();
        }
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
    engine::DataFolderLock folderLock;  // before the world: held past the store's last write
    engine::World world;
    engine::Input::SetScreenSize(scriptScreen);  // a headless run's screen; a window sets its own
    if (options.seedGiven) engine::Random::InitState(options.seed);
    auto& prefs = world.GetModule<engine::PreferenceStore>();
    if (dataDir.empty())
        engine::Log::Warning("no data directory (set HOME or use --data-dir); saving is off for this run");
    // When saving is off, the store has said why; the game runs on what it read.
    prefs.Open(dataDir, dataDir.empty() ? "" : LockDataFolder(folderLock, dataDir));
    bool analyticsFailed = false;
    if (prefs.SavingEnabled()) analyticsFailed = !engine::SdkCallLog::Current().SetFile(analyticsPath);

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
        // An output that could not be written all through has said so when it failed.
        if (trace.File().WriteFailed() || recorder.File().WriteFailed() || analyticsFailed ||
            engine::SdkCallLog::Current().WriteFailed()) {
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
