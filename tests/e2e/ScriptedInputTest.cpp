// Scripted input, recording and the event trace through the real program: a scripted first
// touch walks the character into the first zone, a recorded session replays to the same events,
// and bad files cost one line and exit 1 with nothing written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using Result = testing_support::ProgramRun;
using testing_support::RunProgram;

// Every line of a trace, parsed; a line that is not JSON fails the test.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    // Lines keep their file order, which callers rely on when they look at the front of a trace or
    // index into it.
    std::vector<nlohmann::json> out;
    std::istringstream in(testing_support::ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions turned off a bad line gives a discarded value instead of a throw, so the
        // check below can print the line itself. An empty line is not JSON either and fails the
        // same way.
        auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        out.push_back(j);
    }
    return out;
}

// The first frame at which `event` was raised, or -1.
long long FrameOf(const std::vector<nlohmann::json>& trace, const std::string& event) {
    // The search runs in file order, so "first" means first written. No frame is negative, which
    // keeps -1 free to mean that the event never came.
    for (const auto& j : trace) {
        if (j["event"] == event) return j["frame"].get<long long>();
    }
    return -1;
}

// GoogleTest builds a new fixture for each test, so each has its own temporary folder. Runs inside
// one test share the same data folder.
class Scripted : public ::testing::Test {
protected:
    // The trailing space lets callers append options directly. The "data" folder is only named
    // here, not created, and the bad-file test depends on that.
    std::string Common() { return "--headless --data-dir " + (dir / "data") + " "; }
    testing_support::TempDir dir;
};

TEST_F(Scripted, AScriptedFirstTouchWalksIntoTheFirstZone) {
    // The empty line between the two events is deliberate: the reader must skip it and still
    // deliver the release at frame 11.
    testing_support::WriteFile(dir / "in.jsonl",
                               "{\"frame\": 10, \"pointer\": \"down\", \"x\": 270, \"y\": 480}\n"
                               "\n"
                               "{\"frame\": 11, \"pointer\": \"up\", \"x\": 270, \"y\": 480}\n");
    Result r = RunProgram(Common() + "--frames 400 --input " + (dir / "in.jsonl") + " --trace " +
                          (dir / "trace.jsonl"));
    ASSERT_EQ(r.code, 0) << r.out;
    const auto trace = ReadLines(dir / "trace.jsonl");
    ASSERT_FALSE(trace.empty());
    // nlohmann::json keeps object keys sorted, so the dumped text is stable whatever order the
    // program wrote the members in.
    EXPECT_EQ(trace.front().dump(), R"({"args":[],"event":"GameC.OnInitComplite","frame":2})");
    EXPECT_EQ(FrameOf(trace, "GameC.OnLevelStart"), 2);
    EXPECT_EQ(FrameOf(trace, "InputSystem.OnTouch"), 10);
    EXPECT_EQ(FrameOf(trace, "InputSystem.OnRelease"), 11);
    const long long stage = FrameOf(trace, "GameC.OnStageStart");
    // The zone must be reached more than 60 frames after the touch at frame 10; an earlier start
    // would mean the character did not really walk there.
    EXPECT_GT(stage, 10 + 60) << "the walk takes its time to the zone";
    EXPECT_LT(stage, 400);
    for (const auto& j : trace) {
        if (j["event"] == "GameC.OnLevelStart") {
            EXPECT_EQ(j["args"], nlohmann::json::parse("[0]"));
        }
    }
    // Without the touch the character stays at the start.
    Result still = RunProgram(Common() + "--frames 400 --trace " + (dir / "still.jsonl"));
    // This is the control run: same length, no input. It shows that the touch, and not the passing
    // of time, starts the stage above.
    ASSERT_EQ(still.code, 0) << still.out;
    EXPECT_EQ(FrameOf(ReadLines(dir / "still.jsonl"), "GameC.OnStageStart"), -1);
}

// Keys and pointer drags must end in the same swipe events. A key's swipe is traced a frame after
// the key goes in, since the key acts as a press followed by a release.
TEST_F(Scripted, SwipesAreTracedByNameAndKeysGoThroughTheSameRoad) {
    testing_support::WriteFile(dir / "in.jsonl",
                               "{\"frame\": 5, \"key\": \"right\"}\n"
                               "{\"frame\": 20, \"pointer\": \"down\", \"x\": 100, \"y\": 100}\n"
                               "{\"frame\": 21, \"pointer\": \"move\", \"x\": 40, \"y\": 90}\n"
                               "{\"frame\": 22, \"pointer\": \"up\", \"x\": -100, \"y\": 160}\n"
                               // a frame that has passed: in at once, after the line before it
                               "{\"frame\": 40, \"key\": \"up\"}\n"
                               "{\"frame\": 30, \"key\": \"left\"}\n");
    Result r = RunProgram(Common() + "--frames 60 --input " + (dir / "in.jsonl") + " --trace " +
                          (dir / "trace.jsonl"));
    ASSERT_EQ(r.code, 0) << r.out;
    std::vector<std::string> swipes;
    std::vector<std::string> drags;
    for (const auto& j : ReadLines(dir / "trace.jsonl")) {
        if (j["event"] == "InputSystem.OnSwipe")
            swipes.push_back(std::to_string(j["frame"].get<int>()) + " " + j["args"][0].get<std::string>());
        if (j["event"] == "InputSystem.OnDragAction") drags.push_back(j["args"][0].dump());
    }
    // Horizontal names are the reverse of the finger's travel: the drag from x 100 to -100 is
    // traced as "Right". That drag also rises from y 100 to 160, so one release gives two swipes.
    // The late "left" key waits for the "up" key to finish at 41, so its own swipe comes at 43.
    EXPECT_EQ(swipes, (std::vector<std::string>{"6 Left", "22 Right", "22 Up", "41 Up", "43 Right"}));
    ASSERT_GE(drags.size(), 3u);
    // The move at frame 21 goes from (100, 100) to (40, 90), hence -60 and -10.
    EXPECT_EQ(drags[1], "[-60.0,-10.0]");
}

TEST_F(Scripted, ARecordedSessionReplaysToTheSameEvents) {
    testing_support::WriteFile(dir / "in.jsonl",
                               "{\"frame\": 8, \"key\": \"space\"}\n"
                               "{\"frame\": 200, \"pointer\": \"down\", \"x\": 300, \"y\": 300}\n"
                               "{\"frame\": 203, \"pointer\": \"move\", \"x\": 420, \"y\": 310}\n"
                               "{\"frame\": 206, \"pointer\": \"up\", \"x\": 480, \"y\": 320}\n");
    Result first = RunProgram(Common() + "--frames 300 --input " + (dir / "in.jsonl") + " --record " +
                              (dir / "rec.jsonl") + " --trace " + (dir / "t1.jsonl"));
    ASSERT_EQ(first.code, 0) << first.out;
    Result again = RunProgram(Common() + "--frames 300 --input " + (dir / "rec.jsonl") + " --trace " +
                              (dir / "t2.jsonl"));
    ASSERT_EQ(again.code, 0) << again.out;
    // The whole files are compared, so frame numbers, arguments and order must all match, not just
    // the set of events.
    EXPECT_EQ(testing_support::ReadFile(dir / "t1.jsonl"), testing_support::ReadFile(dir / "t2.jsonl"));
    const auto rec = ReadLines(dir / "rec.jsonl");
    // Five lines at least: the space key becomes a down and an up, and the drag adds its down,
    // move and up.
    ASSERT_GE(rec.size(), 5u);
    // The tap lands at the middle of the 540 x 960 window. Recording it as a pointer event means a
    // replay does not go through the key again.
    EXPECT_EQ(rec[0].dump(), R"({"frame":8,"pointer":"down","x":270.0,"y":480.0})")
        << "the key, as the tap it made";
    // Two traces in which little happened would also be equal, so this makes sure the session
    // really reached a zone.
    EXPECT_NE(FrameOf(ReadLines(dir / "t1.jsonl"), "GameC.OnStageStart"), -1);
}

TEST_F(Scripted, RecordedTimeStepsAreReplayed) {
    std::string lines;
    // Thirty steps of 0.05 s make the 1.50 s expected below.
    for (int f = 1; f <= 30; ++f) lines += "{\"frame\": " + std::to_string(f) + ", \"dt\": 0.05}\n";
    testing_support::WriteFile(dir / "in.jsonl", lines);
    // No --frames is given here: the run has to end with the last frame of the input file.
    Result r = RunProgram(Common() + "--input " + (dir / "in.jsonl"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("headless run: 30 frames"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1.50 s simulated"), std::string::npos) << r.out;
}

TEST_F(Scripted, BadFilesAreOneLineAndNothingIsWritten) {
    testing_support::WriteFile(
        dir / "bad.jsonl", "{\"frame\": 1, \"key\": \"space\"}\n{\"frame\": 2, \"pointer\": \"sideways\"}\n");
    testing_support::WriteFile(dir / "good.jsonl", "{\"frame\": 1, \"key\": \"space\"}\n");
    fs::create_directories(dir.Path() / "folder");
    struct Case {
        std::string args;
        std::string fragment;
    };
    // The last case has no bad input, only a trace path that cannot be opened; the recording must
    // then not be left behind either.
    const std::vector<Case> cases = {
        {"--input " + (dir / "bad.jsonl"), "bad.jsonl: line 2: \"pointer\" must be"},
        {"--input " + (dir / "missing.jsonl"), "missing.jsonl: cannot be read"},
        {"--input " + (dir / "good.jsonl") + " --trace " + (dir / "no/such/t.jsonl"), "--trace"},
        {"--input " + (dir / "good.jsonl") + " --trace " + (dir / "folder"), "is a folder"},
        {"--record " + (dir / "r.jsonl") + " --trace " + (dir / "no/such/t.jsonl"), "--trace"},
    };
    for (const auto& c : cases) {
        Result r = RunProgram(Common() + "--frames 5 " + c.args);
        EXPECT_EQ(r.code, 1) << c.args << "\n" << r.out;
        // Exactly one newline means one message, with no further output from a run that started
        // anyway.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
        // The data folder must still be absent after every case, so the files have to be checked
        // before the program creates anything.
        EXPECT_FALSE(fs::exists(dir.Path() / "data")) << c.args;
        EXPECT_FALSE(fs::exists(dir.Path() / "r.jsonl")) << c.args;
    }
    struct Line {
        std::string text;
        std::string fragment;
    };
    // Each text breaks one rule, and the fragment is the part of the message that names it. A
    // frame must be a whole number and not negative, a key and a pointer cannot share a line, and
    // unknown members are refused rather than ignored.
    const std::vector<Line> lines = {
        {"not json", "not a JSON object"},
        {"{\"pointer\": \"down\", \"x\": 1, \"y\": 1}", "\"frame\""},
        {"{\"frame\": -1, \"key\": \"up\"}", "\"frame\""},
        {"{\"frame\": 1.5, \"key\": \"up\"}", "\"frame\""},
        {"{\"frame\": 1, \"key\": \"enter\"}", "\"key\""},
        {"{\"frame\": 1, \"pointer\": \"down\", \"x\": 1}", "\"y\" is missing"},
        {"{\"frame\": 1, \"pointer\": \"down\", \"x\": \"a\", \"y\": 1}", "\"x\""},
        {"{\"frame\": 1, \"key\": \"up\", \"pointer\": \"down\"}", "exactly one"},
        {"{\"frame\": 1, \"dt\": -0.1}", "\"dt\""},
        {"{\"frame\": 1, \"key\": \"up\", \"colour\": 3}", "unknown member \"colour\""},
    };
    for (const auto& l : lines) {
        testing_support::WriteFile(dir / "one.jsonl", l.text + "\n");
        Result r = RunProgram(Common() + "--frames 5 --input " + (dir / "one.jsonl"));
        EXPECT_EQ(r.code, 1) << l.text << "\n" << r.out;
        EXPECT_NE(r.out.find("one.jsonl: line 1: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(l.fragment), std::string::npos) << l.text << "\n" << r.out;
    }
}

}  // namespace
