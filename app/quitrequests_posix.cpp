#include "app/quitrequests.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace app {

namespace {

constexpr std::array kQuitSignals = {SIGTERM, SIGHUP, SIGINT};
// Bytes read from the socket at once; any number of them means the same: end.
constexpr std::size_t kReadBytes = 64;

// The only thing a signal handler can reach: the socket's write end, set before the handlers are
// installed and cleared after they are removed. One program has one set of signal handlers, so
// this is one per process by nature.
volatile std::sig_atomic_t signalWriteEnd = -1;

extern "C" void OnQuitSignal(int number) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    // Non-blocking: when the socket is full, an end is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd, &byte, sizeof byte);
    errno = savedErrno;
}

void SetHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kQuitSignals) {
        ::sigaction(number, &action, nullptr);
    }
}

} // namespace

void QuitRequests::WatchSystemRequests() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return; // the signals then end the program as before, without its settings
    }
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    readEnd_ = ends[1];
    signalWriteEnd = ends[0];
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitRequests::ReadSignals);
    SetHandler(&OnQuitSignal);
}

void QuitRequests::StopWatchingSystemRequests() {
    if (readEnd_ < 0) {
        return;
    }
    SetHandler(SIG_DFL);
    ::close(signalWriteEnd);
    signalWriteEnd = -1;
    delete notifier_;
    ::close(readEnd_);
}

void QuitRequests::OnSessionEnding() {
    // The session manager waits for the program to end; the settings are written on the way out.
    CloseWindowSoon();
}

void QuitRequests::ReadSignals() {
    char bytes[kReadBytes];
    while (::read(readEnd_, bytes, sizeof bytes) > 0) {
    }
    CloseWindow();
}

} // namespace app
