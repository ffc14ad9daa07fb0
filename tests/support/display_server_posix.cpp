#include "tests/support/display_server.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

// Displays tried for the test's own X server.
constexpr int kFirstDisplay = 200;
constexpr int kLastDisplay = 299;
constexpr auto kServerStartLimit = std::chrono::seconds(10);
constexpr auto kServerPoll = std::chrono::milliseconds(50);
constexpr mode_t kPrivateMode = 0700;

bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// Starts the server with its output thrown away (Weston's log is long).
pid_t Spawn(const char* const* argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed =
        posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

// Waits until the path exists; false when the server ended or the time is up first.
bool WaitForPath(pid_t pid, const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + kServerStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return false;
        }
        if (Exists(path)) {
            return true;
        }
        std::this_thread::sleep_for(kServerPoll);
    }
    return false;
}

void Stop(pid_t pid, int signal) {
    kill(pid, signal);
    waitpid(pid, nullptr, 0);
}

} // namespace

DisplayServer::DisplayServer(Kind kind) {
    if (kind == Kind::X11) {
        StartX11();
    } else {
        StartWayland();
    }
}

DisplayServer::~DisplayServer() {
    if (pid_ > 0) {
        Stop(pid_, SIGTERM);
    }
    if (!runtimeFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeFolder_, ignored);
    }
}

void DisplayServer::StartX11() {
    for (int n = kFirstDisplay; n <= kLastDisplay && name_.empty(); ++n) {
        if (TryX11Display(n)) {
            setenv("DISPLAY", name_.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            unsetenv("WAYLAND_DISPLAY");
        }
    }
}

bool DisplayServer::TryX11Display(int number) {
    const std::string digits = std::to_string(number);
    const std::string socket = "/tmp/.X11-unix/X" + digits;
    if (Exists("/tmp/.X" + digits + "-lock") || Exists(socket)) {
        return false;
    }
    const std::string display = ":" + digits;
    const char* argv[] = {"Xvfb", display.c_str(), "-noreset", "-nolisten", "tcp", "-screen",
                          "0",    "1024x768x24",   nullptr};
    const pid_t pid = Spawn(argv);
    if (pid == 0) {
        return false;
    }
    if (!WaitForPath(pid, socket)) {
        Stop(pid, SIGKILL); // the display was taken after all, or the server hangs
        return false;
    }
    pid_ = pid;
    name_ = display;
    return true;
}

void DisplayServer::StartWayland() {
    char folder[] = "/tmp/tumanika-wayland-XXXXXX";
    if (!mkdtemp(folder) || chmod(folder, kPrivateMode) != 0) {
        return;
    }
    runtimeFolder_ = folder;
    const std::string socketName = "tumanika-test-" + std::to_string(getpid());
    const std::string socketOption = "--socket=" + socketName;
    setenv("XDG_RUNTIME_DIR", folder, 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("DISPLAY"); // nothing to fall back to: Wayland or nothing
    const char* argv[] = {"weston", "--backend=headless-backend.so", socketOption.c_str(),
                          "--idle-time=0", nullptr};
    const pid_t pid = Spawn(argv);
    if (pid == 0) {
        return;
    }
    if (!WaitForPath(pid, runtimeFolder_ + "/" + socketName)) {
        Stop(pid, SIGKILL);
        return;
    }
    pid_ = pid;
    name_ = socketName;
    setenv("WAYLAND_DISPLAY", socketName.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    // The headless compositor has no seat: no keyboard, pointer or clipboard. Qt's own input
    // method for Wayland (text-input) would look for the seat's keyboard at every key; without an
    // input method the keys reach the widgets directly.
    setenv("QT_IM_MODULE", "none", 1);
}

bool StartDisplayAsAsked(std::unique_ptr<DisplayServer>& server) {
    const char* asked = std::getenv("TUMANIKA_TEST_DISPLAY");
    const std::string_view kind = asked ? asked : "";
    if (kind.empty()) {
        return true;
    }
    server = std::make_unique<DisplayServer>(kind == "wayland" ? DisplayServer::Kind::Wayland
                                                               : DisplayServer::Kind::X11);
    if (server->Name().empty()) {
        std::fprintf(stderr, "FAIL: no %s server could be started for the test\n", asked);
        return false;
    }
    return true;
}

} // namespace testsupport
