// The activation token a second start hands over to the running copy (Wayland's
// xdg-activation): which requests carry one, that the token is in XDG_ACTIVATION_TOKEN exactly
// while the running copy brings its window forward, and that nothing else is taken.
#include "app/singleinstance.h"
#include "app/singleinstance_posix.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <future>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr char kTokenVariable[] = "XDG_ACTIVATION_TOKEN";
constexpr int kConnectMs = 1000;
// A peer that never finishes its request is dropped after 2 s; the test waits longer than that
// for every peer to be let go.
constexpr int kPeerLetGoMs = 5000;
// Time enough for a request to reach the socket's queue.
constexpr std::chrono::milliseconds kRequestSentMs(300);

const QString kName = QString::fromLatin1(ui::identity::kWindowClass);

// The request's words (without their line's end), then `tail`.
QByteArray Request(const QByteArray& tail) {
    return QByteArray(app::instancesocket::kRequest.data()).chopped(1) + tail;
}

} // namespace

class ActivationHandoverTest : public QObject {
    Q_OBJECT

    QTemporaryDir base_;
    QByteArray savedRuntime_;

private slots:
    void initTestCase() {
        savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        const QString runtime = base_.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkdir(runtime));
        QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    void cleanupTestCase() { qputenv("XDG_RUNTIME_DIR", savedRuntime_); }
    void init() { qunsetenv(kTokenVariable); }

    void aTokenIsTakenOnlyInItsOneShape_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("activations");
        QTest::addColumn<QByteArray>("token");
        const QByteArray longest(app::instancesocket::kMaxTokenSize, 'a');
        QTest::newRow("plain") << Request("\n") << 1 << QByteArray();
        QTest::newRow("a token") << Request(" 4f9c-_.=+/~!Z\n") << 1 << QByteArray("4f9c-_.=+/~!Z");
        QTest::newRow("the longest token") << Request(" " + longest + "\n") << 1 << longest;
        QTest::newRow("a token too long") << Request(" " + longest + "a\n") << 0 << QByteArray();
        QTest::newRow("no token after the space") << Request(" \n") << 0 << QByteArray();
        QTest::newRow("two words") << Request(" ab cd\n") << 0 << QByteArray();
        QTest::newRow("a tab") << Request(" ab\tcd\n") << 0 << QByteArray();
        QTest::newRow("not ASCII") << Request(" \xd1\x82\xd0\xbe\n") << 0 << QByteArray();
        QTest::newRow("more after the line") << Request(" abc\nquit\n") << 0 << QByteArray();
        QTest::newRow("no line end") << Request(" abc") << 0 << QByteArray();
    }

    void aTokenIsTakenOnlyInItsOneShape() {
        QFETCH(QByteArray, request);
        QFETCH(int, activations);
        QFETCH(QByteArray, token);
        app::SingleInstance first(kName);
        int activated = 0;
        QByteArray seen("(not called)");
        QVERIFY(first.Listen([&] {
            ++activated;
            seen = qgetenv(kTokenVariable);
        }));

        QLocalSocket peer;
        peer.connectToServer(app::instancesocket::SocketPathFor(kName));
        QVERIFY(peer.waitForConnected(kConnectMs));
        peer.write(request);
        peer.flush();
        // The running copy lets every peer go: after a request, a refusal or its time limit.
        QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QLocalSocket::UnconnectedState, kPeerLetGoMs);
        QCOMPARE(activated, activations);
        if (activations > 0) {
            QCOMPARE(seen, token);
        }
        QVERIFY(!qEnvironmentVariableIsSet(kTokenVariable));
    }

    // A second start sends the token its launcher gave it; the first sees that one, whatever its
    // own environment held before.
    void aSecondStartHandsOverItsLaunchersToken() {
        app::SingleInstance first(kName);
        QByteArray seen;
        QVERIFY(first.Listen([&] { seen = qgetenv(kTokenVariable); }));
        qputenv(kTokenVariable, "from-the-launcher");
        app::SingleInstance second(kName);
        // The second start asks from a thread of its own, as from another process, and waits for
        // the answer that this thread's event loop gives.
        std::future<bool> answer =
            std::async(std::launch::async, [&second] { return second.ActivatePrevInstance(); });
        // Its request is on its way long before this (the first copy has not looked yet).
        std::this_thread::sleep_for(kRequestSentMs);
        qputenv(kTokenVariable, "something-else");
        QTRY_VERIFY(answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        QVERIFY(answer.get());
        QCOMPARE(seen, QByteArray("from-the-launcher"));
        QVERIFY(!qEnvironmentVariableIsSet(kTokenVariable));

        // A token that is not one to send leaves the plain request.
        QCOMPARE(app::instancesocket::RequestFor("two words"),
                 QByteArray(app::instancesocket::kRequest.data()));
        QCOMPARE(app::instancesocket::RequestFor(QByteArray()),
                 QByteArray(app::instancesocket::kRequest.data()));
    }
};

QTEST_GUILESS_MAIN(ActivationHandoverTest)
#include "activation_handover_test.moc"
