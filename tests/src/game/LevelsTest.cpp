// Level loading: the level controller's mapping and events, and its three providers.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/GameC.h"
#include "game/LevelsController.h"
#include "game/PrefabLevelsProvider.h"
#include "game/SceneLevelsProvider.h"
#include "src/GameFixture.h"

namespace {

// Sends level numbers through GameC's start event and checks what the level controller and its
// provider make of them. The template provider finishes inside the raise, so its tests look at the
// result at once, while the scene provider takes several frames and its tests step first. The
// number after the @ in a journal entry is the frame in which the event came. Both boot helpers
// run past start-up, so a test begins after the request for level 0 has been made.
class Levels : public gametest::GameFixture {
public:
    std::vector<std::string> journal;
    void OnLoadingStart() { journal.push_back("loading start@" + std::to_string(W().FrameCount())); }
    void OnLoaded() { journal.push_back("loaded@" + std::to_string(W().FrameCount())); }
    // Subscribed after the controller, so it sees what the provider has already done within the
    // same raise. With another kind of provider in the scene prefab() is null, and the entry
    // leaves out the level.
    void OnLevelStartAfter(int) {
        std::string s = "later start subscriber";
        if (auto* p = prefab())
            s += " sees " + (p->CurrentLevel() ? p->CurrentLevel()->Name() : std::string("none"));
        journal.push_back(s);
    }

protected:
    void Listen() {
        LevelsController::Instance->OnLevelLoadingStart.Add(this, &Levels::OnLoadingStart);
        LevelsController::Instance->OnLevelLoaded.Add(this, &Levels::OnLoaded);
    }
    void Unlisten() {
        LevelsController::Instance->OnLevelLoadingStart.Remove(this, &Levels::OnLoadingStart);
        LevelsController::Instance->OnLevelLoaded.Remove(this, &Levels::OnLoaded);
    }
    // Raises the event without going through GameC's methods, so numbers they would not produce,
    // such as -1, reach the controller too.
    void StartLevel(int n) { GameC::Instance->OnLevelStart.Raise(n); }
    PrefabLevelsProvider* prefab() { return engine::FindFirst<PrefabLevelsProvider>(); }
    // Which level scene is loaded next to the main scene ("" if none).
    std::string LoadedLevel() {
        // Index 0 is the main scene, so the walk starts at 1. Two levels loaded together show up
        // as "a.json+b.json" and cannot pass for one.
        std::string names;
        for (size_t i = 1; i < W().SceneCount(); ++i)
            names += (names.empty() ? "" : "+") + W().GetSceneAt(i).Name();
        return names;
    }
    void BootScenes(bool activate = false) {
        std::string provider = std::string(R"({"type": "SceneLevelsProvider", "activateNewScene": )") +
                               (activate ? "true" : "false") + "}";
        Boot({{"main.json", MainScene(provider)},
              {"a.json", LevelScene("A")},
              {"b.json", LevelScene("B")},
              {"c.json", LevelScene("C")}},
             {"main.json", "a.json", "b.json", "c.json"});
        // After three frames the scene is built but OnLevelLoaded is still to come, so tests that
        // need a settled level step further.
        Step(3);  // start-up step and its level 0 request
    }
    void BootPrefabs() {
        Boot({{"main.json",
               MainScene(R"({"type": "PrefabLevelsProvider", "levels": ["t0.json", "t1.json", "t2.json"]})")},
              {"t0.json", R"({"name": "T0"})"},
              {"t1.json", R"({"name": "T1"})"},
              {"t2.json", R"({"name": "T2"})"}},
             {"main.json"});
        // Two frames are enough here, since the templates are built inside the start event itself.
        Step(2);
    }
};

TEST_F(Levels, LevelNumbersWrapAroundTheProvidersLevels) {
    BootPrefabs();
    struct Case {
        int number;
        const char* instance;
    };
    // With three levels, 7 leaves 1 and gives T1. For -1 the remainder operator of C++ gives -1,
    // which has to be lifted by 3 to reach T2.
    for (Case c : {Case{2, "T2"}, Case{3, "T0"}, Case{7, "T1"}, Case{-1, "T2"}, Case{0, "T0"}}) {
        StartLevel(c.number);
        EXPECT_EQ(prefab()->CurrentLevel()->Name(), c.instance) << c.number;
    }
    EXPECT_EQ(LevelsController::Instance->LevelsCount(), 3);
}

TEST_F(Levels, TheTemplateProviderAnnouncesInsideTheLevelStartAndRemovesTheOldLevelFirst) {
    BootPrefabs();
    // The Ref turns empty once the object is gone, so it can be tested after the removal, where a
    // plain pointer would dangle.
    engine::Ref<engine::SceneObject> old(prefab()->CurrentLevel());
    ASSERT_TRUE(old);
    EXPECT_EQ(old->Name(), "T0");  // level 0 of the start-up step
    Listen();
    GameC::Instance->OnLevelStart.Add(this, &Levels::OnLevelStartAfter);
    journal.clear();
    StartLevel(1);
    // Both events carry frame 2, the last one the boot stepped: the whole change of level happens
    // within the raise.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"loading start@2", "loaded@2", "later start subscriber sees T1"}));
    // The old instance was only marked: it is present for the rest of the frame.
    EXPECT_TRUE(old);
    EXPECT_TRUE(old->IsMarkedForRemoval());
    EXPECT_FALSE(prefab()->CurrentLevel()->IsMarkedForRemoval());
    Step();
    EXPECT_FALSE(old);
    GameC::Instance->OnLevelStart.Remove(this, &Levels::OnLevelStartAfter);
    Unlisten();
}

TEST_F(Levels, WithoutAProviderTheScreenStaysDark) {
    Boot({{"main.json", R"({"objects": [
            {"name": "Game", "components": [{"type": "GameC"}]},
            {"name": "Save", "components": [{"type": "SaveLoadSystem"}]},
            {"name": "Levels", "components": [{"type": "LevelsController"}]}]})"}},
         {"main.json"});
    // Checked before any frame is stepped, so the warning must already come while the scene is
    // being set up.
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Провайдер не выбран! Так это не работает"));
    Listen();
    Step(5);
    // The loading start is raised in the start-up step, but with no provider to finish the load no
    // "loaded" follows.
    EXPECT_EQ(journal, (std::vector<std::string>{"loading start@2"}));
    EXPECT_EQ(LevelsController::Instance->LevelsCount(), 0);
    Unlisten();
}

TEST_F(Levels, AProviderWithNoLevelsLoadsNothingAndSaysWhich) {
    Boot({{"main.json", MainScene(R"({"type": "CustomLevelsProvider"})")}}, {"main.json"});
    Listen();
    Step(5);
    // A count of 0 leaves nothing to wrap the number into, as a remainder by zero is undefined, so
    // the load ends in an error and no "loaded" event.
    EXPECT_EQ(journal, (std::vector<std::string>{"loading start@2"}));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "the level provider CustomLevelsProvider has no levels"));
    Unlisten();
}

TEST_F(Levels, TheSceneProviderLoadsLevelScenesByBuildIndex) {
    BootScenes();
    EXPECT_EQ(LevelsController::Instance->LevelsCount(), 3);
    struct Case {
        int number;
        const char* scene;
    };
    // The build index is one more than the wrapped number: 5 wraps to 2 and gives index 3,
    // "c.json". The first case asks for level 0 again while its first load is still unannounced,
    // and one copy must remain.
    for (Case c :
         {Case{0, "a.json"}, Case{1, "b.json"}, Case{2, "c.json"}, Case{3, "a.json"}, Case{5, "c.json"}}) {
        StartLevel(c.number);
        Step(8);
        EXPECT_EQ(LoadedLevel(), c.scene) << c.number;
        EXPECT_EQ(W().ActiveScene(), main);  // activateNewScene is off
    }
}

TEST_F(Levels, TheFirstLevelIsAnnouncedOneFrameAfterItsSceneIsLoaded) {
    Boot({{"main.json", MainScene()}, {"a.json", LevelScene("A")}}, {"main.json", "a.json"});
    LevelsController::Instance->OnLevelLoaded.Add(this, &Levels::OnLoaded);
    std::vector<uint64_t> loadedAt;
    for (int frame = 1; frame <= 8; ++frame) {
        Step();
        // Keeps the first frame that shows the scene; later frames find the list filled.
        if (LoadedLevel() == "a.json" && loadedAt.empty()) loadedAt.push_back(W().FrameCount());
    }
    // The start-up step in frame 2 asks for the load (nothing to unload first); the scene is
    // built at the end of frame 3, the routine sees it in frame 4 and announces it one frame later.
    ASSERT_EQ(loadedAt.size(), 1u);
    // With the scene there after frame 3, the event comes in frame 5.
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded@" + std::to_string(loadedAt[0] + 2)}));
    LevelsController::Instance->OnLevelLoaded.Remove(this, &Levels::OnLoaded);
}

TEST_F(Levels, ARestartUnloadsTheLevelAndLoadsItAfresh) {
    BootScenes();
    Step(8);
    ASSERT_EQ(LoadedLevel(), "a.json");
    // The reloaded scene has an object of the same name, so only this reference to the old one
    // tells a fresh load from a level left in place.
    engine::Ref<engine::SceneObject> marker(W().GetSceneAt(1).Find("A"));
    ASSERT_TRUE(marker);
    Listen();
    GameC::Instance->RestartLevel();
    EXPECT_EQ(journal.size(), 1u);  // loading start, through LoadLevel
    Step(8);
    EXPECT_FALSE(marker);
    EXPECT_EQ(LoadedLevel(), "a.json");
    EXPECT_NE(W().GetSceneAt(1).Find("A"), nullptr);
    EXPECT_EQ(journal.size(), 2u);
    Unlisten();
}

TEST_F(Levels, ActivateNewSceneMakesTheLevelTheActiveScene) {
    BootScenes(true);
    Step(8);
    ASSERT_EQ(LoadedLevel(), "a.json");
    EXPECT_EQ(W().ActiveScene(), &W().GetSceneAt(1));
}

TEST_F(Levels, EverySceneNextToTheMainSceneIsUnloaded) {
    BootScenes();
    Step(8);
    // These two loads go past the provider, which must find the scenes in the world and cannot
    // rely on what it loaded itself.
    W().LoadSceneAdditive(2);
    W().LoadSceneAdditive(3);
    Step();
    ASSERT_EQ(LoadedLevel(), "a.json+b.json+c.json");
    StartLevel(1);
    // Leaves time for three unloads before the load. The extra "b.json" goes as well, otherwise
    // the result would be "b.json+b.json".
    Step(12);
    EXPECT_EQ(LoadedLevel(), "b.json");
}

}  // namespace
