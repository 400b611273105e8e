// GameFixture: a world running a main scene and level scenes given as in-memory content files,
// with the game's types registered and an in-memory preference store.
#pragma once

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/PreferenceStore.h"
#include "game/GameTypes.h"
#include "support/TestSupport.h"

namespace gametest {

class GameFixture : public testing_support::WorldTest {
protected:
    GameFixture() { RegisterGameTypes(); }

    // Files by content path; the build list is `scenes` in order (main scene first).
    void Boot(const std::map<std::string, std::string>& files, const std::vector<std::string>& scenes) {
        library = engine::ContentLibrary::Create("/nonexistent-content");
        for (const auto& [path, text] : files) library->SetFileText(path, text);
        W().SetBuildList(library->MakeBuildEntries(scenes));
        main = W().LoadSceneNow(0);
        ASSERT_NE(main, nullptr) << (engine::Log::Entries().empty() ? ""
                                                                    : engine::Log::Entries().back().Line());
    }

    // A level scene with one marker object named after the level.
    static std::string LevelScene(const std::string& marker) {
        return R"({"objects": [{"name": ")" + marker + R"("}, {"name": "Ground"}]})";
    }

    // The main scene of the shipped game: game controller, save system, level controller.
    static std::string MainScene(const std::string& providerJson = R"({"type": "SceneLevelsProvider"})") {
        return R"({"objects": [
            {"name": "Game", "components": [{"type": "GameC"}]},
            {"name": "Save System", "components": [{"type": "SaveLoadSystem"}]},
            {"name": "Levels", "components": [{"type": "LevelsController"}, )" +
               providerJson + R"(]}]})";
    }

    // The main scene with the input element on its canvas, for levels that are walked and fought.
    static constexpr const char* kPlayableMain = R"({"objects": [
    {"name": "Game", "components": [{"type": "GameC"}]},
    {"name": "Save System", "components": [{"type": "SaveLoadSystem"}]},
    {"name": "Levels", "components": [{"type": "LevelsController"}, {"type": "SceneLevelsProvider"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Input", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": true},
            {"type": "InputSystem"}, {"type": "CustomSwipe"}]}]}]})";

    std::shared_ptr<engine::ContentLibrary> library;
    engine::Scene* main = nullptr;
};

}  // namespace gametest
