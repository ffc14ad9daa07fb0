#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace app {

// The requests to end the program that come from outside its window. Each closes the main window
// as Esc does, so that the program ends the ordinary way and writes its settings; a dialog in
// front of it (the ventilation warning, the About box) is closed first, as if dismissed, and so
// is the message box that reports at the end that the settings could not be written. They are
// answered from the start, before the window exists: a request then closes the start-up's
// message box (the settings could not be read) and is kept, so that the program goes straight
// to its end without a window. Once asked to end, the program waits on no message box: one that
// comes up later (the settings could not be written) is closed as soon as it is shown.
//
// Linux (quitrequests_posix.cpp): the signals SIGTERM (a shutdown, `kill`), SIGHUP (the terminal
// went away) and SIGINT (Ctrl+C), and the session manager at logout. A signal handler may do
// almost nothing: it writes the signal's number into one end of a socket pair, and a
// QSocketNotifier on the other end brings it into the event loop (the pattern of Qt's "Calling Qt
// Functions From Unix Signal Handlers").
//
// Windows (quitrequests_win32.cpp): logging off and shutting down, which Qt reports as the
// session manager's request (WM_QUERYENDSESSION). Windows may end the process at any moment once
// the session's end is confirmed (WM_ENDSESSION), so the settings are written at once, during the
// request; when the end is confirmed the program, having nothing left to do, ends itself there
// with exit code 0, and when it is cancelled the window closes as for Esc. A window program has
// no console, so there is no Ctrl+C to answer.
class QuitRequests : public QObject {
    Q_OBJECT

public:
    // Starts answering the requests. writeSettings writes the settings where the system gives
    // no time for the ordinary way out (Windows' session end, once there is a window).
    explicit QuitRequests(std::function<void()> writeSettings, QObject* parent = nullptr);
    // Stops answering: a request after this ends the program as it always did.
    ~QuitRequests() override;

    QuitRequests(const QuitRequests&) = delete;
    QuitRequests& operator=(const QuitRequests&) = delete;

    // From now on each request closes the window.
    void CloseOnRequest(QWidget* window) { window_ = window; }
    // Whether the program was asked to end.
    bool Requested() const { return requested_; }

protected:
    // Closes the message boxes shown once the program was asked to end.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The system's own requests, per system.
    void WatchSystemRequests();
    void StopWatchingSystemRequests();
    void OnSessionEnding();
    // Windows: the session's end confirmed (ending) or cancelled.
    void OnSessionEnded(bool ending);
    void ReadSignals();
    // Closes the window once the request being handled has been answered.
    void CloseWindowSoon();
    // Closes the dialogs in front, one per turn of the event loop (each has a loop of its own
    // that must return first), then the window.
    void CloseWindow();

    QPointer<QWidget> window_;
    std::function<void()> writeSettings_;
    bool requested_ = false;
    // Linux: the read end of the signals' socket pair and its watch.
    int readEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    // Windows: the watch for the session's end, and whether the settings are written for it.
    std::unique_ptr<QAbstractNativeEventFilter> sessionEndWatch_;
    bool writtenForSessionEnd_ = false;
};

} // namespace app
