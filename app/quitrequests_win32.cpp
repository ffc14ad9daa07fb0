#include "app/commandline.h"
#include "app/quitrequests.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>

namespace app {

namespace {

// Sees the system's word that the session ends or goes on (WM_ENDSESSION), which comes to every
// top-level window of the program, before the toolkit handles it.
class SessionEndWatch : public QAbstractNativeEventFilter {
public:
    explicit SessionEndWatch(std::function<void(bool)> ended) : ended_(std::move(ended)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        const auto* windowsMessage = static_cast<const MSG*>(message);
        if (eventType == "windows_generic_MSG" && windowsMessage->message == WM_ENDSESSION) {
            ended_(windowsMessage->wParam != FALSE);
        }
        return false;
    }

private:
    std::function<void(bool)> ended_;
};

} // namespace

void QuitRequests::WatchSystemRequests() {
    sessionEndWatch_ =
        std::make_unique<SessionEndWatch>([this](bool ending) { OnSessionEnded(ending); });
    QCoreApplication::instance()->installNativeEventFilter(sessionEndWatch_.get());
}

void QuitRequests::StopWatchingSystemRequests() {
    if (sessionEndWatch_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(sessionEndWatch_.get());
    }
    sessionEndWatch_.reset();
}

void QuitRequests::OnSessionEnding() {
    if (!window_ && !writtenForSessionEnd_) {
        // Before there is a window: the start-up's message box closes, and the program goes
        // straight to its end, where it writes the settings.
        CloseWindowSoon();
        return;
    }
    // The system may end the process at any moment once the end is confirmed: the settings are
    // written now, while the request is answered. The window stays until the system says whether
    // the session really ends.
    if (writeSettings_ && window_ && !writtenForSessionEnd_) {
        writeSettings_();
        writtenForSessionEnd_ = true;
    }
}

void QuitRequests::OnSessionEnded(bool ending) {
    if (!ending) {
        // Cancelled: the program has ended as for Esc, as on Linux (the settings, written at
        // the request, are not written a second time on the way out).
        if (writtenForSessionEnd_) {
            CloseWindowSoon();
        }
        return;
    }
    // A forced end may come without the request: the settings are written first all the same
    // (unless the window is gone already: then the ordinary way out writes them).
    OnSessionEnding();
    if (!writtenForSessionEnd_) {
        return;
    }
    // The settings are written, the file complete and closed; nothing else on the way out is
    // anything the user could see. The system may end the process at any moment after this
    // answer, so the program ends itself now, with its own exit code, rather than race with it.
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(app::commandline::kExitOk));
}

} // namespace app
