#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

// One copy of the program per user and desktop. The first copy listens on a local socket named
// after the window class in a folder that only its user can enter; a second copy connects, asks
// the first to bring its window forward and ends.
//
// The folder: $XDG_RUNTIME_DIR when set, otherwise "tumanika-<uid>" in the temporary folder,
// created with mode 0700. A folder that is a symbolic link, belongs to another user or can be
// entered by others is refused: the program then neither asks nor listens, and simply runs.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The request that a second copy sends, exactly; anything else is ignored.
    static constexpr char kRequest[] = "KVLZorva:activate\n";
    static constexpr qsizetype kRequestSize = sizeof(kRequest) - 1;

    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The private folder as described above, or an empty string when it cannot be trusted.
    static QString PrivateFolder();
    // Whether a folder is ours alone: a real folder (not a link), owned by us, mode 0700.
    static bool IsPrivateFolder(const QString& path);

    // The full path of the socket, empty when there is no private folder.
    QString SocketPath() const { return socketPath_; }

    // Asks a running copy to come to the front. True when one answered; a socket file that
    // nobody answers is a leftover of a copy that was killed and is removed.
    bool ActivatePrevInstance();

    // Starts answering later copies; each valid request runs onActivate. False when there is no
    // private folder, another copy listens already, or the socket cannot be made.
    bool Listen(std::function<void()> onActivate);

private:
    void AcceptPeers();
    void ReadRequest(QLocalSocket* peer);

    QString socketPath_;
    QLocalServer* server_ = nullptr;
    std::function<void()> onActivate_;
};
