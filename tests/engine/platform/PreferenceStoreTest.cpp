// The preference store: round trip, careful reading, unreadable files moved aside under names
// never reused, failed writes tried again, and atomic writes that survive a process killed at
// any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <algorithm>
#include <filesystem>
#include <functional>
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

std::vector<std::string> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Runs `check` where `folder` cannot be written: with the folder made read-only, and as root in a
// child process that has given up root. True if `check` returned true.
bool WithReadOnlyFolder(const fs::path& folder, const std::function<bool()>& check) {
    if (::geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        const bool ok = check();
        fs::permissions(folder, fs::perms::owner_all);
        return ok;
    }
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder / "prefs.json",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        engine::World world;
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
    for (std::string bad : std::vector<std::string>{
             "{not json", "[1, 2]", "{\"a\": {\"nested\": 1}}", "", "{\"a\": 1e300}",
             "{\"a\": 18446744073709551615}", "{\"a\": 2147483648}", "{\"a\": -2147483649}",
             "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"}) {
        testing_support::TempDir d;
        testing_support::WriteFile(d / "prefs.json", bad);
        engine::Log::Clear();
        auto& store = PreferenceStore::Current();
        ASSERT_TRUE(store.Open(d.Path().string()));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "moved aside")) << bad.substr(0, 40);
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

TEST_F(Prefs, ARecordInAReadOnlyFolderIsReadAndOnlySavingIsOff) {
    testing_support::WriteFile(dir / "prefs.json", R"({"AH_GA_Level": 7, "Data": "saved"})");
    const bool ok = WithReadOnlyFolder(dir.Path(), [&] {
        auto& store = PreferenceStore::Current();
        const bool opened = store.Open(dir.Path().string());
        store.SetInt("AH_GA_Level", 8);
        const bool flushed = store.Flush();
        return !opened && !store.SavingEnabled() && store.GetInt("AH_GA_Level") == 8 &&
               store.GetString("Data") == "saved" && flushed && !store.LastWriteFailed();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(testing_support::ReadFile(dir / "prefs.json"), R"({"AH_GA_Level": 7, "Data": "saved"})");
}

// Only a regular file of sane size is read; whatever else sits under the name is moved aside.
TEST_F(Prefs, OnlyARegularFileOfSaneSizeIsRead) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a file over the size limit",
         [](const fs::path& p) {
             testing_support::WriteFile(
                 p.string(), "{\"a\": \"" + std::string(PreferenceStore::kMaxFileBytes, 'x') + "\"}");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir d;
        c.make(d.Path() / "prefs.json");
        engine::Log::Clear();
        auto& store = PreferenceStore::Current();
        EXPECT_TRUE(store.Open(d.Path().string()));
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "moved aside"));
        EXPECT_EQ(FilesStartingWith(d.Path(), "prefs.json.corrupt-").size(), 1u);
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Flush());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d.Path() / "prefs.json")));
    }
    // A link to a regular store is an ordinary store.
    testing_support::TempDir d;
    testing_support::WriteFile(d / "real.json", R"({"a": 4})");
    fs::create_symlink(d.Path() / "real.json", d.Path() / "prefs.json");
    ASSERT_TRUE(PreferenceStore::Current().Open(d.Path().string()));
    EXPECT_EQ(PreferenceStore::Current().GetInt("a"), 4);
}

TEST_F(Prefs, ASetAsideNameIsNeverReused) {
    std::vector<std::string> bad = {"{first", "{second", "{third"};
    for (const auto& text : bad) {
        testing_support::WriteFile(dir / "prefs.json", text);
        ASSERT_TRUE(PreferenceStore::Current().Open(dir.Path().string()));
    }
    std::vector<std::string> aside = FilesStartingWith(dir.Path(), "prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> kept;
    for (const auto& name : aside) kept.push_back(testing_support::ReadFile(dir / name));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, bad);
}

// The file cannot be renamed (the set-aside name is too long for the system): it stays as it is,
// nothing claims it was moved, and no later write replaces it.
TEST_F(Prefs, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
    fs::path deep = dir.Path();
    const size_t target = 4070;  // dir/prefs.json fits in a path, dir/prefs.json.corrupt-<time> does not
    while (deep.string().size() < target) {
        const size_t left = target - deep.string().size() - 1;
        deep /= std::string(std::min<size_t>(left, 200), 'd');
    }
    ASSERT_EQ(deep.string().size(), target);
    fs::create_directories(deep);
    testing_support::WriteFile((deep / "prefs.json").string(), "{broken");
    engine::Log::Clear();
    auto& store = PreferenceStore::Current();
    EXPECT_FALSE(store.Open(deep.string()));
    EXPECT_FALSE(store.SavingEnabled());
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "moved aside"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "left as it is"));
    store.SetInt("a", 1);
    store.Flush();
    Step();
    EXPECT_EQ(testing_support::ReadFile((deep / "prefs.json").string()), "{broken");
}

// The folder is gone for a while: the change waits, one warning says so, and it reaches the disk
// once the folder is back.
TEST_F(Prefs, AFailedWriteIsTriedAgainUntilItWorks) {
    const fs::path data = dir.Path() / "data";
    auto& store = PreferenceStore::Current();
    ASSERT_TRUE(store.Open(data.string()));
    fs::remove_all(data);
    engine::Log::Clear();
    store.SetInt("AH_GA_Level", 5);
    EXPECT_FALSE(store.Flush());
    Step(10);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(store.LastWriteFailed());
    size_t warnings = 0;
    for (const auto& e : engine::Log::Entries()) warnings += e.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1u);
    fs::create_directories(data);
    Step();
    EXPECT_FALSE(store.IsDirty());
    EXPECT_FALSE(store.LastWriteFailed());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "written again"));
    EXPECT_EQ(nlohmann::json::parse(testing_support::ReadFile((data / "prefs.json").string()))["AH_GA_Level"],
              5);
}

TEST_F(Prefs, StaleTemporariesOfOurNamingAreClearedOnOpen) {
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string prefix = ".prefs.json.tmp-";
    for (const std::string& name :
         {prefix + std::to_string(gone), prefix + std::to_string(::getpid()), prefix + "1",
          prefix + "99999999", prefix + "12ab", std::string("notes.txt")})
        testing_support::WriteFile(dir / name, "x");
    // Made by a live process, but long ago: no write takes that long.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(dir.Path() / (prefix + "1"), old);
    ASSERT_TRUE(PreferenceStore::Current().Open(dir.Path().string()));
    EXPECT_EQ(FilesStartingWith(dir.Path(), ""), (std::vector<std::string>{prefix + "12ab", "notes.txt"}));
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
        EXPECT_EQ(j["payload"].get<std::string>(),
                  std::string(4000, 'x') + std::to_string(j["generation"].get<int>()));
    }
    // The killed writers' temporaries are gone once the store is opened again.
    ASSERT_TRUE(PreferenceStore::Current().Open(dir.Path().string()));
    EXPECT_TRUE(FilesStartingWith(dir.Path(), ".prefs.json.tmp-").empty());
}

}  // namespace
