// A name lookup that hangs: the answer still comes by the time-out, and dropping the request
// while the lookup hangs holds no frame. The lookup of one test host name is held here until
// the test lets it go (the program's own lookups resolve through this definition first).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/platform/HttpHead.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* kSlowHost = "slow-lookup.invalid";

std::mutex gateLock;
std::condition_variable gateOpened;
bool gateOpen = false;
std::atomic<int> held{0};

void OpenGate() {
    std::lock_guard<std::mutex> lock(gateLock);
    gateOpen = true;
    gateOpened.notify_all();
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::strcmp(node, kSlowHost) == 0) {
        ++held;
        std::unique_lock<std::mutex> lock(gateLock);
        gateOpened.wait(lock, [] { return gateOpen; });
        --held;
        return EAI_NONAME;
    }
    return real(node, service, hints, res);
}

namespace {

class SlowLookup : public testing_support::WorldTest {
protected:
    ~SlowLookup() override {
        OpenGate();  // let every held lookup end
        for (int i = 0; i < 2000 && held > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

TEST_F(SlowLookup, TheAnswerComesByTheTimeOutAndDroppingTheRequestWaitsForNothing) {
    {
        std::lock_guard<std::mutex> lock(gateLock);
        gateOpen = false;
    }
    const std::string url = std::string("http://") + kSlowHost + "/";
    engine::HttpHead head(url);
    head.SetTimeout(0.2);
    engine::AsyncOperation op = head.Send();
    for (int i = 0; i < 10000 && !op.IsDone(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op.IsDone()) << "no answer while the lookup hangs";
    EXPECT_EQ(head.Result(), engine::HttpResult::ConnectionError);
    EXPECT_GT(held.load(), 0) << "the answer came only once the lookup ended";

    // A second request, dropped while its lookup hangs: its destructor must return at once,
    // which it can only do while the gate is still closed.
    std::atomic<bool> opened{false};
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        opened = true;
        OpenGate();
    });
    {
        engine::HttpHead dropped(url);
        engine::AsyncOperation second = dropped.Send();
        for (int i = 0; i < 2000 && held.load() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step();
    }
    EXPECT_FALSE(opened.load()) << "dropping the request waited for its name lookup";
    opener.join();
}

}  // namespace
