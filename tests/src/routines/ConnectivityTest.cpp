// The connectivity check against loopback servers: only an HTTP 200 counts as online; failures,
// time-outs, TLS errors and refused addresses report offline; frames go on while it waits.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/LoopbackHttp.h"
#include "registry/GameTypes.h"
#include "routines/ConnectivitySettings.h"
#include "routines/CoroutineTemplate.h"
#include "support/TestSupport.h"

namespace {

// Runs the connectivity check against loopback ports and records what its callback reports. The
// fixture's callback stores the answer, counts the calls and notes the frame, and the tests step
// the world until an answer is there or until enough frames have shown that none comes. The last
// test needs no world: it loads the settings asset and feeds the content library a faulty one.
class Connectivity : public testing_support::WorldTest {
protected:
    Connectivity() : owner(&engine::CreateObject("Owner").AddComponent<engine::Component>()) {}
    engine::Component* owner;
    std::optional<bool> online;
    int calls = 0;
    uint64_t answeredFrame = 0;

    // The callback captures the fixture itself, so a check still running must not outlive the test
    // that started it.
    std::function<void(bool)> Callback() {
        return [this](bool ok) {
            online = ok;
            ++calls;
            answeredFrame = W().FrameCount();
        };
    }
    // The one-millisecond sleep gives the request real time to finish, since stepped frames alone
    // pass much faster. 20000 rounds are at least 20 s, well beyond the 5 s time-outs used here.
    // If no answer comes the loop just ends, so the caller has to assert on `online`.
    void StepUntilAnswered() {
        for (int i = 0; i < 20000 && !online; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(Connectivity, OnlyAnHttp200CountsAsOnline) {
    loopback::HttpServer server;
    loopback::Port silent(true);
    loopback::Port closed(false);
    struct Case {
        const char* name;
        std::string url;
        float timeout;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"200", server.Url("/ok"), 5.0f, true},
        {"204", server.Url("/empty"), 5.0f, false},
        {"404", server.Url("/missing"), 5.0f, false},
        {"no answer within the time-out", silent.Url(), 0.25f, false},
        {"connection refused", closed.Url(), 5.0f, false},
        {"https to a server without TLS", server.Url("/ok", "https"), 5.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture, and an answer left from the case before would end the wait
        // at once.
        online.reset();
        calls = 0;
        const uint64_t startFrame = W().FrameCount();
        CoroutineTemplate::CheckInternetConnection(owner, Callback(), c.timeout, c.url);
        EXPECT_FALSE(online);  // the answer never arrives inside the start call
        StepUntilAnswered();
        ASSERT_TRUE(online);
        EXPECT_EQ(*online, c.expected);
        EXPECT_GE(answeredFrame, startFrame + 2);  // handed over at a frame's end, read the frame after
        // A few more frames give a repeated callback the chance to show up in the count.
        Step(3);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(Connectivity, FramesGoOnWhileWaitingAndAStopCallsNothing) {
    loopback::Port silent(true);
    // This form returns the running item, which the test needs in order to stop it. The 30 s
    // time-out keeps a time-out answer out of the few frames stepped here.
    auto item = CoroutineTemplate::CheckInternetConnection(owner, true, Callback(), 30.0f, silent.Url());
    const uint64_t before = W().FrameCount();
    Step(5);
    EXPECT_EQ(W().FrameCount(), before + 5);
    EXPECT_EQ(calls, 0);
    item->Stop();
    item.reset();  // drops the request: the worker is cancelled rather than left to time out
    Step(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(Connectivity, AnAddressTheWebLayerRefusesReportsOfflineAtOnce) {
    engine::Log::Clear();
    CoroutineTemplate::CheckInternetConnection(owner, Callback(), 5.0f, "not an address");
    // No frame is stepped before this: the callback has already run inside the call, unlike in the
    // loopback cases.
    ASSERT_TRUE(online);
    EXPECT_FALSE(*online);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "not an address"));
    Step(2);
    EXPECT_EQ(calls, 1);
}

TEST(ConnectivitySettingsAsset, ShippedDefaultsAndCheckedFields) {
    RegisterGameTypes();
    auto content = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    engine::ContentErrors errors;
    auto shipped = content->Load<ConnectivitySettings>("settings/Connectivity.json", errors);
    ASSERT_TRUE(shipped) << (errors.empty() ? "" : errors[0].Text());
    EXPECT_EQ(shipped->echoServer, ConnectivitySettings::DefaultEchoServer);
    EXPECT_EQ(shipped->timeout, ConnectivitySettings::DefaultTimeout);

    // Both fields are wrong in one file and both must be named below, so the check may not stop at
    // the first error.
    content->SetFileText(
        "settings/bad.json",
        R"({"asset": "ConnectivitySettings", "echoServer": "ftp://127.0.0.1/", "timeout": 0})");
    EXPECT_FALSE(content->LoadAsset("settings/bad.json", errors));
    std::string all;
    for (const auto& e : errors) all += e.Text() + "\n";
    EXPECT_NE(all.find("ConnectivitySettings.echoServer"), std::string::npos) << all;
    EXPECT_NE(all.find("ConnectivitySettings.timeout"), std::string::npos) << all;
}

}  // namespace
