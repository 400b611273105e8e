// The ready-made widgets: progress bar, stars, stage strip, the demo and start forms, and the
// hub's handling of fewer than two perfect-kill texts (and the content rule that asks for two).
#include <gtest/gtest.h>

#include "engine/data/ContentRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameC.h"
#include "save/SLS.h"
#include "src/GameFixture.h"
#include "ui/MenuUI.h"
#include "ui/ProgressBar.h"
#include "ui/StageDemoForm.h"
#include "ui/StageProgress.h"
#include "ui/StarsUI.h"

namespace {

// Builds small canvases from JSON text, drives each widget through its own methods and reads back
// fill amounts, label texts, sprites and active flags. BootScene supplies the save system, the
// canvas and three sprites, and sets the scene pointer that the path lookups depend on. Tests that
// do not use BootScene either reach their objects through singletons or set that pointer
// themselves. The perfect-text test also runs the content check on the scenes it booted, and the
// last test loads a demo scene from the shipped content and works the widgets through its sliders.
class Widgets : public gametest::GameFixture {
protected:
    // The argument is pasted in as the canvas's children array, so it must be JSON objects
    // separated by commas, and paths inside it start with "Canvas/". The tests tell the three
    // sprites apart by file path, not by shape.
    void BootScene(const std::string& objects) {
        Boot({{"w.json", R"({"objects": [{"name": "Save System", "components": [{"type": "SaveLoadSystem"}]},
                 {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                             objects + "]}]}"},
              {"s/a.json", R"({"asset": "Sprite", "shape": "Star", "size": [16, 16]})"},
              {"s/b.json", R"({"asset": "Sprite", "shape": "Circle", "size": [16, 16]})"},
              {"s/c.json", R"({"asset": "Sprite", "shape": "Check", "size": [16, 16]})"}},
             {"w.json"});
        scene = main;
    }
    // Paths are relative to the canvas: "Bar/Label" looks up "Canvas/Bar/Label".
    template <class T>
    T& Get(const std::string& path) {
        engine::SceneObject* o = scene->Find("Canvas/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o->Get<T>();
    }
    std::string SpriteOf(const std::string& path) {
        auto& s = Get<engine::Image>(path).sprite;
        return s ? s->ContentPath() : "none";
    }
    engine::Scene* scene = nullptr;
};

// The bar component points at its own object, so the Image on "Bar" is the fill that the test
// reads.
const char* kBar = R"(
    {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled"},
                                    {"type": "ProgressBar", "bar": "Canvas/Bar", "text": "Canvas/Bar/Label"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

TEST_F(Widgets, TheProgressBarFillsAndReads) {
    BootScene(std::string(kBar) + R"(, {"name": "Demo", "components": [{"type": "RectTransform"},
        {"type": "StageDemoForm", "ProgressBar": "Canvas/Bar"}]},
    {"name": "Fine", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled"},
        {"type": "ProgressBar", "bar": "Canvas/Fine", "text": "Canvas/Fine/Label", "format": "{0:F2} %"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
    Step();
    auto& bar = Get<Vendrel::UI::ProgressBar>("Bar");
    auto& fill = Get<engine::Image>("Bar");
    auto& label = Get<engine::Text>("Bar/Label");
    EXPECT_EQ(label.GetText(), "0 %") << "it starts empty";
    struct Case {
        float progress;
        float fill;
        const char* text;
    };
    // The nearest float to 0.29 lies just below it, yet the label must read 29 and not 28 or a
    // long fraction. The default format prints only the decimals a value needs, and 2.0 is held to
    // a full bar in both the fill and the text.
    for (const Case& c :
         {Case{0.5f, 0.5f, "50 %"}, Case{1.0f, 1.0f, "100 %"}, Case{0.29f, 0.29f, "29 %"},
          Case{0.125f, 0.125f, "12.5 %"}, Case{0.1234f, 0.1234f, "12.34 %"}, Case{2.0f, 1.0f, "100 %"}}) {
        bar.SetProgress(c.progress);
        EXPECT_FLOAT_EQ(fill.fillAmount, c.fill) << c.progress;
        EXPECT_EQ(label.GetText(), c.text) << c.progress;
    }
    // The format alone decides the decimals: the number is not rounded before it.
    auto& fine = Get<Vendrel::UI::ProgressBar>("Fine");
    // F2 always prints two decimals, so 0.5 reads "50.00 %" here where the default format gives
    // "50 %".
    for (const auto& [progress, text] : {std::pair{0.1234f, "12.34 %"}, std::pair{0.5f, "50.00 %"}}) {
        fine.SetProgress(progress);
        EXPECT_EQ(Get<engine::Text>("Fine/Label").GetText(), text) << progress;
    }
    // The two-argument form fills to current over total, 3 / 4 = 0.75, but hands the current count
    // to the format. SetProgress(0.75f) would give the same fill with the label "75 %".
    bar.SetProgress(3, 4);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.75f);
    EXPECT_EQ(label.GetText(), "3 %") << "the default format shows only the current count";
    // A total of zero has no ratio, so the call must leave the 0.75 from the step before in place.
    bar.SetProgress(3, 0);  // no count: nothing changes
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.75f);
    Get<StageDemoForm>("Demo").Show();
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.0f) << "showing the demo form resets its bar";
}

TEST_F(Widgets, StarsShowTheCountAndBackgroundsForTheRest) {
    BootScene(R"({"name": "Stars", "components": [{"type": "RectTransform"},
        {"type": "StarsUI", "stars": ["Canvas/Stars/A", "Canvas/Stars/B", "Canvas/Stars/C"],
         "starIcon": "s/a.json", "starBackgroundIcon": "s/b.json"}], "children": [
        {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "C", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
    auto& stars = Get<Vendrel::UI::StarsUI>("Stars");
    struct Case {
        int count;
        const char* expected;
    };
    // Counts outside 0 to 3 act like the nearest end: 7 lights all three and -1 lights none. Going
    // from "aaa" to "bbb" at the end also shows that each call rewrites stars lit earlier.
    for (const Case& c : {Case{0, "bbb"}, Case{2, "aab"}, Case{3, "aaa"}, Case{7, "aaa"}, Case{-1, "bbb"}}) {
        stars.SetCount(c.count);
        std::string got;
        // Anything other than s/a.json is written as 'b', a missing sprite included.
        for (const char* n : {"Stars/A", "Stars/B", "Stars/C"}) got += SpriteOf(n) == "s/a.json" ? 'a' : 'b';
        EXPECT_EQ(got, c.expected) << c.count;
    }
}

TEST_F(Widgets, TheStageStripMarksDoneAndInProgress) {
    std::string stages;
    for (const char* n : {"A", "B", "C"})
        stages +=
            std::string(stages.empty() ? "" : ", ") + R"({"image": "Canvas/Strip/)" + n +
            R"(", "inactiveSprite": "s/a.json", "inProgressSprite": "s/b.json", "doneSprite": "s/c.json"})";
    BootScene(
        R"({"name": "Strip", "components": [{"type": "RectTransform"}, {"type": "StageProgress", "stages": [)" +
        stages + R"(]}], "children": [
        {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "C", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
    Step();
    auto& strip = Get<StageProgress>("Strip");
    // One character per stage, left to right: '-' inactive, '>' in progress, 'x' for anything
    // else, which here means done.
    auto marks = [&] {
        std::string s;
        for (const char* n : {"Strip/A", "Strip/B", "Strip/C"}) {
            const std::string p = SpriteOf(n);
            s += p == "s/a.json" ? '-' : p == "s/b.json" ? '>' : 'x';
        }
        return s;
    };
    EXPECT_EQ(marks(), ">--") << "the first stage is in progress at start";
    // Stages are numbered from 1. Ending one marks it done and puts the next in progress, so ">--"
    // becomes "x>-".
    strip.EndStage(1);
    EXPECT_EQ(marks(), "x>-");
    strip.EndStage(2);
    EXPECT_EQ(marks(), "xx>");
    strip.EndStage(3);  // the last one: done, nothing after it
    EXPECT_EQ(marks(), "xxx");
    // Numbers outside 1 to 3 must be ignored, without touching the marks or reaching past the
    // list.
    strip.EndStage(9);
    strip.EndStage(0);
    EXPECT_EQ(marks(), "xxx");
    strip.Reset();
    EXPECT_EQ(marks(), ">--");
}

TEST_F(Widgets, TheStartFormShowsTheLevelPanelForAMoment) {
    BootScene(R"({"name": "Start", "components": [{"type": "RectTransform"},
        {"type": "StartForm", "levelPanel": "Canvas/Start/Panel", "levelText": "Canvas/Start/Panel/Label",
         "textShowTime": 0.5, "showOnStart": true}], "children": [
        {"name": "Panel", "active": false, "components": [{"type": "RectTransform"}], "children": [
            {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})");
    // The level is stored before the first frame because the form shows itself on start and writes
    // the label then.
    SLS::Data().Game.Level.Load(6);
    Step();
    engine::SceneObject& panel = *scene->Find("Canvas/Start/Panel");
    // The scene text has the panel inactive, so being active here is the form's doing.
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(Get<engine::Text>("Start/Panel/Label").GetText(), "6");
    // At 1/60 s a frame, 25 more frames stay under the 0.5 s show time; the 6 after them pass it,
    // at about 0.52 s.
    Step(25);
    EXPECT_TRUE(panel.ActiveSelf());
    Step(6);
    EXPECT_FALSE(panel.ActiveSelf());
}

// A hub with `count` perfect-kill texts, on a main scene of its own.
std::string HubWithTexts(int count) {
    // The text objects each begin with a comma because they follow the hub in the canvas's
    // children, while the path list has commas only between entries. With a count of 0 both are
    // empty and the JSON is still valid.
    std::string texts, list;
    for (int i = 0; i < count; ++i) {
        texts +=
            R"(, {"name": "T)" + std::to_string(i) +
            R"(", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Wow"}]})";
        list += std::string(i ? ", " : "") + "\"Canvas/T" + std::to_string(i) + "\"";
    }
    return R"({"objects": [
        {"name": "Game", "components": [{"type": "GameC"}]},
        {"name": "Save System", "components": [{"type": "SaveLoadSystem"}]},
        {"name": "Levels", "components": [{"type": "LevelsController"}, {"type": "SceneLevelsProvider"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Hub", "components": [{"type": "RectTransform"}, {"type": "MenuUI", "perfectText": [)" +
           list + "]}]}" + texts + "]}]}";
}

const char* kBuild = R"({"scenes": ["main.json", "l.json"]})";

TEST_F(Widgets, FewerThanTwoPerfectTextsNeverHangAndTheContentCheckAsksForTwo) {
    for (int count : {0, 1}) {
        // The old world is destroyed before the new one is built; a single assignment would
        // construct the second while the first still lived.
        world_.reset();
        world_ = std::make_unique<engine::World>();
        Boot({{"main.json", HubWithTexts(count)}, {"l.json", LevelScene("L")}, {"build.json", kBuild}},
             {"main.json", "l.json"});
        Step(3);
        // Looked up again on each round, since the previous hub went away with its world.
        auto& hub = *Vendrel::UI::MenuUI::Instance;
        // A pick that insisted on a text different from the last one could never finish with a
        // single text, so the kill is repeated.
        for (int kill = 0; kill < 3; ++kill) {
            GameC::Instance->PerfectKill();  // must return
            if (count == 1) {
                // Stops the test on null, because the next check dereferences the shown text.
                ASSERT_NE(hub.ShownText(), nullptr);
                EXPECT_TRUE(hub.ShownText()->GetSceneObject().ActiveSelf())
                    << "the only text shows every time";
            } else {
                EXPECT_EQ(hub.ShownText(), nullptr) << "nothing to show";
            }
            Step(70);
        }
        const auto errors = library->CheckAll();
        bool named = false;
        // Only an error with this field and this object path counts, so an unrelated content error
        // cannot satisfy the test.
        for (const auto& e : errors) named |= e.field == "perfectText" && e.objectPath == "Canvas/Hub";
        EXPECT_TRUE(named) << count << " texts pass the check";
    }
    world_.reset();
    world_ = std::make_unique<engine::World>();
    Boot({{"main.json", HubWithTexts(2)}, {"l.json", LevelScene("L")}, {"build.json", kBuild}},
         {"main.json", "l.json"});
    // The counter-case: two texts are enough. Errors about other fields are tolerated here.
    for (const auto& e : library->CheckAll()) EXPECT_NE(e.field, "perfectText") << e.message;
}

}  // namespace

namespace {

TEST_F(Widgets, TheHudDemoSceneDrivesTheWidgetsFromItsSliders) {
    library = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    // The build list holds this one scene, which makes it index 0 for the load below.
    W().SetBuildList(library->MakeBuildEntries({"scenes/HudWidgets.json"}));
    scene = W().LoadSceneNow(0);
    ASSERT_NE(scene, nullptr) << (engine::Log::Entries().empty() ? "" : engine::Log::Entries().back().Line());
    Step();
    Get<engine::Slider>("Progress").SetValue(0.75f);
    EXPECT_EQ(Get<engine::Text>("Bar/Label").GetText(), "75 %");
    Get<engine::Slider>("Star Count").SetValue(1.0f);
    EXPECT_EQ(SpriteOf("Stars/S2"), "ui/sprites/StarEmpty.json");
    // The slider value is the last stage ended: 2 gives stage 2 the check and moves stage 3 to the
    // circle.
    Get<engine::Slider>("Stage").SetValue(2.0f);
    EXPECT_EQ(SpriteOf("Stages/Stage2"), "ui/sprites/Check.json");
    EXPECT_EQ(SpriteOf("Stages/Stage3"), "ui/sprites/Circle.json");
    // One press must reset the bar and the strip and show the start panel, all read without
    // another frame.
    Get<engine::Button>("Reset").Press();
    EXPECT_EQ(Get<engine::Text>("Bar/Label").GetText(), "0 %");
    EXPECT_EQ(SpriteOf("Stages/Stage1"), "ui/sprites/Circle.json");
    EXPECT_TRUE(scene->Find("Canvas/Start/Panel")->ActiveSelf());
}

}  // namespace
