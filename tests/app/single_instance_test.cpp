// The single-instance rule within one process: which folders are trusted for the socket, and
// which requests a running copy obeys.
#include "app/singleinstance.h"
#include "app/singleinstance_posix.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <csignal>
#include <cstring>
#include <future>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kSomeOtherUser = 65534; // "nobody"
// The copies' name, which names their socket.
const QString kName = QString::fromLatin1(ui::identity::kWindowClass);
// How many bytes of the request's end a peer leaves out when it sends too little.
constexpr qsizetype kCutShort = 6;

// The mode is set by chmod because mkdir's result depends on the umask: with 022 a new folder gets
// 0755, which would spoil the 0700 cases.
QString MakeFolder(const QTemporaryDir& base, const QString& name, mode_t mode) {
    const QString path = base.filePath(name);
    QDir().mkdir(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

// Points the program at a runtime folder for the life of the object.
class RuntimeFolder {
public:
    // Declare it after the QTemporaryDir it points into: it is then destroyed first, and the
    // variable is put back before the folder goes.
    explicit RuntimeFolder(const QString& path) : saved_(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
    }
    ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", saved_); }

private:
    QByteArray saved_;
};

// A second copy's request, asked from a thread of its own, as from another process: the first
// copy answers from this thread's event loop meanwhile.
std::future<bool> AskInBackground(app::SingleInstance& second) {
    return std::async(std::launch::async, [&second] { return second.ActivatePrevInstance(); });
}

// Looks without blocking. QTRY_VERIFY calls it repeatedly and runs the event loop in between,
// which the first copy needs in order to answer; a plain get() would stop that loop.
bool Ready(const std::future<bool>& answer) {
    return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void onlyAFolderOfOurOwnThatNobodyElseCanEnterIsTrusted_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("ours, 0700") << "private" << true;
        QTest::newRow("ours, 0755") << "open" << false;
        QTest::newRow("a link to a private folder") << "link" << false;
        QTest::newRow("another user's, 0700") << "foreign" << false;
        QTest::newRow("missing") << "missing" << false;
    }

    void onlyAFolderOfOurOwnThatNobodyElseCanEnterIsTrusted() {
        QFETCH(QString, kind);
        QFETCH(bool, trusted);
        QTemporaryDir base;
        QString path = base.filePath(QStringLiteral("runtime"));
        if (kind == "private") {
            MakeFolder(base, "runtime", 0700);
        } else if (kind == "open") {
            MakeFolder(base, "runtime", 0755);
        } else if (kind == "link") {
            const QString target = MakeFolder(base, "real", 0700);
            QVERIFY(QFile::link(target, path));
        } else if (kind == "foreign") {
            if (::geteuid() != 0) {
                QSKIP("giving a folder to another user needs root");
            }
            MakeFolder(base, "runtime", 0700);
            QCOMPARE(::chown(QFile::encodeName(path).constData(), kSomeOtherUser, kSomeOtherUser),
                     0);
        }
        QCOMPARE(app::instancesocket::IsPrivateFolder(path), trusted);

        // With an untrusted folder nothing is asked and nothing listens.
        RuntimeFolder runtime(path);
        app::SingleInstance instance(kName);
        QCOMPARE(app::instancesocket::SocketPathFor(kName).isEmpty(), !trusted);
        QVERIFY(!instance.ActivatePrevInstance());
        QCOMPARE(instance.Listen([] {}), trusted);
    }

    void onlyTheExactRequestBringsTheWindowForward_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("activations");
        QTest::newRow("the request") << QByteArray(app::instancesocket::kRequest.data()) << 1;
        QTest::newRow("nothing") << QByteArray() << 0;
        QTest::newRow("other bytes") << QByteArray("quit\n") << 0;
        QTest::newRow("the request cut short")
            << QByteArray(app::instancesocket::kRequest.data()).chopped(kCutShort) << 0;
        QTest::newRow("the request and more")
            << QByteArray(app::instancesocket::kRequest.data()) + "quit\n"
            << 0;
        QTest::newRow("a flood") << QByteArray(1 << 20, 'K') << 0;
    }

    void onlyTheExactRequestBringsTheWindowForward() {
        QFETCH(QByteArray, request);
        QFETCH(int, activations);
        QTemporaryDir base;
        RuntimeFolder runtime(MakeFolder(base, "runtime", 0700));
        app::SingleInstance first(kName);
        int activated = 0;
        QVERIFY(first.Listen([&] { ++activated; }));

        QLocalSocket peer;
        peer.connectToServer(app::instancesocket::SocketPathFor(kName));
        QVERIFY(peer.waitForConnected(1000));
        peer.write(request);
        peer.flush();
        // Long enough for the first copy to read and judge what came.
        QTest::qWait(300);
        peer.abort();
        QTest::qWait(100);
        QCOMPARE(activated, activations);
    }

    // A first copy that goes between the second's connection and its request: the request fails
    // and the second copy goes on (to start on its own), neither ended by SIGPIPE nor left with
    // the signal held back or pending.
    void aRequestToACopyThatHasGoneFailsWithoutEndingTheSecondCopy() {
        int ends[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends), 0);
        ::close(ends[1]);
        sigset_t maskBefore;
        QCOMPARE(::pthread_sigmask(SIG_SETMASK, nullptr, &maskBefore), 0);

        QVERIFY(!app::instancesocket::SendRequest(ends[0], app::instancesocket::RequestFor({})));
        ::close(ends[0]);

        sigset_t maskAfter;
        QCOMPARE(::pthread_sigmask(SIG_SETMASK, nullptr, &maskAfter), 0);
        QCOMPARE(sigismember(&maskAfter, SIGPIPE), sigismember(&maskBefore, SIGPIPE));
        sigset_t pending;
        QCOMPARE(::sigpending(&pending), 0);
        QCOMPARE(sigismember(&pending, SIGPIPE), 0);
    }

    void aSecondCopyFindsTheFirstAndALeftoverSocketIsReplaced() {
        QTemporaryDir base;
        RuntimeFolder runtime(MakeFolder(base, "runtime", 0700));
        const QString socketPath = base.filePath(QStringLiteral("runtime/") + kName);
        // A socket file that nobody answers, as a killed copy leaves it.
        QFile leftover(socketPath);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        {
            app::SingleInstance late(kName);
            QVERIFY(!late.ActivatePrevInstance());
        }

        app::SingleInstance first(kName);
        int activated = 0;
        QVERIFY(first.Listen([&] { ++activated; }));
        app::SingleInstance second(kName);
        std::future<bool> answer = AskInBackground(second);
        QTRY_VERIFY(Ready(answer));
        QVERIFY(answer.get());
        QCOMPARE(activated, 1);
        // A copy that starts while the first listens must not take its place.
        QVERIFY(!second.Listen([] {}));
    }

    void aSecondStartWhileTheFirstClosesWaitsAndThenStartsOnItsOwn() {
        QTemporaryDir base;
        RuntimeFolder runtime(MakeFolder(base, "runtime", 0700));
        app::SingleInstance first(kName);
        int activated = 0;
        QVERIFY(first.Listen([&] { ++activated; }));
        // The window has closed; the settings are being written.
        first.StopAnswering();

        app::SingleInstance second(kName);
        std::future<bool> answer = AskInBackground(second);
        QTest::qWait(500);
        QVERIFY2(!Ready(answer), "the second start did not wait for the settings to be written");
        first.StopListening();
        QTRY_VERIFY(Ready(answer));
        QVERIFY(!answer.get());
        QCOMPARE(activated, 0);
        // The place is free for the second copy's own window.
        QVERIFY(second.Listen([] {}));
        QVERIFY(QFile::exists(app::instancesocket::SocketPathFor(kName)));
    }

    void aFloodOfConnectionsAtTheDescriptorLimitDoesNotKeepTheProcessorBusy() {
        QTemporaryDir base;
        RuntimeFolder runtime(MakeFolder(base, "runtime", 0700));
        app::SingleInstance first(kName);
        QVERIFY(first.Listen([] {}));
        // Another process holds many connections open without a word.
        constexpr int kConnections = 40;
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t flooder = ::fork();
        if (flooder == 0) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(app::instancesocket::SocketPathFor(kName));
            std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
            for (int i = 0; i < kConnections; ++i) {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
                ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            }
            [[maybe_unused]] const ssize_t written = ::write(ready[1], "x", 1);
            ::pause();
            ::_exit(0);
        }
        char byte = 0;
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        // No descriptor is left to take another connection.
        rlimit former{};
        ::getrlimit(RLIMIT_NOFILE, &former);
        int highest = ::dup(0);
        ::close(highest);
        rlimit tight = former;
        tight.rlim_cur = static_cast<rlim_t>(highest);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);

        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        QTest::qWait(1000);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        ::setrlimit(RLIMIT_NOFILE, &former);
        ::kill(flooder, SIGKILL);
        ::waitpid(flooder, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        const auto busy = [](const rusage& usage) {
            return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
        };
        // Waiting, not spinning: far below the second that a loop around accept() would burn.
        QVERIFY2(busy(after) - busy(before) < std::chrono::milliseconds(300),
                 "the process kept the processor busy at the descriptor limit");
    }
};

// Sockets and timers need an event loop but no display, so the test runs without a GUI
// application.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
