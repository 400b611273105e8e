// VirtualDisplay: starts and stops an Xvfb server for tests and benchmarks.
#include "engine/platform/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace engine {

// Runs Xvfb as a child process and points DISPLAY at it. Start forks, lets Xvfb choose a display
// number, reads that number from a pipe, and only then changes the environment, so code that opens
// a display must run after Start. The environment is shared by the whole process, and Start first
// stops a server that is already running.
VirtualDisplay::~VirtualDisplay() {
    Stop();
}

bool VirtualDisplay::XvfbInstalled() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        std::error_code ec;
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / "Xvfb", ec)) return true;
        if (colon == std::string_view::npos) break;
        // For "/a:/b", "/a" is tested first, then the view moves past the colon to "/b".
        rest.remove_prefix(colon + 1);
    }
    return false;
}

bool VirtualDisplay::Start(int width, int height, std::string& error) {
    Stop();
    int fds[2];
    if (pipe(fds) != 0) return (error = "cannot make a pipe for Xvfb", false);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string displayFd = std::to_string(fds[1]);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return (error = "cannot start Xvfb (fork failed)", false);
    }
    if (pid == 0) {
        close(fds[0]);
        // Quiet: Xvfb's start-up chatter is not ours to show.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only if Xvfb could not be run. _exit ends the child without running the parent's
        // exit handlers or flushing its copied buffers.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies causes end-of-file, and the read loop
    // stops at once instead of waiting out the timeout.
    close(fds[1]);
    pid_ = pid;
    // Xvfb writes its display number to the pipe once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        Stop();
        return (error = "Xvfb did not start within 10 s", false);
    }
    name_ = ":" + number;
    if (const char* d = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previousDisplay_ = d;
    }
    setenv("DISPLAY", name_.c_str(), 1);
    return true;
}

void VirtualDisplay::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Reaps the child; without it a zombie would remain.
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (hadDisplay_)
        setenv("DISPLAY", previousDisplay_.c_str(), 1);
    else
        unsetenv("DISPLAY");
    hadDisplay_ = false;
    name_.clear();
}

}  // namespace engine
