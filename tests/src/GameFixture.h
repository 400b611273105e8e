// GameFixture: a world running a main scene and level scenes given as in-memory content files,
// with the game's types registered and an in-memory preference store.
#pragma once

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "player/PlayerController.h"
#include "registry/GameTypes.h"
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

    // The character's and the camera rig's graphs with the parameters the game sets; the
    // character walks in its "Walk" state.
    static constexpr const char* kPlayerGraph = R"({"asset": "AnimatorGraph",
    "parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Left Cast", "type": "Trigger"},
                   {"name": "Right Cast", "type": "Trigger"}, {"name": "Up Cast", "type": "Trigger"}],
    "states": [{"name": "Idle"}, {"name": "Walk"}],
    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk", "mode": "If"}]},
                    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Walk", "mode": "IfNot"}]}]})";
    static constexpr const char* kCameraGraph = R"({"asset": "AnimatorGraph",
    "parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Prepare", "type": "Trigger"},
                   {"name": "Land", "type": "Trigger"}, {"name": "Shake", "type": "Bool"},
                   {"name": "GiantShake", "type": "Bool"}],
    "states": [{"name": "Idle"}]})";

    // Boots the playable main scene and `level` (with `extra` content files beside it).
    void BootPlayable(const std::string& level, std::map<std::string, std::string> extra = {}) {
        extra["main.json"] = kPlayableMain;
        extra["level.json"] = level;
        extra["graphs/player.json"] = kPlayerGraph;
        extra["graphs/camera.json"] = kCameraGraph;
        Boot(extra, {"main.json", "level.json"});
    }

    // Steps until the character has started; `player` is the character then.
    void AwaitCharacter() {
        for (int i = 0; i < 20 && !(player && player->Get<PlayerController>()->HasStarted()); ++i) {
            Step();
            player = engine::FindWithTag("Player");
        }
        ASSERT_NE(player, nullptr) << (engine::Log::Entries().empty() ? ""
                                                                      : engine::Log::Entries().back().Line());
    }

    // A tap in the middle of the play area (down, a frame, up, a frame).
    void Touch() {
        engine::Input::InjectPointerDown({270, 480});
        Step();
        engine::Input::InjectPointerUp({270, 480});
        Step();
    }

    std::shared_ptr<engine::ContentLibrary> library;
    engine::Scene* main = nullptr;
    engine::SceneObject* player = nullptr;
};

}  // namespace gametest
