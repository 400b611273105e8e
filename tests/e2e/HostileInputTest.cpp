// The real program against files that are not what they claim to be: pipes, devices, huge or
// odd scripts, and outputs that name a file the run reads or writes already. Each is refused
// with one line and exit 1 before anything is written, or played with memory that follows the
// script's lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using Result = testing_support::ProgramRun;

// A run that would wait on a pipe is cut short, so that it fails the test instead of hanging it.
Result RunBounded(const std::string& args) {
    return testing_support::RunProgram(args, "timeout 120 ");
}

// What lies under `root`: each entry with its kind and, for small files, what they hold.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().lexically_relative(root).string();
        const fs::file_status st = e.symlink_status();
        if (fs::is_symlink(st))
            out[name] = "link to " + fs::read_symlink(e.path()).string();
        else if (fs::is_regular_file(st))
            out[name] = fs::file_size(e.path()) > (1u << 20)
                            ? "size " + std::to_string(fs::file_size(e.path()))
                            : testing_support::ReadFile(e.path().string());
        else
            out[name] = fs::is_directory(st) ? "folder" : "special";
    }
    return out;
}

class HostileFiles : public ::testing::Test {
protected:
    HostileFiles() {
        fs::create_directories(dir.Path() / "data");
        testing_support::WriteFile(dir / "data/prefs.json",
                                   R"({"Data": "{\"Game\":{\"Level\":{\"Value\":4}}}"})");
        testing_support::WriteFile(dir / "data/analytics.jsonl",
                                   R"({"frame":2,"sdk":"social","event":"init"})"
                                   "\n");
        testing_support::WriteFile(dir / "in.jsonl", "{\"frame\": 5, \"key\": \"space\"}\n");
        testing_support::WriteFile(dir / "out.jsonl", "kept\n");
        fs::create_symlink(dir / "in.jsonl", dir / "in-link.jsonl");
        fs::create_hard_link(dir / "in.jsonl", dir / "in-hard.jsonl");
        fs::create_symlink(dir / "out.jsonl", dir / "out-link.jsonl");
        EXPECT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
        // Beyond the size limit of a script (sparse: it costs no disk).
        testing_support::WriteFile(dir / "huge.jsonl", "");
        fs::resize_file(dir / "huge.jsonl", 65u << 20);
        testing_support::WriteFile(dir / "nul.jsonl",
                                   std::string("{\"frame\": 1, \"key\": \"up\"}\0x\n", 28));
        fs::create_directories(dir.Path() / "piped");
        EXPECT_EQ(::mkfifo((dir / "piped/analytics.jsonl").c_str(), 0644), 0);
    }
    std::string Data() { return " --data-dir " + (dir / "data") + " "; }
    testing_support::TempDir dir;
};

TEST_F(HostileFiles, AreRefusedWithOneLineBeforeAnythingIsWritten) {
    struct Case {
        std::string args;
        std::string fragment;
    };
    const std::string d = dir.Path().string() + "/";
    const std::vector<Case> cases = {
        // Not a regular file: a pipe would stop the run, a device never ends.
        {"--input " + d + "fifo" + Data(), "fifo: cannot be read (it is not a regular file)"},
        {"--input /dev/zero" + Data(), "/dev/zero: cannot be read (it is not a regular file)"},
        {"--input " + d + "huge.jsonl" + Data(), "huge.jsonl: cannot be read (it is larger than 64 MB)"},
        {"--trace " + d + "fifo" + Data(), "fifo: is not a regular file"},
        {"--record " + d + "fifo" + Data(), "fifo: is not a regular file"},
        {"--data-dir " + d + "piped", "analytics.jsonl: the analytics log is not a regular file"},
        // An empty name is no file, not "none".
        {"--trace ''" + Data(), "--trace: the file name is empty"},
        {"--record ''" + Data(), "--record: the file name is empty"},
        {"--input ''" + Data(), "--input: the file name is empty"},
        // What follows a NUL byte would be ignored by the JSON reader.
        {"--input " + d + "nul.jsonl" + Data(), "nul.jsonl: line 1: a NUL byte in the line"},
        // An output that is a file the run reads or writes already, by any name.
        {"--trace " + d + "data/prefs.json" + Data(), "it is the same file as the preference store"},
        {"--record " + d + "data/analytics.jsonl" + Data(), "it is the same file as the analytics log"},
        {"--screenshot " + d + "data/prefs.json" + Data(), "it is the same file as the preference store"},
        {"--record " + d + "in.jsonl --input " + d + "in.jsonl" + Data(), "it is the same file as --input"},
        {"--record " + d + "in-link.jsonl --input " + d + "in.jsonl" + Data(),
         "it is the same file as --input"},
        {"--record " + d + "in-hard.jsonl --input " + d + "in.jsonl" + Data(),
         "it is the same file as --input"},
        {"--trace " + d + "out.jsonl --record " + d + "out-link.jsonl" + Data(), "the same file as --record"},
        {"--trace " + d + "new.jsonl --record " + d + "./new.jsonl" + Data(), "the same file as --record"},
    };
    const auto before = Snapshot(dir.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = RunBounded("--headless --frames 5 " + c.args);
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
        EXPECT_EQ(Snapshot(dir.Path()), before) << "a refused run changes nothing";
    }
}

// A time step for a far frame costs one entry, not an array up to that frame.
TEST_F(HostileFiles, ScriptsCostTheirLinesWhateverFramesTheyName) {
    struct Case {
        std::string lines;
        std::string frames;
        std::string summary;
    };
    const std::vector<Case> cases = {
        {"{\"frame\": 1099511627776, \"dt\": 0.01}\n", "--frames 30",
         "30 frames, 0 levels won, 0 levels lost, 0.50 s"},
        {"{\"frame\": 100000000, \"dt\": 0.01}\n{\"frame\": 2, \"dt\": 0.5}\n", "--frames 30",
         "30 frames, 0 levels won, 0 levels lost, 0.98 s"},
        {"{\"frame\": 1099511627776, \"key\": \"up\"}\n", "--frames 30", "30 frames"},
        // Out of order, and a frame given twice (the later line holds); without --frames, up to the
        // last frame with a step.
        {"{\"frame\": 3, \"dt\": 0.1}\n{\"frame\": 1, \"dt\": 0.9}\n{\"frame\": 1, \"dt\": 0.2}\n", "",
         "3 frames, 0 levels won, 0 levels lost, 0.32 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        testing_support::WriteFile(dir / "script.jsonl", c.lines);
        Result r = RunBounded("--headless " + c.frames + " --input " + (dir / "script.jsonl") + Data());
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("headless run: " + c.summary), std::string::npos) << r.out;
    }
}

}  // namespace
