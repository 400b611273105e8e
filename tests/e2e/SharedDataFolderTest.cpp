// Two runs of the real program on one data folder: the second plays the saved progress but saves
// nothing, so that it cannot push the first one's progress back; once the first has ended, even
// killed, the folder saves again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The real program running in the background until it is killed.
class Background {
public:
    explicit Background(std::vector<std::string> args) {
        args.insert(args.begin(), SPELLPATH_BINARY);
        pid_ = ::fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Background() { Kill(); }
    pid_t Pid() const { return pid_; }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

int SavedLevel(const std::string& prefsPath) {
    auto prefs = nlohmann::json::parse(testing_support::ReadFile(prefsPath));
    return nlohmann::json::parse(prefs["Data"].get<std::string>())["Game"]["Level"]["Value"].get<int>();
}

TEST(SharedDataFolder, ASecondRunSavesNothingUntilTheFirstHasEnded) {
    testing_support::TempDir dir;
    const std::string data = dir / "data";
    fs::create_directories(data);
    const std::string prefs = R"({"Data": "{\"Game\":{\"Level\":{\"Value\":4}}}"})";
    testing_support::WriteFile(data + "/prefs.json", prefs);

    Background first({"--headless", "--frames", "1000000000", "--data-dir", data});
    // The folder is the first run's once its lock file names it.
    const std::string pid = std::to_string(first.Pid());
    for (int i = 0; i < 6000 && testing_support::ReadFile(data + "/.lock") != pid + "\n"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(testing_support::ReadFile(data + "/.lock"), pid + "\n");

    const std::string second = "--headless --autoplay --levels 1 --data-dir " + data;
    testing_support::ProgramRun r = testing_support::RunProgram(second);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("1 levels won"), std::string::npos) << r.out;
    const std::string line = "the data folder is in use by another run of the game (process " + pid + ")";
    EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("saving is off"), r.out.rfind("saving is off")) << "one line says so";
    EXPECT_EQ(testing_support::ReadFile(data + "/prefs.json"), prefs);
    EXPECT_EQ(testing_support::ReadFile(data + "/analytics.jsonl").find("complete"), std::string::npos)
        << "the second run's calls are not logged either";

    // Killed, the first run holds nothing: the next run saves the level it won.
    first.Kill();
    r = testing_support::RunProgram(second);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("in use"), std::string::npos) << r.out;
    EXPECT_EQ(SavedLevel(data + "/prefs.json"), 5);
}

}  // namespace
