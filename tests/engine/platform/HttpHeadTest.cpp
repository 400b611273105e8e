// HEAD requests against loopback servers: outcome and status of each kind of answer, TLS that
// cannot be verified, time-outs, refused addresses, and cancelling a request in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/HttpHead.h"
#include "engine/platform/HttpRequests.h"
#include "engine/platform/LoopbackHttp.h"
#include "support/TestSupport.h"

namespace {

using engine::HttpHead;
using engine::HttpResult;

class Http : public testing_support::WorldTest {
protected:
    // Steps frames until the operation is done; false if it never is.
    bool StepUntilDone(const engine::AsyncOperation& op) {
        for (int i = 0; i < 20000 && !op.IsDone(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return op.IsDone();
    }
};

TEST_F(Http, OutcomeAndStatusOfEachKindOfAnswer) {
    loopback::HttpServer plain;
    loopback::HttpServer tls(true);
    loopback::Port silent(true);
    loopback::Port closed(false);
    struct Case {
        std::string url;
        double timeout;
        HttpResult result;
        long code;
    };
    const std::vector<Case> cases = {
        {plain.Url("/ok"), 5, HttpResult::Success, 200},
        {plain.Url("/empty"), 5, HttpResult::Success, 204},
        {plain.Url("/moved"), 5, HttpResult::Success, 200},  // redirects are followed
        {plain.Url("/missing"), 5, HttpResult::ProtocolError, 404},
        {closed.Url(), 5, HttpResult::ConnectionError, 0},
        {silent.Url(), 0.2, HttpResult::ConnectionError, 0},             // timed out
        {plain.Url("/ok", "https"), 5, HttpResult::ConnectionError, 0},  // no TLS on the other side
        {tls.Url("/ok", "https"), 5, HttpResult::ConnectionError, 0},    // a certificate nobody vouches for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpHead head(c.url);
        ASSERT_FALSE(head.IsRefused());
        head.SetTimeout(c.timeout);
        engine::AsyncOperation op = head.Send();
        EXPECT_FALSE(op.IsDone());  // never finished inside the call
        ASSERT_TRUE(StepUntilDone(op));
        EXPECT_EQ(head.Result(), c.result);
        EXPECT_EQ(head.ResponseCode(), c.code);
        EXPECT_EQ(op.Succeeded(), c.result == HttpResult::Success);
        EXPECT_EQ(op.State()->statusCode, c.code);
        EXPECT_EQ(head.Error().empty(), c.result == HttpResult::Success);
    }
    EXPECT_EQ(engine::HttpRequests::Current().InFlight(), 0u);
}

TEST_F(Http, RefusedAddressesNeverGoOut) {
    for (const char* url : {"", "not an address", "ftp://127.0.0.1/", "http://", "file:///etc/passwd"}) {
        SCOPED_TRACE(url);
        HttpHead head(url);
        EXPECT_TRUE(head.IsRefused());
        EXPECT_NE(head.Error().find("the address"), std::string::npos);
        engine::AsyncOperation op = head.Send();
        EXPECT_TRUE(op.IsDone());
        EXPECT_TRUE(op.Failed());
        EXPECT_EQ(head.Result(), HttpResult::InProgress);
    }
    EXPECT_EQ(engine::HttpRequests::Current().InFlight(), 0u);
}

TEST_F(Http, DroppingARequestInFlightCancelsIt) {
    loopback::Port silent(true);
    engine::AsyncOperation op;
    {
        HttpHead head(silent.Url());  // no time-out: only the cancel ends it
        op = head.Send();
        Step(3);
        EXPECT_FALSE(op.IsDone());
    }
    // The worker is let go, not waited for; it fails the operation once it notices.
    ASSERT_TRUE(StepUntilDone(op));
    EXPECT_TRUE(op.Failed());
}

}  // namespace
