#include "app/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a connection to a running copy may take, in milliseconds. The connection is made by
// the kernel when the socket listens, so a living copy answers well within this.
constexpr int kConnectTimeoutMs = 1000;
// How long the request may take to leave, in milliseconds.
constexpr int kWriteTimeoutMs = 1000;
// How long a peer may take to send its request before it is dropped, in milliseconds.
constexpr int kPeerTimeoutMs = 2000;
// Owner's read, write and search permission only.
constexpr mode_t kPrivateMode = 0700;
constexpr mode_t kPermissionBits = 0777;

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent) {
    const QString folder = PrivateFolder();
    if (!folder.isEmpty()) {
        socketPath_ = folder + QLatin1Char('/') + name;
    }
}

SingleInstance::~SingleInstance() {
    if (server_) {
        server_->close();
    }
}

bool SingleInstance::IsPrivateFolder(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & kPermissionBits) == kPrivateMode;
}

QString SingleInstance::PrivateFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        return IsPrivateFolder(runtime) ? runtime : QString();
    }
    const QString folder =
        QDir::tempPath() + QStringLiteral("/tumanika-") + QString::number(::geteuid());
    const QByteArray local = QFile::encodeName(folder);
    if (::mkdir(local.constData(), kPrivateMode) != 0 && errno != EEXIST) {
        return QString();
    }
    // The folder may have been there before us (made by someone else, or a link): trust it only
    // when it is ours alone.
    return IsPrivateFolder(folder) ? folder : QString();
}

bool SingleInstance::ActivatePrevInstance() {
    if (socketPath_.isEmpty()) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        if (socket.error() == QLocalSocket::ConnectionRefusedError) {
            // Nobody listens: a copy that was killed left its socket behind.
            QLocalServer::removeServer(socketPath_);
        }
        return false;
    }
    socket.write(kRequest, kRequestSize);
    socket.waitForBytesWritten(kWriteTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kWriteTimeoutMs);
    }
    return true;
}

bool SingleInstance::Listen(std::function<void()> onActivate) {
    if (socketPath_.isEmpty() || server_) {
        return false;
    }
    // listen() would replace the socket of a living copy, so a copy that started meanwhile is
    // looked for first; only a socket that nobody answers is removed.
    {
        QLocalSocket probe;
        probe.connectToServer(socketPath_);
        if (probe.waitForConnected(kConnectTimeoutMs)) {
            probe.abort();
            return false;
        }
    }
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    if (!server_->listen(socketPath_)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    onActivate_ = std::move(onActivate);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptPeers);
    return true;
}

void SingleInstance::AcceptPeers() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        peer->setReadBufferSize(kRequestSize + 1);
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { ReadRequest(peer); });
        QTimer::singleShot(kPeerTimeoutMs, peer, [peer] { peer->abort(); });
        if (peer->bytesAvailable() > 0) {
            ReadRequest(peer);
        }
    }
}

void SingleInstance::ReadRequest(QLocalSocket* peer) {
    const QByteArray expected(kRequest, kRequestSize);
    // Never more than the request is read; a peer that sends anything else is dropped.
    const QByteArray received = peer->peek(kRequestSize + 1);
    if (!expected.startsWith(received)) {
        peer->abort();
        return;
    }
    if (received.size() < kRequestSize) {
        return; // the rest is still on its way
    }
    peer->read(kRequestSize);
    peer->disconnectFromServer();
    if (onActivate_) {
        onActivate_();
    }
}
