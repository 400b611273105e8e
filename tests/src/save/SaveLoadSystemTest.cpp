// The saved record: its stored form, loading with defaults and fallbacks, and the throttled
// save window.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "support/TestSupport.h"

namespace {

// Each test adds a SaveLoadSystem to a world, changes the record through SLS or loads one from a
// stored text, and then checks what lies under "Data" and "Data.corrupt" in the preference store.
// A text to be loaded has to be in the store before the component is added. Time passes only
// through stepped frames, so the save window is measured by counting them. Whole records are
// compared as strings, so the order and spacing of the members here matter as much as their
// values.
const char* kDefault =
    R"({"Game":{"Level":{"Value":0},"Coins":{"Value":0},"TutorialShown":{"Value":false}},"Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}},"TutorialData":{"Passed":{"Value":[]}}})";

// The default record with another Level.
std::string WithLevel(int level) {
    std::string s = kDefault;
    // The text must occur in kDefault exactly as written: otherwise find gives npos and replace
    // throws std::out_of_range. WithLevel(4) turns "Level":{"Value":0} into "Level":{"Value":4}
    // and leaves the rest alone.
    const std::string from = R"("Level":{"Value":0})";
    return s.replace(s.find(from), from.size(), R"("Level":{"Value":)" + std::to_string(level) + "}");
}

class Save : public testing_support::WorldTest {
protected:
    // With an empty `stored` the key is never set, which stands for a fresh install.
    SaveLoadSystem& Make(const std::string& stored = "") {
        if (!stored.empty()) prefs().SetString("Data", stored);
        return engine::CreateObject("Save System").AddComponent<SaveLoadSystem>();
    }
    engine::PreferenceStore& prefs() { return engine::PreferenceStore::Current(); }
    std::string Stored() { return prefs().GetString("Data", ""); }
    // Frames of 1/60 s until the record has been written `writes` times (at most `limit`).
    int FramesUntilWrites(SaveLoadSystem& s, int writes, int limit = 2000) {
        int frames = 0;
        // The limit ends the loop when a write never comes, so the test fails on its count instead
        // of hanging. A count already reached gives 0 frames.
        while (s.WriteCount() < writes && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(Save, TheDefaultRecordIsStoredByteForByte) {
    SaveLoadData d;
    EXPECT_EQ(d.ToJson(), kDefault);
    // Value() hands out a pointer to the list, so pushing through it changes the very list that
    // ToJson writes.
    d.TutorialData.Passed.Value()->push_back(0);
    d.TutorialData.Passed.Value()->push_back(1);
    EXPECT_NE(d.ToJson().find(R"("Passed":{"Value":[0,1]})"), std::string::npos);
}

TEST_F(Save, AFreshInstallWritesNothingUntilTheFirstChange) {
    SaveLoadSystem& s = Make();
    // 120 frames are two seconds, twice the length of a save window, so a pending write would have
    // shown up.
    Step(120);
    EXPECT_FALSE(prefs().HasKey("Data"));
    SLS::Data().Game.Level.SetValue(1);
    // No frame is stepped after the change: with no window open, it is written within SetValue.
    EXPECT_EQ(Stored(), WithLevel(1));
    EXPECT_EQ(s.WriteCount(), 1);
}

TEST_F(Save, TwoChangesInOneWindowGiveTwoWritesTheSecondAtTheWindowsEnd) {
    SaveLoadSystem& s = Make();
    auto& level = SLS::Data().Game.Level;
    level.SetValue(1);
    Step(10);
    level.SetValue(2);
    // 2 and 3 both fall into the open window and share one write, which takes the value current at
    // its end: 3 is stored, 2 never is.
    level.SetValue(3);
    EXPECT_EQ(s.WriteCount(), 1);
    EXPECT_NE(Stored().find(R"("Level":{"Value":1})"), std::string::npos);
    int frames = FramesUntilWrites(s, 2);
    // Ten frames of the window went by before the second change, so about 50 remain; the tolerance
    // of one frame allows for rounding in the summed frame times.
    EXPECT_NEAR(10 + frames, 60, 1);  // one second of game time after the first write
    EXPECT_NE(Stored().find(R"("Level":{"Value":3})"), std::string::npos);
    Step(200);
    EXPECT_EQ(s.WriteCount(), 2);
}

TEST_F(Save, AForcedWriteWritesAtOnceAndRestartsTheWindow) {
    SaveLoadSystem& s = Make();
    SLS::Data().Game.Level.SetValue(1);
    // Half of the one-second window is used up here, which lets the full delay checked below show
    // that the forced write started a new one.
    Step(30);
    SLS::Data().Game.Coins.SetValue(5);  // waits for the window
    SLS::Save();
    EXPECT_EQ(s.WriteCount(), 2);
    // The forced write took the waiting Coins change with it, so the end of the window finds
    // nothing pending.
    EXPECT_FALSE(s.NeedSave());
    EXPECT_FLOAT_EQ(s.Delay(), 1.0f);
    EXPECT_NE(Stored().find(R"("Coins":{"Value":5})"), std::string::npos);
    Step(200);
    EXPECT_EQ(s.WriteCount(), 2);  // nothing was left to write when the windows closed
}

TEST_F(Save, AnEqualValueNeitherSavesNorNotifies) {
    SaveLoadSystem& s = Make();
    int raised = 0;
    struct Counter {
        int* n;
        void On(bool) { ++*n; }
    } counter{&raised};
    SLS::Data().Settings.SoundEnabled.OnValueChanged.Add(&counter, &Counter::On);
    // SoundEnabled is true by default, so this sets the value it already has.
    SLS::Data().Settings.SoundEnabled.SetValue(true);
    EXPECT_EQ(s.WriteCount(), 0);
    EXPECT_EQ(raised, 0);
    SLS::Data().Settings.SoundEnabled.SetValue(false);
    EXPECT_EQ(raised, 1);
    // The list compares by identity: changing it in place is no change at all.
    SLS::Data().TutorialData.Passed.Value()->push_back(3);
    EXPECT_EQ(s.WriteCount(), 1);
    SLS::Data().TutorialData.Passed.Value()->clear();
    // The counter lives on this function's stack while the world belongs to the fixture, so the
    // listener is taken off before the counter is gone.
    SLS::Data().Settings.SoundEnabled.OnValueChanged.Remove(&counter, &Counter::On);
}

TEST_F(Save, ASlowTimeScaleLengthensTheWindowInRealTime) {
    SaveLoadSystem& s = Make();
    engine::Time::SetTimeScale(0.1f);
    SLS::Data().Game.Level.SetValue(1);
    // The first change opens the window and is written at once; this one has to wait for its end,
    // which is what gets timed.
    SLS::Data().Game.Level.SetValue(2);
    double before = W().Clock().unscaledSeconds;
    FramesUntilWrites(s, 2);
    // One second of game time at a scale of 0.1 takes 1 / 0.1 = 10 real seconds, or 600 frames,
    // well under the helper's limit of 2000.
    EXPECT_NEAR(W().Clock().unscaledSeconds - before, 10.0, 0.05);
}

TEST_F(Save, MissingAndExtraMembers) {
    Make(R"({"Game":{"Level":{"Value":4},"Secret":{"Value":1}},"Extra":{"x":1}})");
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 4);
    EXPECT_TRUE(SLS::Data().Settings.SoundEnabled.Value());
    EXPECT_TRUE(SLS::Data().Settings.VibrationEnabled.Value());
    EXPECT_TRUE(engine::Log::Entries().empty());
    SLS::Save();
    // The rewritten record has the missing members filled in with defaults, and the unknown
    // "Secret" and "Extra" are gone.
    EXPECT_EQ(Stored(), WithLevel(4));
    EXPECT_FALSE(prefs().HasKey("Data.corrupt"));
}

TEST_F(Save, AnUnreadableRecordIsKeptAndTheGameGoesOn) {
    struct Case {
        const char* stored;
        int level;          // what Level reads afterwards
        bool soundEnabled;  // and SoundEnabled
    };
    // Fallback works per member: with Level "seven" beside SoundEnabled false, Level becomes 0
    // while SoundEnabled stays false. Only a text that is no record at all loses everything.
    for (
        Case c :
        {Case{"not json at all", 0, true}, Case{"[1,2,3]", 0, true},
         Case{
             R"({"Game":{"Level":{"Value":"seven"},"Coins":{"Value":3}},"Settings":{"SoundEnabled":{"Value":false}}})",
             0, false},
         Case{R"({"Game":5,"Settings":{"SoundEnabled":{"Value":false}}})", 0, false},
         // Numbers that do not fit the 32-bit members are not read as other numbers.
         Case{R"({"Game":{"Level":{"Value":18446744073709551615}}})", 0, true},
         Case{R"({"Game":{"Level":{"Value":2147483648}}})", 0, true},
         Case{R"({"Game":{"Coins":{"Value":-2147483649},"Level":{"Value":6}}})", 6, true},
         Case{R"({"Game":{"Level":{"Value":2}},"TutorialData":{"Passed":{"Value":[1,10000000000]}}})", 2,
              true},
         Case{R"({"Game":{"Level":{"Value":1.5}}})", 0, true}}) {
        SCOPED_TRACE(c.stored);
        engine::World world;
        // Cleared for each case, so the warning found below can't be one left by the case before.
        engine::Log::Clear();
        engine::PreferenceStore::Current().SetString("Data", c.stored);
        engine::CreateObject("Save System").AddComponent<SaveLoadSystem>();
        EXPECT_EQ(SLS::Data().Game.Level.Value(), c.level);
        EXPECT_EQ(SLS::Data().Settings.SoundEnabled.Value(), c.soundEnabled);
        EXPECT_EQ(engine::PreferenceStore::Current().GetString("Data.corrupt"), c.stored);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "could not be read"));
        // One element that does not fit discards the whole list: [1,10000000000] reads as empty,
        // not as [1].
        EXPECT_TRUE(SLS::Data().TutorialData.Passed.Value()->empty());
    }
}

// "Data" holding a number rather than the record's text: warned about and kept, not dropped.
TEST_F(Save, ARecordThatIsANumberIsKeptAndWarnedAbout) {
    struct Case {
        // A function rather than a value, because the cases store different types through
        // different setters.
        std::function<void(engine::PreferenceStore&)> store;
        const char* kept;
    };
    for (const Case& c : {Case{[](engine::PreferenceStore& p) { p.SetInt("Data", 5); }, "5"},
                          Case{[](engine::PreferenceStore& p) { p.SetFloat("Data", 1.5f); }, "1.5"}}) {
        SCOPED_TRACE(c.kept);
        engine::World world;
        engine::Log::Clear();
        c.store(engine::PreferenceStore::Current());
        engine::CreateObject("Save System").AddComponent<SaveLoadSystem>();
        EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "could not be read"));
        EXPECT_EQ(engine::PreferenceStore::Current().GetString("Data.corrupt"), c.kept);
        // Saving puts a proper record over the number under "Data"; the copy set aside must
        // outlive that.
        SLS::Save();
        EXPECT_EQ(engine::PreferenceStore::Current().GetString("Data.corrupt"), c.kept);
    }
}

// A number read from the file is kept as the file wrote it, not at a float's 32 bits.
TEST_F(Save, ARecordThatIsANumberInTheFileKeepsItsText) {
    testing_support::TempDir dir;
    // The number is unquoted, so the store reads it as a number and not as a string. The file has
    // to exist before Open is given its directory.
    testing_support::WriteFile((dir.Path() / "prefs.json").string(), R"({"Data": 3.14159265358979})");
    engine::World world;
    engine::PreferenceStore::Current().Open(dir.Path().string());
    engine::CreateObject("Save System").AddComponent<SaveLoadSystem>();
    EXPECT_EQ(engine::PreferenceStore::Current().GetString("Data.corrupt"), "3.14159265358979");
}

// A stored text nested far deeper than any record is rejected before it is parsed.
TEST_F(Save, ADeeplyNestedRecordIsNotARecord) {
    SaveLoadData d;
    std::vector<std::string> problems;
    // The brackets balance, so the text is well-formed JSON and its depth alone is the reason to
    // refuse it.
    const std::string deep = R"({"Extra":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_FALSE(d.FromJson(deep, problems));
    // Modest nesting inside an unknown member is accepted, and the known members after it are
    // still read.
    EXPECT_TRUE(d.FromJson(R"({"Extra":[[[[1]]]],"Game":{"Level":{"Value":3}}})", problems));
    EXPECT_EQ(d.Game.Level.Value(), 3);
}

TEST_F(Save, ASecondSystemKeepsItsOwnCopyAndLeavesTheInstance) {
    SaveLoadSystem& first = Make();
    SaveLoadSystem& second = engine::CreateObject("Another").AddComponent<SaveLoadSystem>();
    // The first system made stays the instance; a later one does not replace it.
    EXPECT_EQ(SaveLoadSystem::Instance.Get(), &first);
    EXPECT_NE(second.Data(), first.Data());
    // The save system survives scene changes.
    EXPECT_EQ(first.GetSceneObject().GetScene(), &W().PersistentScene());
}

}  // namespace
