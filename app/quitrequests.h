#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

// The requests to end the program that come from outside its window: the signals SIGTERM (a
// shutdown, `kill`), SIGHUP (the terminal went away) and SIGINT (Ctrl+C), and the session
// manager at logout. Each closes the main window as Esc does, so that the program ends the
// ordinary way and writes its settings; a dialog in front of it (the ventilation warning, the
// About box) is closed first, as if dismissed, and so is the message box that reports at the end
// that the settings could not be written.
//
// A signal handler may do almost nothing: it writes the signal's number into one end of a
// socket pair, and a QSocketNotifier on the other end brings it into the event loop (the pattern
// of Qt's "Calling Qt Functions From Unix Signal Handlers").
class QuitRequests : public QObject {
    Q_OBJECT

public:
    // Installs the handlers; every request then closes the window.
    explicit QuitRequests(QWidget* window, QObject* parent = nullptr);
    // Restores the default handlers: a signal after this ends the program as it always did.
    ~QuitRequests() override;

    QuitRequests(const QuitRequests&) = delete;
    QuitRequests& operator=(const QuitRequests&) = delete;

private:
    void ReadSignals();
    // Closes the dialogs in front, one per turn of the event loop (each has a loop of its own
    // that must return first), then the window.
    void CloseWindow();

    QPointer<QWidget> window_;
    int readEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};
