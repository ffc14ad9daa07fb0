#include "app/singleinstance_posix.h"

#include "app/singleinstance.h"
#include "platform/files.h"

#include <QFile>
#include <QList>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace app {

namespace {

// How long a connection to a running copy may take, in milliseconds. The connection is made by
// the kernel when the socket listens, so a living copy answers well within this.
constexpr int kConnectTimeoutMs = 1000;
// How long a second copy waits for the answer, in milliseconds: a copy that is closing keeps the
// request waiting while it writes its settings, which a slow disk may take seconds for.
constexpr int kAnswerTimeoutMs = 5000;
// How long a peer may take to send its request before it is dropped, in milliseconds.
constexpr int kPeerTimeoutMs = 2000;
// Connections that may wait to be accepted.
constexpr int kListenBacklog = 8;
// Connections served at once; more wait in the backlog until one of these ends.
constexpr qsizetype kMostPeers = 8;
// How long accepting pauses when the process has no descriptor left, in milliseconds: the
// connection stays pending, and accepting at once again would only fail again.
constexpr int kAcceptPauseMs = 250;

// Where a launcher leaves the token by which the compositor lets the started program's window
// come forward; Qt's Wayland platform reads it when a window asks to be activated.
constexpr char kActivationTokenVariable[] = "XDG_ACTIVATION_TOKEN";

// The hand-over as it happens: off unless QT_LOGGING_RULES="tumanika.instance.debug=true".
Q_LOGGING_CATEGORY(lcInstance, "tumanika.instance", QtWarningMsg)

// The address of a socket path; nothing when the path does not fit.
std::optional<sockaddr_un> AddressOf(const QString& path) {
    const QByteArray local = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (local.isEmpty() || static_cast<std::size_t>(local.size()) >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, local.constData(), static_cast<std::size_t>(local.size()));
    return address;
}

platform::FileDescriptor NewSocket() {
    return platform::FileDescriptor::Owned(
        ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

// Waits until the socket is ready for `events` or the time is up.
bool WaitFor(int fd, short events, int timeoutMs) {
    pollfd watch{fd, events, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const int ready = ::poll(&watch, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

enum class Connection { Made, Refused, Failed };

// Connects to the socket at the address, waiting up to the timeout. "Refused" is a socket (or
// other file) that nobody listens on.
Connection ConnectTo(int fd, const sockaddr_un& address, int timeoutMs) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return Connection::Made;
    }
    if (errno == ECONNREFUSED) {
        return Connection::Refused;
    }
    // A listener whose queue is full takes us when it has room.
    if ((errno == EAGAIN || errno == EINPROGRESS) && WaitFor(fd, POLLOUT, timeoutMs)) {
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
            return Connection::Made;
        }
    }
    return Connection::Failed;
}

// Reads the first copy's answer: true when exactly kAnswer came before the connection ended.
bool ReadAnswer(int fd) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    QByteArray received;
    char buffer[app::instancesocket::kAnswerSize + 1];
    while (received.size() <= app::instancesocket::kAnswerSize) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitFor(fd, POLLIN, static_cast<int>(left.count()))) {
            return false;
        }
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            received.append(buffer, count);
        } else if (count == 0) {
            break;
        } else if (errno != EINTR && errno != EAGAIN) {
            return false; // the first copy went without an answer
        }
    }
    return received ==
           QByteArray(app::instancesocket::kAnswer.data(), app::instancesocket::kAnswerSize);
}

// One later copy's connection: what it has sent so far, read as it comes.
class Peer : public QObject {
public:
    Peer(int fd, QObject* parent)
        : QObject(parent), fd_(platform::FileDescriptor::Owned(fd)),
          notifier_(fd, QSocketNotifier::Read) {}

    QSocketNotifier& Notifier() { return notifier_; }
    const QByteArray& Received() const { return received_; }

    // Reads what has come, never beyond `limit` bytes in all; false once the peer has closed its
    // end (or failed).
    bool ReadAvailable(qsizetype limit) {
        char buffer[app::instancesocket::kMaxRequestSize + 1];
        while (received_.size() < limit) {
            const auto wanted = static_cast<std::size_t>(
                std::min<qsizetype>(limit - received_.size(), sizeof buffer));
            const ssize_t count = ::read(fd_.Get(), buffer, wanted);
            if (count > 0) {
                received_.append(buffer, count);
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else {
                return count < 0 && errno == EAGAIN;
            }
        }
        return true;
    }

    // Sends the answer; the bytes fit into any socket's buffer, so they leave at once or never.
    void Answer() {
        [[maybe_unused]] const ssize_t sent =
            ::send(fd_.Get(), app::instancesocket::kAnswer.data(), app::instancesocket::kAnswerSize,
                   MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    // Closes the connection; the object goes when the event loop is back.
    void Drop() {
        if (!fd_.Valid()) {
            return;
        }
        notifier_.setEnabled(false);
        fd_.Close();
        deleteLater();
    }

private:
    platform::FileDescriptor fd_;
    QSocketNotifier notifier_;
    QByteArray received_;
};

// Runs onActivate with the request's activation token (if any) in XDG_ACTIVATION_TOKEN, and
// removes the token afterwards.
void ActivateWithToken(const QByteArray& token, const std::function<void()>& onActivate) {
    qCDebug(lcInstance) << "asked to come forward"
                        << (token.isEmpty() ? "without a token" : "with an activation token");
    // The token is this request's alone: set for the activation that follows, then removed, so
    // that an old token is never shown to the compositor again.
    if (token.isEmpty()) {
        qunsetenv(kActivationTokenVariable);
    } else {
        qputenv(kActivationTokenVariable, token);
    }
    if (onActivate) {
        onActivate();
    }
    // Qt's Wayland platform removes the token when it shows it to the compositor.
    if (!token.isEmpty()) {
        qCDebug(lcInstance) << "activation token"
                            << (qEnvironmentVariableIsSet(kActivationTokenVariable) ? "left unused"
                                                                                    : "taken");
    }
    qunsetenv(kActivationTokenVariable);
}

} // namespace

// The first copy's listening socket and the later copies' connections to it.
class SingleInstance::Channel : public QObject {
public:
    explicit Channel(const QString& name) : address_(app::instancesocket::SocketPathFor(name)) {}
    ~Channel() override { StopListening(); }

    bool ActivatePrevInstance() const;
    bool Listen(std::function<void()> onActivate);
    void StopAnswering();
    void StopListening();

private:
    void AcceptPeers();
    void ReadRequest(Peer* peer);
    // Watches the socket for new connections again, unless the copy is closing or serves as
    // many as it takes at once.
    void ResumeAccepting();

    QString address_; // the socket's full path; empty when there is no private folder
    platform::FileDescriptor server_; // the listening socket
    QSocketNotifier* serverNotifier_ = nullptr;
    std::function<void()> onActivate_;
    bool answering_ = true;
    QList<Peer*> peers_; // the connections open now
};

void SingleInstance::Channel::StopAnswering() {
    answering_ = false;
    if (serverNotifier_) {
        serverNotifier_->setEnabled(false);
    }
}

void SingleInstance::Channel::StopListening() {
    StopAnswering();
    if (server_.Valid()) {
        // The socket file goes first, so that no later copy can reach this one any more; closing
        // the socket then refuses the copies still waiting to be accepted.
        ::unlink(QFile::encodeName(address_).constData());
        delete serverNotifier_;
        serverNotifier_ = nullptr;
        server_.Close();
    }
    for (Peer* peer : std::as_const(peers_)) {
        peer->Drop();
    }
}

bool SingleInstance::Channel::ActivatePrevInstance() const {
    const std::optional<sockaddr_un> address = AddressOf(address_);
    if (!address) {
        return false;
    }
    const platform::FileDescriptor socket = NewSocket();
    if (!socket.Valid()) {
        return false;
    }
    switch (ConnectTo(socket.Get(), *address, kConnectTimeoutMs)) {
    case Connection::Made:
        break;
    case Connection::Refused:
        // Nobody listens: a copy that was killed left its socket behind.
        ::unlink(address->sun_path);
        return false;
    case Connection::Failed:
        return false;
    }
    const QByteArray token = qgetenv(kActivationTokenVariable);
    if (!app::instancesocket::SendRequest(socket.Get(), app::instancesocket::RequestFor(token))) {
        return false;
    }
    qCDebug(lcInstance) << "asked the running copy to come forward"
                        << (app::instancesocket::IsValidToken(token) ? "with an activation token"
                                                                     : "without a token");
    ::shutdown(socket.Get(), SHUT_WR);
    const bool answered = ReadAnswer(socket.Get());
    qCDebug(lcInstance) << (answered ? "the running copy came forward"
                                     : "no answer: the running copy is closing or stuck");
    return answered;
}

bool SingleInstance::Channel::Listen(std::function<void()> onActivate) {
    const std::optional<sockaddr_un> address = AddressOf(address_);
    if (!address || server_.Valid()) {
        return false;
    }
    // Binding would fail on the socket of a living copy, and removing it would steal its place,
    // so a copy that started meanwhile is looked for first; only a socket that nobody answers is
    // removed.
    {
        const platform::FileDescriptor probe = NewSocket();
        if (probe.Valid() &&
            ConnectTo(probe.Get(), *address, kConnectTimeoutMs) == Connection::Made) {
            return false;
        }
    }
    ::unlink(address->sun_path);
    platform::FileDescriptor server = NewSocket();
    if (!server.Valid() ||
        ::bind(server.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::listen(server.Get(), kListenBacklog) != 0) {
        return false;
    }
    server_ = std::move(server);
    onActivate_ = std::move(onActivate);
    serverNotifier_ = new QSocketNotifier(server_.Get(), QSocketNotifier::Read, this);
    connect(serverNotifier_, &QSocketNotifier::activated, this, &Channel::AcceptPeers);
    return true;
}

void SingleInstance::Channel::AcceptPeers() {
    while (answering_ && peers_.size() < kMostPeers) {
        const int fd = ::accept4(server_.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno == EAGAIN) {
                return; // none left
            }
            // No descriptor or memory left: the connection stays pending, and the socket would
            // be reported ready again at once. Wait a moment instead of spinning.
            serverNotifier_->setEnabled(false);
            QTimer::singleShot(kAcceptPauseMs, this, &Channel::ResumeAccepting);
            return;
        }
        auto* peer = new Peer(fd, this);
        peers_.append(peer);
        connect(peer, &QObject::destroyed, this, [this, peer] {
            peers_.removeOne(peer);
            ResumeAccepting();
        });
        connect(&peer->Notifier(), &QSocketNotifier::activated, this,
                [this, peer] { ReadRequest(peer); });
        // A closing copy keeps its waiting peers until StopListening lets them go.
        QTimer::singleShot(kPeerTimeoutMs, peer, [this, peer] {
            if (answering_) {
                peer->Drop();
            }
        });
    }
    if (peers_.size() >= kMostPeers) {
        serverNotifier_->setEnabled(false); // until one of them ends
    }
}

void SingleInstance::Channel::ResumeAccepting() {
    if (answering_ && serverNotifier_ && peers_.size() < kMostPeers) {
        serverNotifier_->setEnabled(true);
    }
}

void SingleInstance::Channel::ReadRequest(Peer* peer) {
    // Never more than the longest request is read; a peer that sends anything else is dropped.
    const bool open = peer->ReadAvailable(app::instancesocket::kMaxRequestSize + 1);
    QByteArray token;
    switch (instancesocket::JudgeRequest(peer->Received(), &token)) {
    case instancesocket::Judgement::Refused:
        peer->Drop();
        return;
    case instancesocket::Judgement::Incomplete:
        if (!open) {
            peer->Drop(); // it left with half a request
        }
        return; // the rest is still on its way
    case instancesocket::Judgement::Complete:
        break;
    }
    if (!answering_) {
        // The window is closing: the peer waits, unanswered, until StopListening.
        peer->Notifier().setEnabled(false);
        return;
    }
    peer->Answer();
    peer->Drop();
    ActivateWithToken(token, onActivate_);
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), channel_(std::make_unique<Channel>(name)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::ActivatePrevInstance() {
    return channel_->ActivatePrevInstance();
}

bool SingleInstance::Listen(std::function<void()> onActivate) {
    return channel_->Listen(std::move(onActivate));
}

void SingleInstance::StopAnswering() {
    channel_->StopAnswering();
}

void SingleInstance::StopListening() {
    channel_->StopListening();
}

} // namespace app
