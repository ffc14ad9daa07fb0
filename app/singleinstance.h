#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace app {

// One copy of the program per user and desktop; a second start brings the first copy's window
// forward and ends.
//
// Windows (singleinstance_win32.cpp): the running copy is found by its window class: the main
// window carries the class (ui/identity.h) through a stand-in window (ui/mainwindow_win32.cpp),
// and a second start brings it to the front itself (SetForegroundWindow). Nothing is sent to the
// running copy, so onActivate is never called there. A copy that is closing marks its stand-in
// and keeps it until its settings are written (StopAnswering, StopListening); a second start that
// finds it marked waits for it to go and then starts on its own.
//
// Linux (singleinstance_posix.cpp, with its socket's words in singleinstance_posix.h): the first
// copy listens on a local socket named after the window class in a folder that only its user can
// enter; a second copy connects, asks the first to bring its window forward and ends. Under
// Wayland the second copy hands over its launcher's activation token with the request.
//
// On both systems a copy that is closing stops answering first (StopAnswering), keeps the later
// starts waiting until its settings are written, and then lets them go (StopListening), so that
// the next start reads the settings just written and opens its own window.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `name`: the window class, by which the copies find each other.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Asks a running copy to come to the front. True when one did; false when none runs, or the
    // one that runs is closing or does not answer in time.
    bool ActivatePrevInstance();

    // Starts answering later copies; each request that is obeyed runs onActivate (on Linux; on
    // Windows the second start brings the window forward itself). False when this copy cannot
    // be found by later ones.
    bool Listen(std::function<void()> onActivate);

    // The copy is closing: no request is obeyed or answered any more. Later starts wait,
    // unanswered, until StopListening.
    void StopAnswering();
    // Lets every waiting later start go; they start on their own. Also done when the object goes.
    void StopListening();

private:
    // How later copies reach this one: each system's own (singleinstance_posix.cpp,
    // singleinstance_win32.cpp).
    class Channel;
    std::unique_ptr<Channel> channel_;
};

} // namespace app
