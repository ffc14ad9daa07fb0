// The single-instance rule within one process: which folders are trusted for the socket, and
// which requests a running copy obeys.
#include "app/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kSomeOtherUser = 65534; // "nobody"

QString MakeFolder(const QTemporaryDir& base, const QString& name, mode_t mode) {
    const QString path = base.filePath(name);
    QDir().mkdir(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

// Points the program at a runtime folder for the life of the object.
class RuntimeFolder {
public:
    explicit RuntimeFolder(const QString& path) : saved_(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
    }
    ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", saved_); }

private:
    QByteArray saved_;
};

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
        QCOMPARE(SingleInstance::IsPrivateFolder(path), trusted);

        // With an untrusted folder nothing is asked and nothing listens.
        RuntimeFolder runtime(path);
        SingleInstance instance(QStringLiteral("KVLZorva"));
        QCOMPARE(instance.SocketPath().isEmpty(), !trusted);
        QVERIFY(!instance.ActivatePrevInstance());
        QCOMPARE(instance.Listen([] {}), trusted);
    }

    void onlyTheExactRequestBringsTheWindowForward_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("activations");
        QTest::newRow("the request") << QByteArray(SingleInstance::kRequest) << 1;
        QTest::newRow("nothing") << QByteArray() << 0;
        QTest::newRow("other bytes") << QByteArray("quit\n") << 0;
        QTest::newRow("the request cut short") << QByteArray("KVLZorva:act") << 0;
        QTest::newRow("the request and more") << QByteArray(SingleInstance::kRequest) + "quit\n"
                                              << 0;
        QTest::newRow("a flood") << QByteArray(1 << 20, 'K') << 0;
    }

    void onlyTheExactRequestBringsTheWindowForward() {
        QFETCH(QByteArray, request);
        QFETCH(int, activations);
        QTemporaryDir base;
        RuntimeFolder runtime(MakeFolder(base, "runtime", 0700));
        SingleInstance first(QStringLiteral("KVLZorva"));
        int activated = 0;
        QVERIFY(first.Listen([&] { ++activated; }));

        QLocalSocket peer;
        peer.connectToServer(first.SocketPath());
        QVERIFY(peer.waitForConnected(1000));
        peer.write(request);
        peer.flush();
        // Long enough for the first copy to read and judge what came.
        QTest::qWait(300);
        peer.abort();
        QTest::qWait(100);
        QCOMPARE(activated, activations);
    }

    void aSecondCopyFindsTheFirstAndALeftoverSocketIsReplaced() {
        QTemporaryDir base;
        RuntimeFolder runtime(MakeFolder(base, "runtime", 0700));
        const QString socketPath = base.filePath(QStringLiteral("runtime/KVLZorva"));
        // A socket file that nobody answers, as a killed copy leaves it.
        QFile leftover(socketPath);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        {
            SingleInstance late(QStringLiteral("KVLZorva"));
            QVERIFY(!late.ActivatePrevInstance());
        }

        SingleInstance first(QStringLiteral("KVLZorva"));
        int activated = 0;
        QVERIFY(first.Listen([&] { ++activated; }));
        SingleInstance second(QStringLiteral("KVLZorva"));
        QVERIFY(second.ActivatePrevInstance());
        // A copy that starts while the first listens must not take its place.
        QVERIFY(!second.Listen([] {}));
        QTRY_COMPARE(activated, 1);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
