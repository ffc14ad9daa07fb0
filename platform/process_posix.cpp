#include "platform/process.h"

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace platform {

long long ProcessId() {
    return ::getpid();
}

bool ProcessGone(long long pid) {
    // Signal 0 only asks whether the process exists.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

long long UserId() {
    return ::geteuid();
}

} // namespace platform
