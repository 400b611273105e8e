// The preference store: round trip, unreadable files moved aside, and atomic writes that survive
// a process killed at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

class Prefs : public testing_support::WorldTest {
protected:
    testing_support::TempDir dir;
};

TEST_F(Prefs, ValuesRoundTripThroughTheFileAtTheEndOfTheFrame) {
    {
        engine::World world;
        auto& store = PreferenceStore::Current();
        ASSERT_TRUE(store.Open(dir.Path().string()));
        store.SetInt("AH_GA_Level", 3);
        store.SetFloat("volume", 0.5f);
        store.SetString("Data", "{\"Game\":{}}");
        EXPECT_FALSE(fs::exists(dir / "prefs.json"));
        world.Step(1.0 / 60);
        EXPECT_TRUE(fs::exists(dir / "prefs.json"));
        EXPECT_EQ(store.WriteCount(), 1);
        world.Step(1.0 / 60);
        EXPECT_EQ(store.WriteCount(), 1);  // nothing changed, nothing written
    }
    engine::World world;
    auto& store = PreferenceStore::Current();
    ASSERT_TRUE(store.Open(dir.Path().string()));
    EXPECT_EQ(store.GetInt("AH_GA_Level", 1), 3);
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.GetString("Data"), "{\"Game\":{}}");
    EXPECT_EQ(store.GetInt("missing", 1), 1);
    EXPECT_EQ(store.GetInt("Data", 9), 9);  // wrong kind reads as the default
}

TEST_F(Prefs, AnUnreadableFileIsMovedAsideWithAWarning) {
    for (std::string bad : {"{not json", "[1, 2]", "{\"a\": {\"nested\": 1}}", "", "{\"a\": 1e300}"}) {
        testing_support::TempDir d;
        testing_support::WriteFile(d / "prefs.json", bad);
        engine::Log::Clear();
        auto& store = PreferenceStore::Current();
        ASSERT_TRUE(store.Open(d.Path().string()));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "moved aside")) << bad;
        int aside = 0;
        for (auto& e : fs::directory_iterator(d.Path())) {
            if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
                ++aside;
                EXPECT_EQ(testing_support::ReadFile(e.path().string()), bad);
            }
        }
        EXPECT_EQ(aside, 1);
    }
}

TEST_F(Prefs, AnUnwritableFolderTurnsSavingOff) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(PreferenceStore::Current().Open(dir.Path().string()));
    fs::permissions(dir.Path(), fs::perms::owner_all);
}

// A child process rewrites the store as fast as it can and is killed at a random moment; the
// file left behind must always parse and hold one complete generation.
TEST_F(Prefs, KilledWritersNeverLeaveABrokenFile) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 40; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            engine::World world;
            auto& store = PreferenceStore::Current();
            store.Open(dir.Path().string());
            std::string payload(4000, 'x');
            for (int i = 0;; ++i) {
                store.SetInt("generation", i);
                store.SetString("payload", payload + std::to_string(i));
                store.Flush();
            }
        }
        ::usleep(1000 + rng() % 20000);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!fs::exists(dir / "prefs.json")) continue;
        auto j = nlohmann::json::parse(testing_support::ReadFile(dir / "prefs.json"), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "round " << round;
        ASSERT_TRUE(j.contains("generation"));
        EXPECT_EQ(j["payload"].get<std::string>(), std::string(4000, 'x') + std::to_string(j["generation"].get<int>()));
    }
}

}  // namespace
