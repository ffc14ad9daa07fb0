#include "platform/ending.h"
#include "platform/files.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <signal.h>
#include <unistd.h>

namespace platform {
namespace {

// A handler can reach only what was put in place before it runs, so the temporary's path is
// kept in the one place below, filled while these signals are held back.
constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGXFSZ};

struct Pending {
    char path[PATH_MAX] = {};
    volatile std::sig_atomic_t armed = 0;
    std::array<struct sigaction, kEndingSignals.size()> previous{};
    std::array<bool, kEndingSignals.size()> installed{};
};

// The one per process that signal handlers require.
Pending pending;

extern "C" void RemoveTemporaryAndEnd(int number) {
    const int savedErrno = errno;
    if (pending.armed != 0) {
        ::unlink(pending.path);
    }
    // The handler was reset to the default on entry: the signal, raised again, ends the process
    // as soon as the handler returns.
    ::raise(number);
    errno = savedErrno;
}

// Holds the ending signals back for its lifetime.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int number : kEndingSignals) {
            sigaddset(&held, number);
        }
        ::sigprocmask(SIG_BLOCK, &held, &former_);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &former_, nullptr); }

private:
    sigset_t former_{};
};

// The temporary at path is removed if a signal ends the run; call while SignalsHeld. A signal
// that the process ignores (nohup, a background job's Ctrl+C) stays ignored.
void Arm(const std::string& path) {
    if (pending.armed != 0 || path.size() >= sizeof pending.path) {
        return;
    }
    std::memcpy(pending.path, path.c_str(), path.size() + 1);
    struct sigaction action {};
    action.sa_handler = &RemoveTemporaryAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        struct sigaction current {};
        pending.installed[i] = ::sigaction(kEndingSignals[i], nullptr, &current) == 0 &&
                               current.sa_handler != SIG_IGN &&
                               ::sigaction(kEndingSignals[i], &action, &pending.previous[i]) == 0;
    }
    pending.armed = 1;
}

} // namespace

int CreateRemovedOnEnd(const std::string& path, unsigned permissions) {
    const SignalsHeld held;
    const int fd = CreateNewFile(path, permissions);
    if (fd >= 0) {
        Arm(path);
    }
    return fd;
}

void ForgetOnEnd(const std::string& path) {
    const SignalsHeld held;
    if (pending.armed == 0 || path != pending.path) {
        return;
    }
    pending.armed = 0;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (pending.installed[i]) {
            ::sigaction(kEndingSignals[i], &pending.previous[i], nullptr);
        }
    }
}

} // namespace platform
