#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

// One copy of the program per user and desktop; a second start brings the first copy's window
// forward and ends.
//
// Windows (singleinstance_win32.cpp): the running copy is found by its window class: the main
// window carries "KVLZorva" through a stand-in window (ui/mainwindow_win32.cpp), and a second
// start brings it to the front itself (SetForegroundWindow). Nothing is sent to the running copy,
// so onActivate is never called there. A copy that is closing marks its stand-in and keeps it
// until its settings are written (StopAnswering, StopListening); a second start that finds it
// marked waits for it to go and then starts on its own. All that follows is Linux's.
//
// Linux (singleinstance_posix.cpp): the first copy listens on a local socket named after the
// window class in a folder that only its user can enter; a second copy connects, asks the first
// to bring its window forward and ends.
//
// Under Wayland only the compositor raises a window, and only for a client that shows it the
// activation token its launcher was given (xdg-activation). A second copy started by a launcher
// finds that token in XDG_ACTIVATION_TOKEN and hands it over with its request; the first copy
// puts it into its own XDG_ACTIVATION_TOKEN for the activation it then asks for, as Qt's Wayland
// platform takes it from there, and removes it afterwards.
//
// The first copy answers a request it obeys with kAnswer; a second copy that gets no answer (the
// first is closing, or was killed) starts on its own. A copy that is closing stops answering
// first (StopAnswering), keeps the requests that come meanwhile waiting until its settings are
// written, and then lets them go unanswered (StopListening), so that the next start reads the
// settings just written and opens its own window.
//
// The socket is a plain Unix-domain socket, watched by the event loop: QtNetwork would cost the
// start-up more than it saves here.
//
// The folder: $XDG_RUNTIME_DIR when set, otherwise "tumanika-<uid>" in the temporary folder,
// created with mode 0700. A folder that is a symbolic link, belongs to another user or can be
// entered by others is refused: the program then neither asks nor listens, and simply runs.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The request that a second copy sends, exactly; anything else is ignored. With an activation
    // token the request is "KVLZorva:activate <token>\n": the token is 1 to kMaxTokenSize bytes of
    // visible ASCII (no spaces), as the desktops' tokens are.
    static constexpr char kRequest[] = "KVLZorva:activate\n";
    static constexpr qsizetype kRequestSize = sizeof(kRequest) - 1;
    static constexpr qsizetype kMaxTokenSize = 256; // bytes
    // The longest request: the request's words, a space, the longest token and the line's end.
    static constexpr qsizetype kMaxRequestSize = kRequestSize + 1 + kMaxTokenSize;
    // The first copy's answer to a request it obeys, exactly.
    static constexpr char kAnswer[] = "KVLZorva:activated\n";
    static constexpr qsizetype kAnswerSize = sizeof(kAnswer) - 1;

    // The request for a token, or the plain request when the token is empty or not one to send.
    static QByteArray RequestFor(const QByteArray& activationToken);
    // Whether a token may be sent and taken over.
    static bool IsValidToken(const QByteArray& token);

    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The private folder as described above, or an empty string when it cannot be trusted.
    static QString PrivateFolder();
    // Whether a folder is ours alone: a real folder (not a link), owned by us, mode 0700.
    static bool IsPrivateFolder(const QString& path);

    // The full path of the socket, empty when there is no private folder.
    QString SocketPath() const { return address_; }

    // Asks a running copy to come to the front, handing over this process's
    // XDG_ACTIVATION_TOKEN when it has one. True when one answered that it did; false when none
    // runs, or the one that runs is closing or does not answer in time. A socket file that
    // nobody listens on is a leftover of a copy that was killed and is removed.
    bool ActivatePrevInstance();

    // Starts answering later copies; each valid request runs onActivate, with the request's
    // activation token (if any) in XDG_ACTIVATION_TOKEN while it runs. False when there is no
    // private folder, another copy listens already, or the socket cannot be made.
    bool Listen(std::function<void()> onActivate);

    // The copy is closing: no request is obeyed or answered any more. Requests that come
    // meanwhile wait, unanswered, until StopListening.
    void StopAnswering();
    // Removes the socket and lets every waiting request go unanswered; the copies that sent them
    // start on their own. Also done when the object goes.
    void StopListening();

private:
    class Peer;

    void AcceptPeers();
    void ReadRequest(Peer* peer);
    // Watches the socket for new connections again, unless the copy is closing or serves as
    // many as it takes at once.
    void ResumeAccepting();

    // Where later copies find this one: the socket's full path on Linux, the window class of
    // the main window's stand-in on Windows.
    QString address_;
    int server_ = -1; // the listening socket
    QSocketNotifier* serverNotifier_ = nullptr;
    std::function<void()> onActivate_;
    bool answering_ = true;
    QList<Peer*> peers_; // the connections open now
};
