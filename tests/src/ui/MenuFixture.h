// A main scene with the shipped menu template on a screen canvas and two tiny level scenes.
#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameC.h"
#include "save/SLS.h"
#include "src/GameFixture.h"
#include "ui/LoseUI.h"
#include "ui/MenuUI.h"
#include "ui/SettingsUI.h"
#include "ui/WinUI.h"

namespace uitest {

// Boots a main scene made of JSON text around the shipped menu template and gives tests short
// access to what is in it. `main` must be set first, by BootMenu or by the test itself, because
// Find searches it and Get, cover, restart, win, lose and Label go through Find. In BootMenu's
// build list the main scene is index 0 and the level scenes are 1 and 2, the numbers Loaded takes.
class MenuFixture : public gametest::GameFixture {
protected:
    // The pulse count is reset because tests compare it with an exact number, which pulses from an
    // earlier test would spoil.
    MenuFixture() {
        engine::Input::SetScreenSize({540.0f, 960.0f});
        engine::Haptics::ResetForTests();
    }

    // The main scene's canvas with the shipped menu; `extraMain` adds root objects.
    void BootMenu(const std::string& extraMain = "", int savedLevel = 0) {
        library = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        // `extraMain` is pasted right after the Canvas object, inside the root array, so a value
        // that is not empty has to begin with a comma.
        library->SetFileText("test/main.json", R"({"objects": [
            {"name": "Game", "components": [{"type": "GameC"}]},
            {"name": "Save System", "components": [{"type": "SaveLoadSystem"}]},
            {"name": "Levels", "components": [{"type": "LevelsController"}, {"type": "SceneLevelsProvider"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"template": "templates/ui/Menu.json", "name": "Menu"}]})" +
                                                   extraMain + "]}");
        library->SetFileText("test/l1.json", LevelScene("L1"));
        library->SetFileText("test/l2.json", LevelScene("L2"));
        W().SetBuildList(library->MakeBuildEntries({"test/main.json", "test/l1.json", "test/l2.json"}));
        main = W().LoadSceneNow(0);
        ASSERT_NE(main, nullptr) << (engine::Log::Entries().empty() ? ""
                                                                    : engine::Log::Entries().back().Line());
        // Runs before the first frame is stepped. A `savedLevel` of 0 skips the call and leaves
        // the save as it is.
        if (savedLevel) SLS::Data().Game.Level.Load(savedLevel);
    }

    // Steps until `done` holds (at most `limit` frames).
    template <class F>
    bool StepUntil(F done, int limit = 300) {
        // The condition is tested before each step, so one that already holds costs no frame. It
        // is evaluated once more for the result and should therefore have no side effects.
        for (int i = 0; i < limit && !done(); ++i) Step();
        return done();
    }
    // Whether level scene `buildIndex` is loaded.
    bool Loaded(int buildIndex) { return W().GetSceneByBuildIndex(buildIndex) != nullptr; }
    engine::SceneObject* Find(const std::string& path) { return main->Find(path); }
    template <class T>
    T& Get(const std::string& path) {
        engine::SceneObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->Get<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    GameC& game() { return *GameC::Instance; }
    Vendrel::UI::MenuUI& menu() { return *Vendrel::UI::MenuUI::Instance; }
    engine::Image& cover() { return Get<engine::Image>("Canvas/Menu/Cover"); }
    engine::Button& restart() { return Get<engine::Button>("Canvas/Menu/HUD/Restart"); }
    engine::SceneObject& win() { return *Find("Canvas/Menu/Win"); }
    engine::SceneObject& lose() { return *Find("Canvas/Menu/Lose"); }
    float Alpha(engine::SceneObject& panel) { return panel.Get<engine::CanvasGroup>()->alpha; }
    std::string Label(const std::string& path) { return Get<engine::Text>(path).GetText(); }
};

}  // namespace uitest
