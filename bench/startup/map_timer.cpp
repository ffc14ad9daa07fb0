// Starts a program and reports how long it took, from the moment it was started, until its first
// top-level window was mapped on the X display, and how much memory it then held.
//
//   map_timer <settle ms> <program> [arguments...]
//
// Prints one line "<milliseconds to map> <resident kB>" and ends the program with SIGTERM. The
// resident size is read <settle ms> after the map, once the first paint is over. Without a window
// manager (the benchmark's own Xvfb) the map request reaches the server at once, so the time is the
// program's own start-up: loading, the toolkit, building the window.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A program that has shown no window by then is reported as failed.
constexpr std::chrono::milliseconds kMapTimeout{20'000};
// How long the program may take to end after SIGTERM before it is killed.
constexpr std::chrono::milliseconds kExitTimeout{5'000};
constexpr std::chrono::milliseconds kExitPoll{10};

// The resident set of a process in kB, from /proc (0 when it cannot be read).
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

void EndProgram(pid_t pid) {
    ::kill(pid, SIGTERM);
    const auto deadline = Clock::now() + kExitTimeout;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(kExitPoll);
    }
}

// Waits for the first MapNotify of a child of the root window; false on timeout or lost display.
bool WaitForMap(xcb_connection_t* connection, Clock::time_point deadline) {
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (true) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped) {
                return true;
            }
        }
        if (xcb_connection_has_error(connection)) {
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        if (::poll(&watch, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            return false;
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: map_timer <settle ms> <program> [arguments...]\n");
        return 2;
    }
    const std::chrono::milliseconds settle{std::atol(argv[1])};

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "map_timer: no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(connection, selected)) {
        std::free(error);
        std::fprintf(stderr, "map_timer: cannot watch the root window\n");
        return 2;
    }

    pid_t pid = 0;
    const auto started = Clock::now();
    if (::posix_spawn(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::fprintf(stderr, "map_timer: cannot start %s\n", argv[2]);
        return 2;
    }
    if (!WaitForMap(connection, started + kMapTimeout)) {
        std::fprintf(stderr, "map_timer: %s showed no window\n", argv[2]);
        EndProgram(pid);
        return 1;
    }
    const auto mapped = Clock::now();
    std::this_thread::sleep_for(settle);
    const long residentKb = ResidentKb(pid);
    EndProgram(pid);
    xcb_disconnect(connection);

    const std::chrono::duration<double, std::milli> elapsed = mapped - started;
    std::printf("%.2f %ld\n", elapsed.count(), residentKb);
    return 0;
}
