#include "platform/ending.h"
#include "platform/files.h"
#include "platform/files_posix.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

// The signals whose default action ends the process, besides the real-time ones: from outside
// (a shutdown, `kill`, Ctrl+C or Ctrl+\, the terminal gone, a reader gone from a pipe, the
// timers and the limits of CPU time and file size) and from the program's own faults.
constexpr std::array kEndingSignals = {
    SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
    SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
    SIGXCPU,   SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// A handler can reach only what was put in place before it runs, so the temporary's folder and
// name are kept in the one place below, filled while these signals are held back.
struct Pending {
    int folder = -1;
    char name[NAME_MAX + 1] = {};
    volatile std::sig_atomic_t armed = 0;
    std::array<struct sigaction, NSIG> previous{};
    std::array<bool, NSIG> installed{};
};

// The one per process that signal handlers require.
Pending pending;

bool EndsTheProcess(int number) {
    for (const int ending : kEndingSignals) {
        if (number == ending) {
            return true;
        }
    }
    return number >= SIGRTMIN && number <= SIGRTMAX;
}

extern "C" void RemoveTemporaryAndEnd(int number) {
    const int savedErrno = errno;
    if (pending.armed != 0) {
        ::unlinkat(pending.folder, pending.name, 0);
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
        for (int number = 1; number < NSIG; ++number) {
            if (EndsTheProcess(number)) {
                sigaddset(&held, number);
            }
        }
        ::sigprocmask(SIG_BLOCK, &held, &former_);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &former_, nullptr); }

private:
    sigset_t former_{};
};

// The temporary of that name in the folder is removed if a signal ends the run; call while
// SignalsHeld. Only a
// signal left to its default action gets the handler: one that the process ignores (nohup, a
// background job's Ctrl+C) stays ignored, and one that something else handles (a sanitizer's
// report of a fault, the window's orderly quit) does not end the run here.
void Arm(int folder, const std::string& name) {
    if (pending.armed != 0 || name.size() >= sizeof pending.name) {
        return;
    }
    pending.folder = folder;
    std::memcpy(pending.name, name.c_str(), name.size() + 1);
    struct sigaction action {};
    action.sa_handler = &RemoveTemporaryAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int number = 1; number < NSIG; ++number) {
        struct sigaction current {};
        const auto i = static_cast<std::size_t>(number);
        pending.installed[i] =
            EndsTheProcess(number) && ::sigaction(number, nullptr, &current) == 0 &&
            current.sa_handler == SIG_DFL && (current.sa_flags & SA_SIGINFO) == 0 &&
            ::sigaction(number, &action, &pending.previous[i]) == 0;
    }
    pending.armed = 1;
}

} // namespace

int CreateRemovedOnEnd(const HeldFolder& folder, const std::string& name, unsigned permissions) {
    const SignalsHeld held;
    const int fd = folder.CreateNewFile(name, permissions);
    if (fd >= 0) {
        Arm(folder.Descriptor(), name);
    }
    return fd;
}

int CreateUnnamed(const HeldFolder& folder, unsigned permissions) {
    const int fd = ::openat(folder.Descriptor(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC,
                            static_cast<mode_t>(permissions));
    if (fd < 0) {
        return -1;
    }
    // The file gets its name through /proc: without it the file could never be put in place.
    if (::access(DescriptorPath(fd).c_str(), F_OK) != 0) {
        ::close(fd);
        errno = ENOTSUP;
        return -1;
    }
    return fd;
}

bool PutUnnamedInPlace(int fd, const HeldFolder& folder, const std::string& tempName,
                       const std::string& target) {
    const SignalsHeld held;
    if (::linkat(AT_FDCWD, DescriptorPath(fd).c_str(), folder.Descriptor(), tempName.c_str(),
                 AT_SYMLINK_FOLLOW) != 0) {
        return false;
    }
    if (!folder.MoveIntoPlace(tempName, target)) {
        const int error = errno;
        folder.RemoveFile(tempName);
        errno = error;
        return false;
    }
    return true;
}

void ForgetOnEnd(const HeldFolder& folder, const std::string& name) {
    const SignalsHeld held;
    if (pending.armed == 0 || folder.Descriptor() != pending.folder || name != pending.name) {
        return;
    }
    pending.armed = 0;
    for (int number = 1; number < NSIG; ++number) {
        const auto i = static_cast<std::size_t>(number);
        if (pending.installed[i]) {
            ::sigaction(number, &pending.previous[i], nullptr);
            pending.installed[i] = false;
        }
    }
}

} // namespace platform
