// Test support: fresh worlds, temporary folders, small file helpers.
#include "support/TestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

// Sets up and tears down what tests run against: a world stepped by hand, a scratch directory tied
// to an object's lifetime, and the built program run through the shell.
WorldTest::WorldTest() {
    engine::Log::SetEcho(std::getenv("SPELLPATH_TEST_LOG") != nullptr);
    world_ = std::make_unique<engine::World>();
    // Cleared last, so a test does not see entries logged while the world was made.
    engine::Log::Clear();
}

WorldTest::~WorldTest() {
    world_.reset();
}

void WorldTest::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) world_->Step(dt);
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("spellpath-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

ProgramRun RunProgram(const std::string& args, const std::string& prefix) {
    ProgramRun r;
    // The shell parses prefix and args, so callers do their own quoting.
    const std::string cmd = prefix + std::string(SPELLPATH_BINARY) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    // An end by signal has no exit status and gives -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testing_support
