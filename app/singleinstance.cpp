#include "app/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>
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

// Where a launcher leaves the token by which the compositor lets the started program's window
// come forward; Qt's Wayland platform reads it when a window asks to be activated.
constexpr char kActivationTokenVariable[] = "XDG_ACTIVATION_TOKEN";
// The request's words before the line's end or the token's space.
const QByteArray kRequestWords(SingleInstance::kRequest, SingleInstance::kRequestSize - 1);
constexpr char kTokenSeparator = ' ';
constexpr char kLineEnd = '\n';
// Visible ASCII: what a token is made of.
constexpr char kFirstTokenCharacter = '!';
constexpr char kLastTokenCharacter = '~';

// The hand-over as it happens: off unless QT_LOGGING_RULES="tumanika.instance.debug=true".
Q_LOGGING_CATEGORY(lcInstance, "tumanika.instance", QtWarningMsg)

bool IsTokenCharacter(char character) {
    return character >= kFirstTokenCharacter && character <= kLastTokenCharacter;
}

// What a request may still become: nothing (the peer is dropped), more bytes to come, or a
// whole request with its token (empty for the plain request).
enum class Judgement { Refused, Incomplete, Complete };

Judgement JudgeRequest(const QByteArray& received, QByteArray* token) {
    const qsizetype words = kRequestWords.size();
    if (!kRequestWords.startsWith(received.left(words))) {
        return Judgement::Refused;
    }
    if (received.size() <= words) {
        return Judgement::Incomplete;
    }
    if (received.at(words) == kLineEnd) {
        // The plain request, and nothing after it.
        token->clear();
        return received.size() == words + 1 ? Judgement::Complete : Judgement::Refused;
    }
    if (received.at(words) != kTokenSeparator) {
        return Judgement::Refused;
    }
    const QByteArray rest = received.mid(words + 1);
    const qsizetype end = rest.indexOf(kLineEnd);
    const QByteArray candidate = end < 0 ? rest : rest.left(end);
    if (!std::all_of(candidate.cbegin(), candidate.cend(), IsTokenCharacter) ||
        candidate.size() > SingleInstance::kMaxTokenSize) {
        return Judgement::Refused;
    }
    if (end < 0) {
        return Judgement::Incomplete;
    }
    if (candidate.isEmpty() || end + 1 != rest.size()) {
        return Judgement::Refused; // no token after the space, or bytes after the line's end
    }
    *token = candidate;
    return Judgement::Complete;
}

} // namespace

QByteArray SingleInstance::RequestFor(const QByteArray& activationToken) {
    if (!IsValidToken(activationToken)) {
        return QByteArray(kRequest, kRequestSize);
    }
    return kRequestWords + kTokenSeparator + activationToken + kLineEnd;
}

bool SingleInstance::IsValidToken(const QByteArray& token) {
    return !token.isEmpty() && token.size() <= kMaxTokenSize &&
           std::all_of(token.cbegin(), token.cend(), IsTokenCharacter);
}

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
    const QByteArray token = qgetenv(kActivationTokenVariable);
    socket.write(RequestFor(token));
    socket.waitForBytesWritten(kWriteTimeoutMs);
    qCDebug(lcInstance) << "asked the running copy to come forward"
                        << (IsValidToken(token) ? "with an activation token" : "without a token");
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
        peer->setReadBufferSize(kMaxRequestSize + 1);
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { ReadRequest(peer); });
        QTimer::singleShot(kPeerTimeoutMs, peer, [peer] { peer->abort(); });
        if (peer->bytesAvailable() > 0) {
            ReadRequest(peer);
        }
    }
}

void SingleInstance::ReadRequest(QLocalSocket* peer) {
    // Never more than the longest request is read; a peer that sends anything else is dropped.
    const QByteArray received = peer->peek(kMaxRequestSize + 1);
    QByteArray token;
    switch (JudgeRequest(received, &token)) {
    case Judgement::Refused:
        peer->abort();
        return;
    case Judgement::Incomplete:
        return; // the rest is still on its way
    case Judgement::Complete:
        break;
    }
    peer->read(received.size());
    peer->disconnectFromServer();
    qCDebug(lcInstance) << "asked to come forward"
                        << (token.isEmpty() ? "without a token" : "with an activation token");
    // The token is this request's alone: set for the activation that follows, then removed, so
    // that an old token is never shown to the compositor again.
    if (token.isEmpty()) {
        qunsetenv(kActivationTokenVariable);
    } else {
        qputenv(kActivationTokenVariable, token);
    }
    if (onActivate_) {
        onActivate_();
    }
    // Qt's Wayland platform removes the token when it shows it to the compositor.
    if (!token.isEmpty()) {
        qCDebug(lcInstance) << "activation token"
                            << (qEnvironmentVariableIsSet(kActivationTokenVariable) ? "left unused"
                                                                                    : "taken");
    }
    qunsetenv(kActivationTokenVariable);
}
