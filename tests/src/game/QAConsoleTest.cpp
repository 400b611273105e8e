// The QA console of the shipped main scene, driven as a tester does: pointer presses on its real
// buttons (through the input layer and the interface's event system) and a number typed into
// its real input field. The level scenes are small stand-ins, so that a jump is easy to see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/QAConsole.h"
#include "game/SceneLevelsProvider.h"
#include "registry/GameTypes.h"
#include "save/SLS.h"
#include "support/TestSupport.h"

namespace {

class Console : public testing_support::WorldTest {
protected:
    void SetUp() override {
        RegisterGameTypes();
        engine::Input::SetScreenSize({540.0f, 960.0f});
        library = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        std::vector<std::string> scenes;
        engine::ContentErrors errors;
        ASSERT_TRUE(library->ReadBuildList(scenes, errors)) << engine::JoinErrors(errors);
        // The shipped main scene; each level scene replaced by one marker object.
        for (size_t i = 1; i < scenes.size(); ++i)
            library->SetFileText(scenes[i],
                                 R"({"objects": [{"name": "Level scene )" + std::to_string(i) + R"("}]})");
        levelScenes = static_cast<int>(scenes.size()) - 1;
        ASSERT_GE(levelScenes, 3);
        W().SetBuildList(library->MakeBuildEntries(scenes));
        ASSERT_NE(W().LoadSceneNow(0), nullptr) << LastLog();
        Step(10);  // start-up: the saved level 0 is loaded (build index 1)
        ASSERT_EQ(Loaded(), "Level scene 1");
        console = engine::FindFirst<QAConsole>();
        ASSERT_NE(console, nullptr);
    }

    static std::string LastLog() {
        return engine::Log::Entries().empty() ? "" : engine::Log::Entries().back().Line();
    }

    // The scenes next to the main scene, by name.
    std::string Loaded() {
        std::string names;
        for (size_t i = 1; i < W().SceneCount(); ++i) {
            const engine::Scene& s = W().GetSceneAt(i);
            for (auto* root : s.Roots()) names += (names.empty() ? "" : "+") + root->Name();
        }
        return names;
    }

    engine::SceneObject& Part(const std::string& path) {
        engine::Transform* t = console->GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->GetSceneObject();
    }

    // A press and release at the middle of an element; the element (or a child) must be what
    // the pointer hits there, so nothing else covers it.
    void Click(const std::string& path) {
        engine::SceneObject& target = Part(path);
        engine::UiSystem::Current().Layout();
        engine::Vec2 c[4];
        engine::RectTransform::Of(target).Corners(c);
        const engine::Vec2 at = (c[0] + c[2]) * 0.5f;
        engine::SceneObject* hit = engine::UiSystem::Current().Raycast(at);
        ASSERT_NE(hit, nullptr) << path;
        EXPECT_TRUE(hit == &target || &hit->GetTransform().Parent()->GetSceneObject() == &target)
            << path << " is covered by " << hit->Name();
        engine::Input::InjectPointerDown(at);
        Step();
        engine::Input::InjectPointerUp(at);
        Step();
    }

    void Type(const std::string& text) {
        auto* field = Part("QA Panel/Level Input").Get<engine::InputField>();
        Click("QA Panel/Level Input");
        ASSERT_TRUE(field->IsFocused());
        field->SetText("");
        engine::Input::InjectText(text);
        Step();
        EXPECT_EQ(field->GetText(), text);
    }

    bool PanelShown() { return Part("QA Panel").ActiveSelf(); }
    std::string Message() { return Part("QA Panel/Message").Get<engine::Text>()->GetText(); }
    int Level() { return SLS::Data().Game.Level.Value(); }

    std::shared_ptr<engine::ContentLibrary> library;
    QAConsole* console = nullptr;
    int levelScenes = 0;
};

TEST_F(Console, TheShowButtonOpensAndClosesThePanelAndAJumpClosesIt) {
    EXPECT_FALSE(PanelShown());
    Click("QA Button");
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(console->IsOpen());
    Click("QA Button");
    EXPECT_FALSE(PanelShown());

    Click("QA Button");
    Type("2");
    Click("QA Panel/Load Button");
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(console->IsOpen());
    Click("QA Button");  // opens again after a jump
    EXPECT_TRUE(PanelShown());
}

TEST_F(Console, AJumpUnloadsTheLevelSceneAndLoadsTheTypedBuildIndex) {
    auto* provider = engine::FindFirst<SceneLevelsProvider>();
    Click("QA Button");
    Type("3");
    Click("QA Panel/Load Button");
    EXPECT_EQ(Level(), 3);
    Step(5);
    EXPECT_EQ(Loaded(), "Level scene 3");
    EXPECT_EQ(W().SceneCount(), 2u);
    // Around the level flow: its provider still names the scene it loaded itself.
    EXPECT_EQ(provider->CurrentScene(), 1);
}

TEST_F(Console, TextThatIsNoLevelSceneChangesNothingAndSaysSo) {
    const std::string range = "enter 1 to " + std::to_string(levelScenes);
    struct Case {
        std::string typed;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"0", "No level scene 0: " + range},
        {"-1", "No level scene -1: " + range},
        {std::to_string(levelScenes + 1), "No level scene " + std::to_string(levelScenes + 1) + ": " + range},
        {"2147483648", "\"2147483648\" is not a level number: " + range},
        {"abc", "\"abc\" is not a level number: " + range},
        {"", "\"\" is not a level number: " + range},
        {"1.5", "\"1.5\" is not a level number: " + range},
    };
    Click("QA Button");
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        Type(c.typed);
        Click("QA Panel/Load Button");
        EXPECT_EQ(Message(), c.message);
        EXPECT_TRUE(PanelShown());
        Step(5);
        EXPECT_EQ(Level(), 0);
        EXPECT_EQ(Loaded(), "Level scene 1");
        EXPECT_EQ(W().SceneCount(), 2u);
    }
    // A good number afterwards still jumps, and clears the message.
    Type(" 2 ");
    Click("QA Panel/Load Button");
    Step(5);
    EXPECT_EQ(Loaded(), "Level scene 2");
    EXPECT_EQ(Level(), 2);
    Click("QA Button");
    EXPECT_EQ(Message(), "");
}

TEST(ConsoleNumbers, OnlyWholeThirtyTwoBitNumbersParse) {
    EXPECT_EQ(QAConsole::ParseLevelNumber("7"), 7);
    EXPECT_EQ(QAConsole::ParseLevelNumber(" +12\t"), 12);
    EXPECT_EQ(QAConsole::ParseLevelNumber("-2147483648"), -2147483647 - 1);
    for (const char* bad : {"", " ", "+", "-", "1e3", "0x10", "3 4", "2147483648", "١"})
        EXPECT_FALSE(QAConsole::ParseLevelNumber(bad).has_value()) << bad;
}

}  // namespace
