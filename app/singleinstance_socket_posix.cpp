#include "app/singleinstance_posix.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app::instancesocket {

namespace {

// How long the request may take to leave, in milliseconds.
constexpr int kWriteTimeoutMs = 1000;
constexpr int kMsPerSecond = 1000;
constexpr int kUsPerMs = 1000;
// Owner's read, write and search permission only.
constexpr mode_t kPrivateMode = 0700;
constexpr mode_t kPermissionBits = 0777;

// The request's words before the line's end or the token's space.
const QByteArray kRequestWords(kRequest.data(), kRequestSize - 1);
constexpr char kTokenSeparator = ' ';
constexpr char kLineEnd = '\n';
// Visible ASCII: what a token is made of.
constexpr char kFirstTokenCharacter = '!';
constexpr char kLastTokenCharacter = '~';

bool IsTokenCharacter(char character) {
    return character >= kFirstTokenCharacter && character <= kLastTokenCharacter;
}

// A write to a copy that has just gone raises SIGPIPE, which would end this one: while the object
// lives, the signal is held back from this thread, and one that the write raised is taken away
// before it is let through again.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        // A SIGPIPE that was waiting already stays the caller's.
        wasPending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        held_ = ::pthread_sigmask(SIG_BLOCK, &pipe_, &former_) == 0;
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;
    ~SigpipeHeld() {
        if (!held_) {
            return;
        }
        sigset_t pending;
        if (!wasPending_ && ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            while (::sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &former_, nullptr);
    }

private:
    sigset_t pipe_{};
    sigset_t former_{};
    bool wasPending_ = false;
    bool held_ = false;
};

} // namespace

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
        candidate.size() > app::instancesocket::kMaxTokenSize) {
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

QByteArray RequestFor(const QByteArray& activationToken) {
    if (!IsValidToken(activationToken)) {
        return QByteArray(kRequest.data(), kRequestSize);
    }
    return kRequestWords + kTokenSeparator + activationToken + kLineEnd;
}

bool IsValidToken(const QByteArray& token) {
    return !token.isEmpty() && token.size() <= kMaxTokenSize &&
           std::all_of(token.cbegin(), token.cend(), IsTokenCharacter);
}

bool IsPrivateFolder(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & kPermissionBits) == kPrivateMode;
}

QString PrivateFolder() {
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

QString SocketPathFor(const QString& name) {
    const QString folder = PrivateFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

bool SendRequest(int socket, const QByteArray& request) {
    // The socket blocks for the write, up to the write's time: the request leaves whole or the
    // first copy is taken to be gone.
    const timeval timeout{kWriteTimeoutMs / kMsPerSecond,
                          (kWriteTimeoutMs % kMsPerSecond) * kUsPerMs};
    const int flags = ::fcntl(socket, F_GETFL);
    if (flags < 0 || ::fcntl(socket, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0) {
        return false;
    }
    const SigpipeHeld held;
    const auto size = static_cast<std::size_t>(request.size());
    return platform::WriteAll(socket, std::string_view(request.constData(), size)) == size;
}

} // namespace app::instancesocket
